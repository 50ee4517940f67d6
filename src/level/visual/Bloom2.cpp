/*
 * While enabled, occupies the camera's post-render callback and adds a glow to the finished image.
 * Bloom passes one temporary texture to the next through the threshold, down and up passes,
 * releasing each as soon as the following pass has read it. The last one is blended onto the
 * target itself.
 */
#include "level/visual/Bloom2.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

namespace Tonvale {

using Engine::RenderTexture;
using Engine::TextureFormat;

namespace {
constexpr int kThresholdPass = 0, kDownPass = 1, kUpPass = 2, kAddPass = 4;
}  // namespace

void Bloom2::Awake() {
    if (!material) material = Engine::Material::Create("Bloom");
    if (!camera) camera = gameObject().GetComponent<Engine::Camera>();
}

void Bloom2::OnEnable() {
    if (Engine::Camera* cam = camera.Get()) {
        Engine::Handle<Bloom2> self(this);
        cam->onPostRender = [self](Engine::Camera& c) {
            if (Bloom2* b = self.Get()) b->Bloom(c.targetTexture);
        };
    }
}

void Bloom2::OnDisable() {
    // Without this the camera would keep calling Bloom while the component is disabled.
    if (Engine::Camera* cam = camera.Get()) cam->onPostRender = nullptr;
}

void Bloom2::Bloom(RenderTexture* target) {
    if (!material || !Engine::Graphics::postProcessing() || !Engine::Graphics::IsAvailable()) return;
    // The add pass uses its own clone, so additive blending does not leak into the other passes.
    // It is cloned again when the material's shader changes.
    if (!add_ || add_->shader() != material->shader()) {
        add_ = material->Clone();
        add_->state.blend = Engine::BlendMode::Additive;
    }
    ++framesBloomed_;
    const int width = target ? target->width() : Engine::Graphics::screenWidth();
    const int height = target ? target->height() : Engine::Graphics::screenHeight();
    Engine::Material& m = *material;
    // Half size by a filtered copy: each texel is the mean of four, so nothing thin is skipped.
    RenderTexture* half = RenderTexture::GetTemporary(std::max(1, width / 2), std::max(1, height / 2), 0,
                                                      TextureFormat::RGBA8);
    Engine::Graphics::BlitScaled(target, half);
    // For a 1080 × 1920 target, half is 540 × 960 and this 270 × 480. The lower bound of 1 keeps
    // tiny targets from asking for an empty texture.
    RenderTexture* t = RenderTexture::GetTemporary(std::max(1, width / 4), std::max(1, height / 4), 0,
                                                   TextureFormat::RGBA8);
    m.SetFloat("_Spread", spread);
    m.SetVector("_ThresholdParams", {1.0f, -threshold, 0, 0});
    Engine::Graphics::Blit(half, t, m, kThresholdPass);
    RenderTexture::ReleaseTemporary(half);
    // With two iterations there is one step down to 135 × 240 and one back up to 270 × 480. With
    // one or fewer, both loops are skipped and the thresholded image is added directly.
    for (int i = 0; i < iterations - 1; ++i) {
        RenderTexture* down = RenderTexture::GetTemporary(std::max(1, t->width() / 2), std::max(1, t->height() / 2), 0,
                                                          TextureFormat::RGBA8);
        Engine::Graphics::Blit(t, down, m, kDownPass);
        RenderTexture::ReleaseTemporary(t);
        t = down;
    }
    for (int i = 0; i < iterations - 1; ++i) {
        RenderTexture* up = RenderTexture::GetTemporary(t->width() * 2, t->height() * 2, 0, TextureFormat::RGBA8);
        Engine::Graphics::Blit(t, up, m, kUpPass);
        RenderTexture::ReleaseTemporary(t);
        t = up;
    }
    // Set on the clone every time, since it was copied from the material once and would otherwise
    // miss later changes of intensity.
    add_->SetFloat("_BloomIntensity", intensity);
    Engine::Graphics::Blit(t, target, *add_, kAddPass);
    RenderTexture::ReleaseTemporary(t);
}

}  // namespace Tonvale
