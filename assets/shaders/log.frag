#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
// Wood on a lathe: grain that turns with _RotateSpeed (turns per second),
// shading of the carved slope from the one-row _ProfileTexture (red: radius,
// green: slope along the log, blue: the target's radius, drawn as a dashed
// outline where the side view of the surface meets it), polish as a highlight from _PolishTexture and
// paint from _PaintTexture where a texel is not black. The polish and paint
// rows run from the log's right end, the profile row from its left end.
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
varying float v_side;

const float kMaxSlope = 4.0;

void main() {
    vec4 profile = texture2D(_ProfileTexture, vec2(v_uv.x, 0.5));
    float radius = profile.r;
    float slope = (profile.g * 2.0 - 1.0) * kMaxSlope;

    // The true surface normal of r(x): tilt the radial normal against the slope.
    vec3 radial = normalize(vec3(0.0, v_radial.yz));
    vec3 n = normalize(vec3(-slope, radial.yz));
    vec3 wn = normalize((u_model * vec4(n, 0.0)).xyz);
    vec3 l = -u_lightDir;
    float diffuse = max(dot(wn, l), 0.0);

    // Grain: the log turns about x, so the grain slides around the circumference.
    float turn = fract(_Time * _RotateSpeed);
    vec2 grainUv = vec2(v_uv.x * 1.5, fract(v_uv.y + turn));
    vec3 grain = texture2D(_MainTex, grainUv).rgb;

    // Freshly cut wood is paler than the turned blank; end grain shows as rings
    // where the cut is steep.
    float cut = clamp((1.0 - radius) * 12.0, 0.0, 1.0);
    vec3 wood = mix(grain * vec3(0.86, 0.78, 0.70), grain * vec3(1.10, 1.04, 0.94), cut);
    float rings = 0.5 + 0.5 * sin(radius * 90.0);
    wood *= 1.0 - 0.10 * clamp(abs(slope) * 0.5, 0.0, 1.0) * rings;

    vec2 surfaceUv = vec2(1.0 - v_uv.x, 0.5);
    vec3 paint = texture2D(_PaintTexture, surfaceUv).rgb;
    float painted = step(0.004, max(paint.r, max(paint.g, paint.b)));
    vec3 base = mix(wood, paint, painted * 0.92);

    float polish = texture2D(_PolishTexture, surfaceUv).a;
    vec3 h = normalize(l + vec3(0.0, 0.0, -1.0));
    float specular = pow(max(dot(wn, h), 0.0), mix(6.0, 40.0, polish)) * polish;

    vec3 color = base * (0.38 + 0.62 * diffuse) + vec3(1.0, 0.97, 0.9) * specular * 0.75;
    color *= mix(1.0, 1.12, polish);

    // The target outline: the surface point seen at the target's height above
    // (or below) the axis in the side view, dashed along the log.
    float target = profile.b;
    float height = radius * abs(radial.y);
    float onLine = 1.0 - smoothstep(0.008, 0.02, abs(height - target));
    float dash = step(0.45, fract(v_uv.x * 48.0));
    float outline = onLine * dash * step(target, 0.995) * step(target + 0.01, radius);
    color = mix(color, vec3(0.35, 0.95, 1.0), outline * 0.9);
    gl_FragColor = vec4(color * _Color.rgb, 1.0);
}
