#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
// The ramp's colour, as the vertices worked it out: no texture, no sum.
varying vec3 v_color;
void main() {
    gl_FragColor = vec4(v_color, 1.0);
}
