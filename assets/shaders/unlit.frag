#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform vec4 _Color;
uniform sampler2D _MainTex;
varying vec2 v_uv;
void main() {
    gl_FragColor = texture2D(_MainTex, v_uv) * _Color;
}
