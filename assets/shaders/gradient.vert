// A vertical colour ramp over a quad (the backdrop): no texture to fetch.
attribute vec3 a_position;
attribute vec2 a_uv;
uniform mat4 u_mvp;
varying float v_v;
void main() {
    v_v = a_uv.y;
    gl_Position = u_mvp * vec4(a_position, 1.0);
}
