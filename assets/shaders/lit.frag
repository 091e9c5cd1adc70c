#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec3 u_lightDir;
varying vec3 v_normal;
varying vec2 v_uv;
void main() {
    vec3 n = normalize(v_normal);
    float diffuse = max(dot(n, -u_lightDir), 0.0);
    vec4 base = texture2D(_MainTex, v_uv) * _Color;
    gl_FragColor = vec4(base.rgb * (0.35 + 0.65 * diffuse), base.a);
}
