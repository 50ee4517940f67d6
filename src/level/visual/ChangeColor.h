#pragma once
// Keeps sprites, particles and interface images in the current ground hue: each element keeps its
// own saturation, value and alpha and takes the hue of the broadcast colour. Renderers and images
// cross over 1 s, particles change at once. Pooled scenery resets itself on the spawn notification.
#include <vector>

#include "level/IPoolSpawnable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace Engine {
class Image;
class ParticleSystem;
class SpriteRenderer;
}  // namespace Engine

namespace Tonvale {

class ChangeColor final : public Engine::Behaviour, public IPoolSpawnable {
public:
    std::vector<Engine::Handle<Engine::SpriteRenderer>> Renderer;
    std::vector<Engine::Handle<Engine::ParticleSystem>> particles;
    std::vector<Engine::Handle<Engine::Image>> Image;
    float fadeSeconds = 1.0f;  // seconds of the cross-over of renderers and images

    bool hasRenderers = false, hasParticles = false, hasImages = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnBecameInvisible() override;
    void OnPoolSpawn() override;

    // Recolours everything to the colour: at once, or renderers and images over fadeSeconds.
    void Recolour(Engine::Color given, bool atOnce);

    // Hue of `given`, saturation, value and alpha of `element`.
    static Engine::Color Recoloured(Engine::Color element, Engine::Color given);
    static Engine::Vector3 RgbToHsv(Engine::Color c);  // h, s, v in 0..1
    static Engine::Color HsvToRgb(float h, float s, float v, float a = 1.0f);

private:
    void SetFlags();
    void Apply(float t);

    // Start and end colours of the running cross-over, one per renderer then per image; sized
    // when the object is created (pooled copies: when the scene starts), so neither a phase change
    // nor a copy's first appearance in play allocates.
    std::vector<Engine::Color> from_, to_;
    float fadeTime_ = -1;  // < 0: no cross-over running
    Engine::EventToken colorToken_ = 0;
};

}  // namespace Tonvale
