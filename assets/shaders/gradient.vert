// A vertical colour ramp over a mesh of rows (the backdrop): _Color at the
// top edge (v = 1) eases into _BottomColor at the bottom (v = 0). The ease is
// worked out at the vertices and carried straight between them, so each
// pixel only takes its colour; the mesh's rows lie close enough on screen
// that the straight line keeps within a fraction of a colour level of it.
attribute vec3 a_position;
attribute vec2 a_uv;
uniform mat4 u_mvp;
uniform vec4 _Color;
uniform vec4 _BottomColor;
varying vec3 v_color;
void main() {
    v_color = mix(_Color.rgb, _BottomColor.rgb, smoothstep(0.0, 1.0, 1.0 - a_uv.y));
    gl_Position = u_mvp * vec4(a_position, 1.0);
}
