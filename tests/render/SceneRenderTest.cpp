// Headless frames of known scenes, checked by pixels.
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "render/RenderFixture.h"

using namespace Engine;

// Builds small scenes in code, draws them on the GPU and checks pixels against colours that can be
// worked out by hand. The fixture supplies a camera on a black background; a test adds its
// objects, calls Frame() to step the world and read the 64×96 screen back, then looks pixels up
// with At(). Screen points from the camera and rows in At() both count upwards from the bottom, so
// a projected point serves directly as a pixel index. The camera belongs to the world, so the
// `camera` pointer is good only until World::Reset().
class SceneRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // GTEST_SKIP() in the base leaves only the base's SetUp, so without this check the scene
        // would still be built with no renderer installed.
        if (IsSkipped()) return;
        GameObject& camObject = GameObject::Create("Main Camera");
        camObject.tag = "MainCamera";
        camera = &camObject.AddComponent<Camera>();
        camera->backgroundColor = Color::Black();
    }
    Camera* camera = nullptr;
};

TEST_F(SceneRenderTest, RedQuadLandsWhereTheCameraProjectsIt) {
    GameObject& quad = GameObject::Create("Quad");
    quad.transform().SetPosition({1.0f, 0.5f, 5.0f});
    auto& r = quad.AddComponent<MeshRenderer>();
    r.mesh = Mesh::Quad(0.5f, 0.5f);
    r.sharedMaterial = Material::Create("Unlit");
    r.sharedMaterial->SetColor(Color(1, 0, 0, 1));
    Frame();
    const Vector3 centre = camera->WorldToScreenPoint({1.0f, 0.5f, 5.0f});
    // The mirrored place: the quad is only 0.5 wide around x = 1, so this point is lit only if the
    // picture is flipped left to right.
    const Vector3 offQuad = camera->WorldToScreenPoint({-1.0f, 0.5f, 5.0f});
    const Rgba in = At(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_EQ(in.r, 255);
    EXPECT_EQ(in.g, 0);
    EXPECT_EQ(At(static_cast<int>(offQuad.x), static_cast<int>(offQuad.y)).r, 0);
    EXPECT_GT(centre.x, kWidth / 2.0f);   // +x is to the right on screen
    EXPECT_GT(centre.y, kHeight / 2.0f);  // +y is up
}

// Both renderers hold the same mesh and the same material object, which is what lets one instanced
// call draw them. The colour is then changed on the material alone, and the second frame must show
// it on both boxes with neither renderer touched.
TEST_F(SceneRenderTest, SharedMaterialChangeShowsOnEveryRenderer) {
    auto material = Material::Create("Unlit");
    material->SetColor(Color(0, 0, 1, 1));
    auto box = Mesh::Box({0.8f, 0.8f, 0.8f});
    for (float x : {-1.0f, 1.0f}) {
        GameObject& o = GameObject::Create("Box");
        o.transform().SetPosition({x, 0, 6});
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = box;
        r.sharedMaterial = material;
    }
    Frame();
    EXPECT_EQ(Graphics::stats().drawCalls, 1);  // one instanced call for both boxes
    material->SetColor(Color(0, 1, 0, 1));
    Frame();
    for (float x : {-1.0f, 1.0f}) {
        // The point on the front face: the box is centred at z = 6 and 0.8 deep, so its near side
        // lies at 6 - 0.4 = 5.6.
        const Vector3 p = camera->WorldToScreenPoint({x, 0, 5.6f});
        EXPECT_EQ(At(static_cast<int>(p.x), static_cast<int>(p.y)).g, 255) << x;
    }
}

TEST_F(SceneRenderTest, SpriteShowsItsTextureTimesItsColour) {
    const uint8_t white[4] = {255, 255, 255, 255};
    auto tex = Texture::FromPixels(1, 1, TextureFormat::RGBA8, white);
    GameObject& o = GameObject::Create("Sprite");
    o.transform().SetPosition({0, 0, 4});
    auto& sr = o.AddComponent<SpriteRenderer>();
    sr.sprite = Sprite::Create(tex, {}, {0.5f, 0.5f}, 1.0f);  // 1×1 world unit
    sr.color = Color(1, 1, 0, 1);
    Frame();
    // The sprite's middle sits on the camera's axis, so the centre pixel shows it: white times (1,
    // 1, 0) leaves red and green full and blue at zero.
    const Rgba c = At(kWidth / 2, kHeight / 2);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(c.b, 0);
}

TEST_F(SceneRenderTest, TransparentSpritesBlendBackToFront) {
    const uint8_t white[4] = {255, 255, 255, 255};
    auto tex = Texture::FromPixels(1, 1, TextureFormat::RGBA8, white);
    // Created near first: only back-to-front order puts the near half-transparent red on top.
    const std::pair<float, Color> layers[] = {{4.0f, Color(1, 0, 0, 0.5f)}, {6.0f, Color(0, 0, 1, 1)}};
    for (auto [z, c] : layers) {
        GameObject& o = GameObject::Create("Sprite");
        o.transform().SetPosition({0, 0, z});
        auto& sr = o.AddComponent<SpriteRenderer>();
        // One texel at 0.5 pixels per unit makes a sprite 2 units wide, so both layers cover the
        // centre pixel.
        sr.sprite = Sprite::Create(tex, {}, {0.5f, 0.5f}, 0.5f);
        sr.color = c;
    }
    Frame();
    const Rgba c = At(kWidth / 2, kHeight / 2);
    // Blue is laid first as (0, 0, 255), then red at alpha 0.5 gives about 128 red and leaves
    // about 127 blue. In creation order the opaque blue would come last and hide the red.
    EXPECT_NEAR(c.r, 128, 3);
    EXPECT_NEAR(c.b, 127, 3);
}

TEST_F(SceneRenderTest, ParticleBurstIsVisible) {
    GameObject& o = GameObject::Create("Burst");
    o.transform().SetPosition({0, 0, 5});
    auto& ps = o.AddComponent<ParticleSystem>();
    // With no steady emission and a single burst at time 0 that doesn't loop, the first step
    // yields exactly 40 particles. Equal minimum and maximum speed and size take the chance out of
    // those two values.
    ps.rateOverTime = 0;
    ps.bursts = {{0.0f, 40}};
    ps.looping = false;
    ps.startSpeedMin = ps.startSpeedMax = 0.5f;
    ps.startSizeMin = ps.startSizeMax = 0.6f;
    ps.startColor = ps.startColorAlt = Color(0, 1, 0, 1);
    ps.shape = ParticleShape::Sphere;
    Frame();
    EXPECT_EQ(ps.particleCount(), 40);
    // Particle positions aren't known in advance, so the test counts clearly green pixels over the
    // whole screen instead of probing one place.
    int lit = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) lit += At(x, y).g > 60;
    EXPECT_GT(lit, 50);
    // After this stop the live particles must be gone too, not just the emission: the next frame
    // may not hold a single green pixel.
    ps.Stop(true);
    Frame();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) ASSERT_EQ(At(x, y).g, 0);
}

