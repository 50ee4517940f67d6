/*
 * Builds and applies the rotations and 4×4 matrices that place objects and cameras. Matrices act
 * on column vectors, so in a product the right-hand factor applies first. TRS gives an object's
 * local-to-world matrix, LookAt inverts such a matrix to get a view matrix, and Perspective or
 * Orthographic then takes view space to clip space. Several functions write only some cells and
 * depend on a new Matrix4x4 being the identity.
 */
#include "platform/core/Math.h"

namespace Engine {

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    // Normalized returns zero for a vector too short to have a direction, which leaves nothing to
    // look along.
    if (f.SqrLength() == 0) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // up parallel to forward gives a zero cross product, so the right axis is chosen instead.
    // Looking straight up with the default up, u becomes (0, 0, -1).
    if (r.SqrLength() == 0) r = Vector3::Right();
    // Already unit length, since f and r are perpendicular unit vectors.
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    // For a rotation matrix the trace is 4w² - 1, so a positive trace means w is large enough to
    // divide by. The identity has trace 3, giving s = 4 and w = 1.
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        // With w small, the largest diagonal entry picks the component to solve for first, which
        // keeps s away from zero. Looking along -z gives the diagonal (-1, 1, -1), so the y branch
        // runs with s = 4 and yields (0, 1, 0, 0).
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            // Row of this matrix times column of o: the result applies o first, then this.
            for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
            r.At(row, c) = s;
        }
    return r;
}

Vector4 Matrix4x4::Multiply(Vector4 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z + At(0, 3) * v.w,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z + At(1, 3) * v.w,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z + At(2, 3) * v.w,
            At(3, 0) * v.x + At(3, 1) * v.y + At(3, 2) * v.z + At(3, 3) * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = Multiply({p.x, p.y, p.z, 1});
    // Guards the divide. After Perspective, w is the view depth, so a point in the camera's own
    // plane has w = 0 and comes back undivided.
    float w = r.w != 0 ? r.w : 1.0f;
    return {r.x / w, r.y / w, r.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    Vector4 r = Multiply({p.x, p.y, p.z, 1});
    return {r.x, r.y, r.z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // w = 0 cancels the translation column, so directions are rotated and scaled but not moved.
    Vector4 r = Multiply({v.x, v.y, v.z, 0});
    return {r.x, r.y, r.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    const float* a = m;
    float inv[16];
    // Cofactors, already transposed into place; dividing them by the determinant gives the
    // inverse. Each entry is written before the determinant is known, so a changed sign or index
    // here also affects det.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    // A matrix that cannot be inverted, such as one with a zero scale, yields the identity. Only
    // an exact zero is caught.
    if (det == 0) return r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z, xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Each column is a rotated axis times its own scale, so a point is scaled, then rotated, then
    // moved. q must be unit length for these terms to form a pure rotation.
    r.At(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    r.At(0, 1) = 2 * (xy - wz) * s.y;
    r.At(0, 2) = 2 * (xz + wy) * s.z;
    r.At(1, 0) = 2 * (xy + wz) * s.x;
    r.At(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    r.At(1, 2) = 2 * (yz - wx) * s.z;
    r.At(2, 0) = 2 * (xz - wy) * s.x;
    r.At(2, 1) = 2 * (yz + wx) * s.y;
    r.At(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

// Maps view space (camera looking down +z, left-handed) to GL clip space.
Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float n, float f) {
    Matrix4x4 r;
    // Cotangent of half the vertical angle: 90 degrees gives 1, and a smaller angle magnifies
    // more.
    float t = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
    r.At(0, 0) = t / aspect;
    r.At(1, 1) = t;
    // Together with the next line this maps near to -1 and far to 1 after the divide. With n = 1
    // and f = 3 the terms are 2 and -3: z = 1 gives -1 / 1, z = 3 gives 3 / 3. n and f must
    // differ.
    r.At(2, 2) = (f + n) / (f - n);
    r.At(2, 3) = -2.0f * f * n / (f - n);
    // Copies view z into w for the perspective divide, replacing the identity's last row.
    r.At(3, 2) = 1.0f;
    r.At(3, 3) = 0.0f;
    return r;
}

Matrix4x4 Matrix4x4::Orthographic(float l, float rt, float b, float t, float n, float f) {
    Matrix4x4 r;
    // Scale and offset take each range to -1..1: with l = 0 and rt = 800, x = 800 gives 2 - 1 = 1.
    // Opposite bounds must differ.
    r.At(0, 0) = 2.0f / (rt - l);
    r.At(1, 1) = 2.0f / (t - b);
    r.At(2, 2) = 2.0f / (f - n);
    r.At(0, 3) = -(rt + l) / (rt - l);
    r.At(1, 3) = -(t + b) / (t - b);
    r.At(2, 3) = -(f + n) / (f - n);
    return r;
}

// View matrix of a camera at eye looking at target (left-handed: view space looks down +z).
Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
    Quaternion q = Quaternion::LookRotation(target - eye, up);
    // The camera's placement in the world, inverted, takes world positions to the camera's space.
    return TRS(eye, q, Vector3::One()).Inverse();
}

}  // namespace Engine
