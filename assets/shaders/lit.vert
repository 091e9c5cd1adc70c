// Lit meshes: one directional light plus ambient, tinted by _Color and _MainTex.
attribute vec3 a_position;
attribute vec3 a_normal;
attribute vec2 a_uv;
uniform mat4 u_mvp;
uniform mat4 u_model;
varying vec3 v_normal;
varying vec2 v_uv;
void main() {
    v_normal = (u_model * vec4(a_normal, 0.0)).xyz;
    v_uv = a_uv;
    gl_Position = u_mvp * vec4(a_position, 1.0);
}
