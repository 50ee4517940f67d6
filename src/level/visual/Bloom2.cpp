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

void Bloom2::Awake() {
    if (!material) material = Engine::Material::Create("Bloom");
    if (!camera) camera = gameObject().GetComponent<Engine::Camera>();
}

void Bloom2::OnEnable() {
    // The camera renders into a screen-sized HDR texture with depth and hands it here afterwards.
    if (Engine::Camera* cam = camera.Get()) {
        Engine::Handle<Bloom2> self(this);
        cam->onRenderImage = [self](RenderTexture* source, RenderTexture* destination) {
            if (Bloom2* b = self.Get())
                b->Bloom(source, destination);
            else
                Engine::Graphics::Blit(source, destination);
        };
    }
}

void Bloom2::OnDisable() {
    if (Engine::Camera* cam = camera.Get()) cam->onRenderImage = nullptr;
}

void Bloom2::Bloom(RenderTexture* source, RenderTexture* destination) {
    if (!source || !material) return;
    ++framesBloomed_;
    Engine::Material& m = *material;
    RenderTexture* t = RenderTexture::GetTemporary(std::max(1, source->width() / 4), std::max(1, source->height() / 4),
                                                   0, TextureFormat::R11G11B10F);
    m.SetFloat("_Spread", spread);
    m.SetVector("_ThresholdParams", {1.0f, -threshold, 0, 0});
    Engine::Graphics::Blit(source, t, m, 0);
    for (int i = 0; i < iterations - 1; ++i) {
        RenderTexture* down = RenderTexture::GetTemporary(std::max(1, t->width() / 2), std::max(1, t->height() / 2), 0,
                                                          TextureFormat::R11G11B10F);
        m.SetFloat("_Spread", spread);
        Engine::Graphics::Blit(t, down, m, 1);
        RenderTexture::ReleaseTemporary(t);
        t = down;
    }
    for (int i = 0; i < iterations - 1; ++i) {
        RenderTexture* up = RenderTexture::GetTemporary(t->width() * 2, t->height() * 2, 0, TextureFormat::R11G11B10F);
        m.SetFloat("_Spread", spread);
        Engine::Graphics::Blit(t, up, m, 2);
        RenderTexture::ReleaseTemporary(t);
        t = up;
    }
    m.SetFloat("_BloomIntensity", intensity);
    m.SetTexture("_BloomTex", t);
    Engine::Graphics::Blit(source, destination, m, 3);
    RenderTexture::ReleaseTemporary(t);
}

}  // namespace Tonvale
