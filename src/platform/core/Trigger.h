#pragma once
// Box and sphere trigger volumes. When two volumes start to overlap, every enabled behaviour on
// both objects receives one OnTriggerEnter with the other object; the contact is reported again
// only after the two have separated. Inactive objects and disabled volumes take no part.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Engine {

class TriggerVolume final : public Component {
public:
    enum class Shape { Box, Sphere };

    Shape shape = Shape::Box;
    Vector3 center{};       // local units
    Vector3 size{1, 1, 1};  // box edge lengths, local units
    float radius = 0.5f;    // sphere radius, local units (scaled by the largest axis)
    bool enabled = true;

    TriggerVolume();
    ~TriggerVolume() override;

    // World-space bounds as the trigger pass sees them.
    void WorldBounds(Vector3& min, Vector3& max) const;
    bool Overlaps(const TriggerVolume& other) const;
};

class TriggerSystem {
public:
    static void Step();
    static void Clear();
    static size_t ContactCount();
};

}  // namespace Engine
