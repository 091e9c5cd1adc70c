#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
// The texture times the vertex colour; glyphs have a program of their own
// (coverage.frag), so no pixel here pays for a switch between the two.
uniform sampler2D _MainTex;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(_MainTex, v_uv) * v_color;
}
