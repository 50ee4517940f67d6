#pragma once
// The camera's bloom: the camera draws into a packed-float HDR texture, the bright parts are cut
// at the threshold, blurred down and up the chain, and added back over the image.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace Engine {
class Camera;
class Material;
class RenderTexture;
}  // namespace Engine

namespace Tonvale {

class Bloom2 final : public Engine::Behaviour {
public:
    float threshold = 0.25f;                     // brightness above which a pixel blooms
    float intensity = 1.0f;                      // share of the bloom added back
    float spread = 1.0f;                         // blur radius, texels
    int iterations = 2;                          // steps down the chain (and back up)
    std::shared_ptr<Engine::Material> material;  // "Bloom", four passes
    Engine::Handle<Engine::Camera> camera;       // else the camera on this object

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Draws source bloomed into destination (nullptr: the screen).
    void Bloom(Engine::RenderTexture* source, Engine::RenderTexture* destination);
    int framesBloomed() const { return framesBloomed_; }

private:
    int framesBloomed_ = 0;
};

}  // namespace Tonvale
