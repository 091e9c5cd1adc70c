// Plain-coloured quads (UI panels, banners, one-colour pictures): the vertex
// colour and nothing else, so no texture is fetched for their pixels.
attribute vec3 a_position;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = u_mvp * vec4(a_position, 1.0);
}
