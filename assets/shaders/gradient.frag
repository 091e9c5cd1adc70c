#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
// _Color at the top edge (v = 1) eases into _BottomColor at the bottom (v = 0).
uniform vec4 _Color;
uniform vec4 _BottomColor;
varying float v_v;
void main() {
    gl_FragColor = vec4(mix(_Color.rgb, _BottomColor.rgb, smoothstep(0.0, 1.0, 1.0 - v_v)), 1.0);
}
