#pragma once
// The camera's bloom, a cheap downsampled chain: the camera draws the image as usual, a scaled copy
// of it at half size is cut at the threshold into quarter size, blurred down and up the chain
// there, and added back over the image in one pass. Only the final add touches every pixel.
// Skipped while the quality step has post-processing off.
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
    int iterations = 2;                          // steps down the chain from quarter size (and back up)
    std::shared_ptr<Engine::Material> material;  // "Bloom"
    Engine::Handle<Engine::Camera> camera;       // else the camera on this object

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Adds the bloom of what target (nullptr: the screen) holds onto it.
    void Bloom(Engine::RenderTexture* target);
    int framesBloomed() const { return framesBloomed_; }

private:
    std::shared_ptr<Engine::Material> add_;  // the material's add pass with additive blending
    int framesBloomed_ = 0;
};

}  // namespace Tonvale
