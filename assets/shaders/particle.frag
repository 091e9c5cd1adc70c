#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D _MainTex;
uniform float u_alphaOnly;
uniform float _Lerp;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    vec4 t = texture2D(_MainTex, v_uv);
    t = mix(t, vec4(1.0, 1.0, 1.0, t.a), u_alphaOnly);
    vec3 rgb = mix(t.rgb * v_color.rgb, v_color.rgb, clamp(_Lerp, 0.0, 1.0));
    gl_FragColor = vec4(rgb, t.a * v_color.a);
}
