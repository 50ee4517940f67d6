// The play scene's bloom as its camera drives it, the render scale the quality step lowers, and
// the quality step's rule.
#include <tuple>

#include "level/visual/Bloom2.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualityStep.h"
#include "platform/render/RenderTexture.h"
#include "render/RenderFixture.h"

using namespace Engine;

class BloomTest : public RenderTest {
protected:
    void TearDown() override {
        Graphics::SetPostProcessing(true);
        Graphics::SetRenderScale(1.0f);
        RenderTest::TearDown();
    }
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
        r.sharedMaterial->SetColor(Color(1, 1, 1, 1));
        if (bloom) this->bloom = &camObject.AddComponent<Tonvale::Bloom2>();
    }
    int Lum(int x, int y) const { return At(x, y).r; }
    Tonvale::Bloom2* bloom = nullptr;
};

TEST_F(BloomTest, BloomBrightensAroundABrightPixelAndLeavesDarkFarAway) {
    Build(false);
    Frame();
    const std::vector<uint8_t> plain = pixels;
    World::Reset();
    Build(true);
    Frame();
    ASSERT_EQ(bloom->framesBloomed(), 1);
    const int cx = kWidth / 2, cy = kHeight / 2;
    EXPECT_EQ(plain[(static_cast<size_t>(cy) * kWidth + cx + 8) * 4], 0);
    // The square covers about ±2 px; 8 px out is dark without bloom and lit with it, fading outwards.
    EXPECT_GT(Lum(cx + 8, cy), 4);
    EXPECT_GT(Lum(cx + 4, cy), Lum(cx + 11, cy));
    EXPECT_GE(Lum(cx, cy), 250);
    EXPECT_LT(Lum(2, 2), 4);
}

TEST_F(BloomTest, WithPostProcessingOffTheImageIsLeftAsDrawn) {
    Build(true);
    Graphics::SetPostProcessing(false);
    Frame();
    EXPECT_EQ(bloom->framesBloomed(), 0);
    EXPECT_EQ(Lum(kWidth / 2 + 8, kHeight / 2), 0);
    EXPECT_GE(Lum(kWidth / 2, kHeight / 2), 250);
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

// A lowered render scale still fills the whole screen, with the scene where it was.
TEST_F(BloomTest, ALowerRenderScaleDrawsTheSamePictureScaledUp) {
    for (float scale : {0.75f, 0.5f}) {
        Build(true);
        Graphics::SetRenderScale(scale);
        Frame();
        EXPECT_GE(Lum(kWidth / 2, kHeight / 2), 200) << scale;
        EXPECT_LT(Lum(2, 2), 4) << scale;
        EXPECT_LT(Lum(kWidth - 3, kHeight - 3), 4) << scale;
        EXPECT_EQ(RenderTexture::inUseCount(), 0) << scale;
        World::Reset();
    }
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

namespace {

// Feeds `frames` frames of `ms` each against a 16.7 ms budget.
void Feed(QualityStep& q, int frames, double ms) {
    for (int i = 0; i < frames; ++i) q.Frame(ms, 1000.0 / 60.0);
}

}  // namespace

class QualityStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        q.automatic = true;
        q.SetLevel(0);
    }
    void TearDown() override { q.SetLevel(0); }
    QualityStep q;
};

TEST_F(QualityStepTest, SlowFramesLowerOneStepAWindowAndEachStepReachesTheRenderer) {
    const std::tuple<int, bool, float> expected[] = {{1, false, 1.0f}, {2, false, 0.75f}, {3, false, 0.5f}};
    for (const auto& [level, post, scale] : expected) {
        Feed(q, q.windowFrames, 25.0);
        EXPECT_EQ(q.level(), level);
        EXPECT_EQ(Graphics::postProcessing(), post);
        EXPECT_FLOAT_EQ(Graphics::renderScale(), scale);
    }
    Feed(q, q.windowFrames * 3, 25.0);
    EXPECT_EQ(q.level(), 3);  // the lowest step holds
}

TEST_F(QualityStepTest, AFewSlowFramesInAWindowChangeNothing) {
    // A scene load's long frame, or a quarter less one of the window over budget.
    for (int round = 0; round < 5; ++round) {
        Feed(q, 1, 900.0);
        Feed(q, q.windowFrames / 4 - 2, 20.0);
        Feed(q, q.windowFrames - q.windowFrames / 4 + 1, 8.0);
    }
    EXPECT_EQ(q.level(), 0);
    EXPECT_EQ(q.changes(), 0);
}

TEST_F(QualityStepTest, RoomRaisesBackStepByStepAndNotWhileFramesAreTight) {
    Feed(q, q.windowFrames * 2, 25.0);
    ASSERT_EQ(q.level(), 2);
    Feed(q, q.windowFrames * 10, 12.0);  // within budget but without room: stays
    EXPECT_EQ(q.level(), 2);
    Feed(q, q.windowFrames * q.raiseAfterWindows, 4.0);
    EXPECT_EQ(q.level(), 1);
    Feed(q, q.windowFrames * q.raiseAfterWindows, 4.0);
    EXPECT_EQ(q.level(), 0);
    EXPECT_TRUE(Graphics::postProcessing());
    EXPECT_FLOAT_EQ(Graphics::renderScale(), 1.0f);
}

TEST_F(QualityStepTest, AStepThatFailsRightAfterARaiseWaitsTwiceAsLongForTheNextTry) {
    Feed(q, q.windowFrames, 25.0);
    Feed(q, q.windowFrames * q.raiseAfterWindows, 4.0);
    ASSERT_EQ(q.level(), 0);
    Feed(q, q.windowFrames, 25.0);  // full quality does not fit yet
    ASSERT_EQ(q.level(), 1);
    Feed(q, q.windowFrames * q.raiseAfterWindows, 4.0);
    EXPECT_EQ(q.level(), 1);  // the old wait is not enough any more
    Feed(q, q.windowFrames * q.raiseAfterWindows, 4.0);
    EXPECT_EQ(q.level(), 0);
}

TEST_F(QualityStepTest, AFixedStepNeverMoves) {
    q.automatic = false;
    q.SetLevel(2);
    Feed(q, q.windowFrames * 5, 40.0);
    Feed(q, q.windowFrames * 50, 1.0);
    EXPECT_EQ(q.level(), 2);
}
