#pragma once
// Axis-aligned box in world space, as culling takes it.
#include "platform/core/Math.h"

namespace Engine {

struct Bounds {
    Vector3 center{};
    Vector3 extents{};  // half size

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // The box around this one after an affine transform.
    Bounds Transformed(const Matrix4x4& m) const {
        Bounds b;
        b.center = m.MultiplyPoint3x4(center);
        for (int row = 0; row < 3; ++row) {
            float e = std::fabs(m.At(row, 0)) * extents.x + std::fabs(m.At(row, 1)) * extents.y +
                      std::fabs(m.At(row, 2)) * extents.z;
            (row == 0 ? b.extents.x : row == 1 ? b.extents.y : b.extents.z) = e;
        }
        return b;
    }
};

}  // namespace Engine
