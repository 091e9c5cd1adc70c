#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
// Glyphs: an alpha texture's coverage in the vertex colour. Drawn with the
// sprite's vertex stage.
uniform sampler2D _MainTex;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = vec4(v_color.rgb, v_color.a * texture2D(_MainTex, v_uv).a);
}
