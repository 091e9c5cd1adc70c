/*
 * Small value types whose operators return new values, with only Vector3's += and -= changing the
 * left operand. Rotations start as degrees, become quaternions through AngleAxis or Euler, and
 * enter Matrix4x4::TRS together with a position and a scale. The resulting matrices are chained
 * with * and applied by MultiplyPoint or MultiplyVector. Quaternion and matrix products both apply
 * the right-hand operand first, so swapping operands changes the result. The rotation formulas
 * rely on unit quaternions and do not renormalise them.
 */
#pragma once
// Value types shared by every platform interface: vectors, rotations, colours,
// rectangles and 4x4 matrices. All numbers are 32-bit floats.

#include <cmath>

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Compares components exactly, with no tolerance, so results that differ only by rounding are
    // unequal.
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Explicit, so a 2D value never turns into a 3D one at z = 0 unless the caller asks for it.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr Vector2 xy() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: x cross y gives (0, 0, 1), while y cross x gives (0, 0, -1). Quaternion's
    // vector rotation depends on this sign.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // t is not clamped, unlike Mathf::Lerp: from 0 to 10 at t = 1.5, a component becomes 15 here
    // but stays at 10 there.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Unit length, or zero for vectors shorter than 0.00001.
    Vector3 Normalized() const {
        float m = Magnitude();
        // The threshold keeps a zero or tiny length out of the division, which would otherwise
        // yield NaN or badly rounded directions.
        return m > 0.00001f ? *this / m : Vector3{};
    }
};

struct Vector4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
    constexpr bool operator==(const Vector4&) const = default;
};

// Rotation as a unit quaternion. Euler angles are in degrees, applied z, then x, then y.
struct Quaternion {
    // The defaults form the identity, so a default-constructed quaternion is a valid "no
    // rotation".
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion AngleAxis(float deg, Vector3 axis);
    Vector3 EulerAngles() const;

    // Hamilton product: a * b rotates by b first and then by a.
    Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Rotates v without building a matrix, using t = 2(u x v) and v + w t + u x t. This equals q v
    // q^-1 only for a unit quaternion.
    Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Negating the vector part is the conjugate, which equals the inverse only at unit length.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // Compares components, not rotations: q and -q turn vectors identically yet are unequal.
    constexpr bool operator==(const Quaternion&) const = default;
};

inline Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.Normalized();
    // A quaternion stores half the angle, converted here to radians. 90 degrees about z gives
    // about (0, 0, 0.707, 0.707).
    float half = deg * 0.5f * 3.14159265358979f / 180.0f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

inline Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts first, which yields the z, x, y order. EulerAngles assumes this
    // same order, so the two must change together.
    return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

inline Vector3 Quaternion::EulerAngles() const {
    constexpr float toDeg = 180.0f / 3.14159265358979f;
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push sinX slightly past 1, where asin would return NaN, so such values snap to
    // 90 degrees with the same sign.
    float ex = std::fabs(sinX) >= 1.0f ? std::copysign(90.0f, sinX) : std::asin(sinX) * toDeg;
    float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * toDeg;
    float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * toDeg;
    // Moves negative angles up one turn, so -30 is reported as 330. Since asin covers only -90 to
    // 90, Euler(120, 0, 0) comes back as about (60, 180, 180): the same rotation under different
    // angles.
    auto wrap = [](float a) { return a < 0.0f ? a + 360.0f : a; };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

struct Color {
    // Alpha starts at 1, so a default colour is opaque black, not Clear().
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color Lerp(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    // The left and bottom edges are inside, the right and top edges outside, so rectangles sharing
    // an edge never both claim a point on it. With x = 0 and width 10, 0 is inside and 10 is not;
    // zero width contains nothing.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

// Column-major 4x4 matrix, as GL expects it: m[column * 4 + row].
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    // Scales, then rotates, then translates. The first three columns are the rotated axes times
    // their scale, and the fourth is the position. With t = (5, 0, 0), 90 degrees about z and
    // scale 2, the point (1, 0, 0) lands at about (5, 2, 0).
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s) {
        Matrix4x4 out;
        float xx = r.x * r.x, yy = r.y * r.y, zz = r.z * r.z;
        float xy = r.x * r.y, xz = r.x * r.z, yz = r.y * r.z;
        float wx = r.w * r.x, wy = r.w * r.y, wz = r.w * r.z;
        out.m[0] = (1 - 2 * (yy + zz)) * s.x;
        out.m[1] = (2 * (xy + wz)) * s.x;
        out.m[2] = (2 * (xz - wy)) * s.x;
        out.m[3] = 0;
        out.m[4] = (2 * (xy - wz)) * s.y;
        out.m[5] = (1 - 2 * (xx + zz)) * s.y;
        out.m[6] = (2 * (yz + wx)) * s.y;
        out.m[7] = 0;
        out.m[8] = (2 * (xz + wy)) * s.z;
        out.m[9] = (2 * (yz - wx)) * s.z;
        out.m[10] = (1 - 2 * (xx + yy)) * s.z;
        out.m[11] = 0;
        out.m[12] = t.x;
        out.m[13] = t.y;
        out.m[14] = t.z;
        out.m[15] = 1;
        return out;
    }
    // Maps the box to -1..1 on each axis, looking down negative z: z = -nearZ becomes -1 and z =
    // -farZ becomes 1. Entries not set here keep their identity values, and opposite bounds must
    // differ because their difference is a divisor. With left 0 and right 800, x = 800 gives 800 *
    // 0.0025 - 1 = 1.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ) {
        Matrix4x4 o;
        o.m[0] = 2.0f / (right - left);
        o.m[5] = 2.0f / (top - bottom);
        o.m[10] = -2.0f / (farZ - nearZ);
        o.m[12] = -(right + left) / (right - left);
        o.m[13] = -(top + bottom) / (top - bottom);
        o.m[14] = -(farZ + nearZ) / (farZ - nearZ);
        return o;
    }
    Matrix4x4 operator*(const Matrix4x4& b) const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float s = 0;
                // Row of this matrix times column of b, so the product applies b first.
                for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * b.m[c * 4 + k];
                r.m[c * 4 + row] = s;
            }
        return r;
    }
    Vector3 MultiplyPoint(Vector3 p) const {
        float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
        float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
        float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        // TRS and Ortho matrices give w = 1 and skip the divide. At w = 0 the undivided
        // coordinates are returned.
        return w != 0.0f && w != 1.0f ? Vector3{x / w, y / w, z / w} : Vector3{x, y, z};
    }
    // For directions and offsets: translation is left out, but scale still applies, so a unit
    // vector may not stay unit length.
    Vector3 MultiplyVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
};

namespace Mathf {
inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
// Expects lo <= hi. The lower bound is tested first, and NaN fails both tests and passes through
// unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
}  // namespace Mathf