TEST_F(SceneRenderTest, CameraRendersIntoItsTargetTexture) {
    auto target = RenderTexture::Create(16, 16, 24);
    // The camera gets a plain pointer while `target` keeps ownership, so the texture has to
    // outlive the frame drawn into it.
    camera->targetTexture = target.get();
    camera->backgroundColor = Color(0, 0, 1, 1);
    Frame();
    std::vector<uint8_t> px;
    ASSERT_TRUE(Graphics::ReadPixels(*target, px));
    // Index 2 is the blue byte of the first RGBA pixel, which only the camera's background colour
    // has filled.
    EXPECT_EQ(px[2], 255);
    EXPECT_EQ(At(kWidth / 2, kHeight / 2).b, 0);  // the screen was not drawn
}

// A backdrop with a solid material: while it covers what is behind it fully it is drawn first,
// without blending or depth test, so everything else (even something behind it) draws over it;
// any transparency, in its texel or its tint, blends it as any sprite.
TEST_F(SceneRenderTest, ABackdropIsDrawnSolidUnderEverythingOnlyWhileItIsFullyOpaque) {
    camera->backgroundColor = Color(0, 0, 1, 1);
    struct Case {
        const char* name;
        uint8_t texelAlpha;
        float tintAlpha;
        bool blendedBackdrop;   // its blended material a backdrop's too: behind everything, even a mesh behind it
        Rgba beside, overMesh;  // a pixel of the backdrop alone; the pixel where a mesh is behind it
    };
    // Half cover mixes 128 × 0.5 = 64 of the grey with about 127 of what lies behind. Over the
    // blue background that is (64, 64, 191); over the red mesh it is (191, 64, 64). Where the
    // backdrop goes first, the mesh replaces it and the pixel is plain red.
    const Case cases[] = {
        {"opaque", 255, 1.0f, false, {128, 128, 128, 0}, {255, 0, 0, 0}},
        {"half-transparent texel", 128, 1.0f, false, {64, 64, 191, 0}, {191, 64, 64, 0}},
        {"half-transparent tint", 255, 0.5f, false, {64, 64, 191, 0}, {191, 64, 64, 0}},
        {"fading backdrop", 255, 0.5f, true, {64, 64, 191, 0}, {255, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const uint8_t texel[4] = {128, 128, 128, c.texelAlpha};
        GameObject& back = GameObject::Create("Backdrop");
        back.transform().SetPosition({0, 0, 20});
        auto& sr = back.AddComponent<SpriteRenderer>();
        // One texel at 0.02 pixels per unit is 50 units wide, enough to reach the screen's corners
        // at z = 20.
        sr.sprite = Sprite::Create(Texture::FromPixels(1, 1, TextureFormat::RGBA8, texel), {}, {0.5f, 0.5f}, 0.02f);
        sr.color = Color(1, 1, 1, c.tintAlpha);
        sr.solidMaterial = SpriteRenderer::MakeBackdropMaterial();
        // Only the last case swaps the blended material as well; the other transparent cases keep
        // the sprite's usual one and so blend over the mesh.
        if (c.blendedBackdrop) sr.sharedMaterial = SpriteRenderer::MakeBackdropMaterial(true);
        GameObject& behind = GameObject::Create("Behind");
        behind.transform().SetPosition({0, 0, 30});
        auto& mesh = behind.AddComponent<MeshRenderer>();
        mesh.mesh = Mesh::Quad(4.0f, 4.0f);
        mesh.sharedMaterial = Material::Create("Unlit");
        mesh.sharedMaterial->SetColor(Color(1, 0, 0, 1));
        Frame();
        // Pixel (2, 2) lies near the corner, clear of the mesh, while the centre has the mesh at z
        // = 30 behind the backdrop at z = 20. The alpha in `want` is not compared.
        for (auto [x, y, want] : {std::tuple{2, 2, c.beside}, std::tuple{kWidth / 2, kHeight / 2, c.overMesh}}) {
            const Rgba got = At(x, y);
            EXPECT_NEAR(got.r, want.r, 3) << c.name << " at " << x << "," << y;
            EXPECT_NEAR(got.g, want.g, 3) << c.name << " at " << x << "," << y;
            EXPECT_NEAR(got.b, want.b, 3) << c.name << " at " << x << "," << y;
        }
        // Clears this case's objects before the next one. The camera goes with them, so it has to
        // be made again and `camera` pointed at the new one.
        World::Reset();
        GameObject& camObject = GameObject::Create("Main Camera");
        camera = &camObject.AddComponent<Camera>();
        camera->backgroundColor = Color(0, 0, 1, 1);
    }
}
