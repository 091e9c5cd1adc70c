// The turning log. Object space: the axis is x (-1.5..1.5), the radius 1;
// uv.x runs along the log (at the centre of each cell's texel), uv.y around it.
// The two end cells are drawn at the radii the profile row is written with:
// an end cell left standing above its cut neighbour would otherwise show as
// a hair-thin full-size disc, since it owns less than a cell's width.
attribute vec3 a_position;
attribute vec3 a_normal;
attribute vec2 a_uv;
uniform mat4 u_mvp;
uniform mat4 u_model;
uniform float _EndCellU;       // one cell's width in uv.x; 0 until the profile row is written
uniform float _LeftEndRadius;
uniform float _RightEndRadius;
varying vec3 v_radial;   // object-space radial direction (y, z)
varying vec2 v_uv;
varying float v_y;       // object-space height above the axis in the side view
void main() {
    vec3 p = a_position;
    if (a_uv.x < _EndCellU) p.yz = a_normal.yz * _LeftEndRadius;
    else if (a_uv.x > 1.0 - _EndCellU) p.yz = a_normal.yz * _RightEndRadius;
    v_radial = a_normal;
    v_uv = a_uv;
    v_y = p.y;
    gl_Position = u_mvp * vec4(p, 1.0);
}
