#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
// Wood on a lathe. The grain turns with _RotateSpeed (turns per second); the
// one-row _ProfileTexture gives the carved radius (red), its slope along the
// log (green), the target's radius (blue) and the target's slope as an angle
// (alpha), so the surface is shaded by its true slope and the target is drawn
// as a line of even width. _PolishTexture adds a clear-coat gloss and deepens
// the colour, _PaintTexture covers the wood where a texel is not black. The
// polish and paint rows run from the log's right end, the profile row from
// its left end; uv.x sits on texel centres.
uniform sampler2D _MainTex;
uniform sampler2D _ProfileTexture;
uniform sampler2D _PolishTexture;
uniform sampler2D _PaintTexture;
uniform float _RotateSpeed;
uniform float _Time;
uniform vec4 _Color;
uniform vec3 u_lightDir;
uniform mat4 u_model;
varying vec3 v_radial;
varying vec2 v_uv;
varying float v_y;

const float kMaxSlope = 4.0;
const float kHalfPi = 1.5707963;
const float kLineWidth = 0.011;  // target line half-width, log radii
const vec3 kLineColor = vec3(0.40, 0.95, 1.0);

void main() {
    vec4 profile = texture2D(_ProfileTexture, vec2(v_uv.x, 0.5));
    float radius = profile.r;
    float slope = (profile.g * 2.0 - 1.0) * kMaxSlope;

    // The true surface normal of r(x): tilt the radial normal against the slope.
    vec3 radial = normalize(vec3(0.0, v_radial.yz));
    vec3 n = normalize(vec3(-slope, radial.yz));
    vec3 wn = normalize((u_model * vec4(n, 0.0)).xyz);
    vec3 l = -u_lightDir;
    // Wrapped diffuse, so the light rolls off over the log's height instead
    // of ending in a hard terminator; the side view darkens toward the
    // silhouette, where the surface turns away from the eye.
    float diffuse = clamp(dot(wn, l) * 0.7 + 0.3, 0.0, 1.0);
    float facing = clamp(-wn.z, 0.0, 1.0);
    float shade = (0.22 + 0.88 * diffuse) * (0.60 + 0.40 * sqrt(facing));

    // Grain: the log turns about x, so the grain slides around the circumference.
    float turn = fract(_Time * _RotateSpeed);
    vec3 grain = texture2D(_MainTex, vec2(v_uv.x * 1.5, fract(v_uv.y + turn))).rgb;

    // Freshly cut wood is a little paler than the weathered blank; steep
    // faces catch less light across the fibres.
    float cut = clamp((1.0 - radius) * 10.0, 0.0, 1.0);
    vec3 wood = grain * mix(vec3(0.86, 0.78, 0.70), vec3(0.97, 0.90, 0.80), cut);
    wood *= 1.0 - 0.10 * clamp(abs(slope) * 0.35, 0.0, 1.0);

    vec2 surfaceUv = vec2(1.0 - v_uv.x, 0.5);
    vec3 paint = texture2D(_PaintTexture, surfaceUv).rgb;
    float painted = step(0.004, max(paint.r, max(paint.g, paint.b)));
    float grainLight = dot(grain, vec3(0.33)) / 0.75;
    vec3 base = mix(wood, paint * (0.82 + 0.18 * grainLight), painted * 0.94);

    // Polish: the colour deepens as under oil, and a clear-coat highlight
    // runs along the log; bare wood keeps a faint broad sheen.
    float polish = texture2D(_PolishTexture, surfaceUv).a;
    base = mix(base, base * base * 1.35, polish * 0.55);
    vec3 h = normalize(l + vec3(0.0, 0.0, -1.0));
    float ndh = max(dot(wn, h), 0.0);
    float sheen = pow(ndh, 10.0) * 0.08;
    float gloss = pow(ndh, mix(16.0, 64.0, polish)) * polish * 0.8;

    vec3 color = base * shade + vec3(1.0, 0.96, 0.88) * (sheen + gloss);

    // The target line: where the side view's height meets the target radius,
    // measured across the line (the slope's angle evens out its width on
    // steep shoulders), dashed along the flats and solid on the steep parts.
    float target = profile.b;
    float angle = (profile.a * 2.0 - 1.0) * kHalfPi;
    float across = abs(abs(v_y) - target) * cos(angle);
    float core = 1.0 - smoothstep(kLineWidth * 0.55, kLineWidth, across);
    float halo = 1.0 - smoothstep(kLineWidth, kLineWidth * 2.2, across);
    float steep = smoothstep(0.35, 0.6, abs(angle) / kHalfPi);
    float dash = max(step(0.42, fract(v_uv.x * 40.0)), steep);
    float shown = step(target, 0.995) * step(target + 0.01, radius) * dash;
    color = mix(color, color * 0.45, halo * shown * 0.7);
    color = mix(color, kLineColor, core * shown * 0.95);
    gl_FragColor = vec4(color * _Color.rgb, 1.0);
}
