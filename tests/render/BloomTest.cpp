// The four bloom passes, driven the way the play scene's camera effect drives them.
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "render/RenderFixture.h"

using namespace Engine;

namespace {

void Bloom(Material& m, RenderTexture* src, RenderTexture* dst, float threshold, float intensity, int iterations) {
    int w = src->width() / 4, h = src->height() / 4;
    RenderTexture* t = RenderTexture::GetTemporary(w, h, 0, TextureFormat::R11G11B10F);
    m.SetFloat("_Spread", 1.0f);
    m.SetVector("_ThresholdParams", {1.0f, -threshold, 0, 0});
    Graphics::Blit(src, t, m, 0);
    for (int i = 1; i < iterations; ++i) {
        RenderTexture* next = RenderTexture::GetTemporary(t->width() / 2, t->height() / 2, 0,
                                                          TextureFormat::R11G11B10F);
        Graphics::Blit(t, next, m, 1);
        RenderTexture::ReleaseTemporary(t);
        t = next;
    }
    for (int i = 1; i < iterations; ++i) {
        RenderTexture* next = RenderTexture::GetTemporary(t->width() * 2, t->height() * 2, 0,
                                                          TextureFormat::R11G11B10F);
        Graphics::Blit(t, next, m, 2);
        RenderTexture::ReleaseTemporary(t);
        t = next;
    }
    m.SetFloat("_BloomIntensity", intensity);
    m.SetTexture("_BloomTex", t);
    Graphics::Blit(src, dst, m, 3);
    m.SetTexture("_BloomTex", static_cast<const RenderTexture*>(nullptr));
    RenderTexture::ReleaseTemporary(t);
}

}  // namespace

class BloomTest : public RenderTest {
protected:
    // A small bright square in the middle of a black screen, with or without bloom.
    void Build(bool bloom) {
        GameObject& camObject = GameObject::Create("Camera");
        auto& cam = camObject.AddComponent<Camera>();
        cam.backgroundColor = Color::Black();
        GameObject& dot = GameObject::Create("Dot");
        dot.transform().SetPosition({0, 0, 5});
        auto& r = dot.AddComponent<MeshRenderer>();
        r.mesh = Mesh::Quad(0.4f, 0.4f);
        r.sharedMaterial = Material::Create("Unlit");
        r.sharedMaterial->SetColor(Color(3, 3, 3, 1));  // over 1: the camera's HDR target keeps it
        material = Material::Create("Bloom");
        if (bloom)
            cam.onRenderImage = [this](RenderTexture* s, RenderTexture* d) { Bloom(*material, s, d, 0.25f, 1.0f, 2); };
    }
    std::shared_ptr<Material> material;
};

TEST_F(BloomTest, BloomBrightensAroundABrightPixelAndLeavesDarkFarAway) {
    ASSERT_EQ(Shader::Find("Bloom")->passCount(), 4);
    Build(false);
    Frame();
    const std::vector<uint8_t> plain = pixels;
    World::Reset();
    Build(true);
    Frame();
    auto lum = [&](const std::vector<uint8_t>& p, int x, int y) {
        return p[(static_cast<size_t>(y) * kWidth + x) * 4];
    };
    const int cx = kWidth / 2, cy = kHeight / 2;
    // The square covers about ±3 px; 8 px out is dark without bloom and lit with it.
    EXPECT_EQ(lum(plain, cx + 8, cy), 0);
    EXPECT_GT(lum(pixels, cx + 8, cy), 10);
    EXPECT_GE(lum(pixels, cx, cy), 250);
    EXPECT_LT(lum(pixels, 2, 2), 4);
}

TEST_F(BloomTest, TemporaryTexturesAreReusedFromFrameToFrame) {
    Build(true);
    Frame();
    const int pooled = RenderTexture::pooledCount();
    EXPECT_GT(pooled, 0);
    EXPECT_EQ(RenderTexture::inUseCount(), 0);  // every temporary went back
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(RenderTexture::pooledCount(), pooled);
}

TEST(RenderTexturePool, SameKeyReusesAndOtherKeysDoNot) {
    RenderTexture::ClearPool();
    RenderTexture* a = RenderTexture::GetTemporary(32, 32, 24, TextureFormat::R11G11B10F);
    RenderTexture* b = RenderTexture::GetTemporary(32, 32, 24, TextureFormat::R11G11B10F);
    EXPECT_NE(a, b);  // both in use
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::GetTemporary(32, 32, 24, TextureFormat::R11G11B10F), a);
    RenderTexture* other = RenderTexture::GetTemporary(32, 32, 0, TextureFormat::R11G11B10F);
    RenderTexture::ReleaseTemporary(b);
    RenderTexture* rgba = RenderTexture::GetTemporary(32, 32, 24, TextureFormat::RGBA8);
    EXPECT_NE(other, b);
    EXPECT_NE(rgba, b);
    EXPECT_EQ(RenderTexture::pooledCount(), 4);
    RenderTexture::ClearPool();
}
