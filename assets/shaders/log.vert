// The turning log. Object space: the axis is x (-1.5..1.5), the radius 1;
// uv.x runs along the log (at the centre of each cell's texel), uv.y around it.
attribute vec3 a_position;
attribute vec3 a_normal;
attribute vec2 a_uv;
uniform mat4 u_mvp;
uniform mat4 u_model;
varying vec3 v_radial;   // object-space radial direction (y, z)
varying vec2 v_uv;
varying float v_y;       // object-space height above the axis in the side view
void main() {
    v_radial = a_normal;
    v_uv = a_uv;
    v_y = a_position.y;
    gl_Position = u_mvp * vec4(a_position, 1.0);
}
