#pragma once
// Keeps a shared material in the ground colour: its colour and its glow follow every broadcast.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace Engine {
class Material;
}

namespace Tonvale {

class MaterialFollow final : public Engine::Behaviour {
public:
    std::shared_ptr<Engine::Material> material;
    float emission = 0.22f;    // glow strength in the ground colour, 0..1
    float fadeSeconds = 1.0f;  // seconds of the cross-over to a new colour
    float albedo = 0.55f;      // share of the ground colour in the surface colour, 0..1
    // High-contrast tiles: a near-white surface and glow whatever the ground colour.
    bool highContrast = false;
    static constexpr Engine::Color kHighContrastSurface{0.95f, 0.95f, 0.95f, 1};
    static constexpr Engine::Color kHighContrastGlow{1, 1, 1, 0.45f};

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Apply(Engine::Color c);

private:
    Engine::Color from_{}, to_{};
    float fadeTime_ = -1;
    Engine::EventToken token_ = 0;
};

}  // namespace Tonvale
