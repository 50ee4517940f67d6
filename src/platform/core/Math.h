/*
 * Defines the scalar helpers, vectors, colour, quaternion and matrix that the rest of the engine
 * passes by value. The scalar functions come first because the Lerp methods of the types build on
 * them. Rotations use degrees in the public calls and half angles in radians inside the
 * quaternion. Most quaternion operations assume unit length and do not check it. The heavier
 * matrix work and LookRotation are defined in the source file; the rest is inline.
 */
#pragma once
// Small value types for positions, rotations and colours. Left-handed, y up, z forward
// (the track runs along +z), rotations in degrees at the API like the content tools use.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// lo must not exceed hi; std::clamp has no defined result otherwise.
inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// t outside 0..1 stops at a or b; use LerpUnclamped to overshoot.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends return 0 instead of dividing by zero. Reversed ranges work: a = 10, b = 0, v = 4
// gives -6 / -10 = 0.6.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline float MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target when it is within reach prevents overshoot and jitter around
    // it.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// floor rounds down, so negative input wraps upwards too: Repeat(-1, 3) is -1 + 3 = 2, where fmod
// would give -1. A length of zero or less returns 0.
inline float Repeat(float t, float length) { return length > 0 ? t - std::floor(t / length) * length : 0.0f; }
inline float PingPong(float t, float length) {
    // One full cycle is there and back, hence twice the length. PingPong(4, 3) wraps to 4, then
    // gives 3 - |4 - 3| = 2.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
inline bool Approximately(float a, float b) {
    // The tolerance is absolute for values up to 1 and grows with the larger one beyond that: near
    // 1000 it is 0.01.
    return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}
}  // namespace Mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison by component, with no tolerance; computed values may differ in the last
    // bits.
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Implicit on purpose of use: a Vector2 can be passed where a Vector3 is expected, with z = 0.
    // The way back is explicit because it drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr explicit operator Vector2() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Avoids the square root, which is enough for comparing lengths or testing for zero.
    float SqrLength() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const {
        float l = Length();
        // Very short vectors become zero instead of dividing by almost nothing. LookRotation tests
        // for that zero, so keep it.
        return l > 1e-12f ? *this / l : Vector3{};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        // The order of arguments sets the sign: Cross(Up, Forward) is (1, 0, 0), which is Right.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float l = d.Length();
        // The zero test protects the division when the points coincide, even if maxDelta is
        // negative.
        return l <= maxDelta || l == 0 ? target : current + d / l * maxDelta;
    }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vector4&) const = default;
};

struct Color {
    // A default colour is opaque white, which leaves another colour unchanged when multiplied.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Scales alpha along with the other channels, which Lerp needs to blend transparency. Use
    // WithAlpha to change opacity alone. No operator clamps, so channels may leave 0..1.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color Lerp(Color a, Color b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static Color LerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }
    // 0xRRGGBB or 0xRRGGBBAA written as in design tools.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Quaternion {
    // The default is the identity, no rotation. Brace initialisation depends on the order x, y, z,
    // w.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    // a * b rotates by b first and then by a, matching the matrix product.
    Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        // Rotates without building a matrix; the quaternion must be unit length. For 90 degrees
        // about y and v = (0, 0, 1), t is (1.414, 0, 0), t * w adds (1, 0, 0) and the last cross
        // product adds (0, 0, -1), giving (1, 0, 0).
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Negating the vector part inverts a unit quaternion only; no division by the length is done.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // Z, then X, then Y, in degrees: the usual order for content authored with Euler angles.
    static Quaternion Euler(Vector3 degrees) {
        // Quaternions hold the sine and cosine of half the angle, so the halving is folded into
        // the conversion to radians.
        Vector3 h = degrees * (Mathf::Deg2Rad * 0.5f);
        Quaternion qx{std::sin(h.x), 0, 0, std::cos(h.x)};
        Quaternion qy{0, std::sin(h.y), 0, std::cos(h.y)};
        Quaternion qz{0, 0, std::sin(h.z), std::cos(h.z)};
        // The rightmost factor acts first. EulerAngles undoes exactly this order, so the two must
        // change together.
        return qy * qx * qz;
    }
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        // The sine must scale a unit axis for the result to be unit length, so callers may pass an
        // axis of another length.
        axis = axis.Normalized();
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
    }
    Vector3 EulerAngles() const {
        // Inverse of Euler() above (YXZ).
        float sinX = 2.0f * (w * x - y * z);
        // Rounding can push the value just past 1, where asin returns NaN.
        sinX = std::clamp(sinX, -1.0f, 1.0f);
        float ex = std::asin(sinX);
        float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
        // Moves negative angles up by a full turn: Euler(-30, 0, 0) reads back as about 330 for x.
        auto wrap = [](float d) { return d < 0 ? d + 360.0f : d; };
        return {wrap(ex * Mathf::Rad2Deg), wrap(ey * Mathf::Rad2Deg), wrap(ez * Mathf::Rad2Deg)};
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        t = Mathf::Clamp01(t);
        float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        // q and -q are the same rotation. Flipping b when the dot product is negative takes the
        // shorter way round.
        if (d < 0) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // Nearly equal rotations make sin(th) close to zero, so they are blended linearly and
        // brought back to unit length.
        if (d > 0.9995f) {
            Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
            float l = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
            return {r.x / l, r.y / l, r.z / l, r.w / l};
        }
        float th = std::acos(d), s = std::sin(th);
        // The weights keep the turning speed constant. Rotations 90 degrees apart have th = 45
        // degrees, so at t = 0.5 both weights are 0.383 / 0.707 = 0.541.
        float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
};

// Column-major 4×4, as OpenGL takes it.
struct Matrix4x4 {
    // Starts as the identity; the factory functions and Inverse rely on this for the cells they
    // leave alone.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Columns are stored one after another, so At(0, 3), the x translation, is m[12].
    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;     // with perspective divide
    // Drops w without dividing, so it suits matrices whose last row is 0, 0, 0, 1, such as those
    // from TRS, but not a perspective projection.
    Vector3 MultiplyPoint3x4(Vector3 p) const;  // affine only
    Vector3 MultiplyVector(Vector3 v) const;
    Vector4 Multiply(Vector4 v) const;
    Matrix4x4 Inverse() const;
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up);
};

}  // namespace Engine
