// The play scene's bloom as its camera drives it, the render scale the quality step lowers, and
// the quality step's rule.
#include <span>
#include <tuple>
#include <vector>

#include "level/visual/Bloom2.h"
#include "platform/core/GameObject.h"
#include "platform/render/Batch2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/GlState.h"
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

// What a still screen is told apart by: equal frames sign alike, a small move is a small change,
// a material's change is a change of everything, and a suppressed frame drawn again afterwards
// shows the same picture as one drawn at once.
class FrameSignatureTest : public BloomTest {
protected:
    void SetUp() override {
        BloomTest::SetUp();
        Graphics::SetSignatureWanted(true);
    }
    void TearDown() override {
        Graphics::SetSignatureWanted(false);
        Graphics::SetDrawSuppressed(false);
        BloomTest::TearDown();
    }
    // A camera's scene plus an overlay square at x, drawn each frame by a render hook.
    void BuildWithOverlay(bool bloomed = false) {
        Build(bloomed);
        hook = World::AddHook(FramePhase::Render, [this] {
            Quad2D q{};
            q.corners[0] = {overlayX, 4};
            q.corners[1] = {overlayX + 6, 4};
            q.corners[2] = {overlayX + 6, 10};
            q.corners[3] = {overlayX, 10};
            q.color = overlayColor;
            Batch2D::Submit(nullptr, std::span<const Quad2D>(&q, 1));
        });
    }
    void TearDownHook() {
        if (hook) World::RemoveHook(hook);
        hook = 0;
    }
    float overlayX = 4;
    Color overlayColor = Color(0, 1, 0, 1);
    int hook = 0;
};

TEST_F(FrameSignatureTest, EqualFramesSignAlikeAndChangesAreMeasured) {
    BuildWithOverlay();
    Frame();
    Frame();
    const uint64_t still = Graphics::frameSignature();
    Frame();
    EXPECT_EQ(Graphics::frameSignature(), still);
    EXPECT_EQ(Graphics::frameChangeShare(), 0.0f);
    overlayX = 6;  // the small square moves two pixels
    Frame();
    EXPECT_NE(Graphics::frameSignature(), still);
    EXPECT_GT(Graphics::frameChangeShare(), 0.0f);
    EXPECT_LT(Graphics::frameChangeShare(), 0.05f);
    Frame();
    EXPECT_EQ(Graphics::frameChangeShare(), 0.0f);
    // The scene's material changes colour: the camera's part differs, which counts as everything.
    World::FindObjectOfType<MeshRenderer>()->sharedMaterial->SetColor(Color(1, 0, 0, 1));
    Frame();
    EXPECT_EQ(Graphics::frameChangeShare(), 1.0f);
    TearDownHook();
}

// What the loop tells a small, slow motion by: how far the part that moved went, and how much of
// the screen it covers, counted so that neither two small parts far apart nor a stack of quads on
// one spot read as a large change.
TEST_F(FrameSignatureTest, TheLargestMoveAndTheChangedShareOfTheOverlay) {
    struct Case {
        const char* name;
        std::vector<Vector2> before, after;  // the lower left corners of 6x6 squares
        float move, share;                   // expected; share in units of one 8x6 box (old and new place)
    };
    const float box = 8.0f * 6.0f / (kWidth * kHeight);
    const std::vector<Vector2> stack(5, Vector2{20, 20});
    const std::vector<Vector2> moved(5, Vector2{22, 20});
    const Case cases[] = {
        {"one square two pixels", {{4, 4}}, {{6, 4}}, 2.0f, 1.0f},
        {"two squares far apart", {{2, 2}, {50, 80}}, {{4, 2}, {52, 80}}, 2.0f, 2.0f},
        {"five stacked squares", stack, moved, 2.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const std::vector<Vector2>* now = &c.before;
        hook = World::AddHook(FramePhase::Render, [&now] {
            for (Vector2 p : *now) {
                Quad2D q{};
                q.corners[0] = {p.x, p.y};
                q.corners[1] = {p.x + 6, p.y};
                q.corners[2] = {p.x + 6, p.y + 6};
                q.corners[3] = {p.x, p.y + 6};
                q.color = Color(0, 1, 0, 1);
                Batch2D::Submit(nullptr, std::span<const Quad2D>(&q, 1));
            }
        });
        Frame();
        Frame();
        now = &c.after;
        Frame();
        EXPECT_NEAR(Graphics::frameLargestMove(), c.move, 1e-4f) << c.name;
        EXPECT_NEAR(Graphics::frameChangeShare(), c.share * box, 1e-4f) << c.name;
        TearDownHook();
    }
    // A change of colour alone is not a small move.
    BuildWithOverlay();
    Frame();
    Frame();
    EXPECT_EQ(Graphics::frameLargestMove(), 0.0f);
    overlayColor = Color(0, 0.5f, 0, 1);
    Frame();
    EXPECT_GT(Graphics::frameLargestMove(), 1000.0f);
    TearDownHook();
}

// Steps of a still screen where only the overlay moves: once the scene has shown the same picture
// two steps running, it is copied from the image kept of it instead of drawn (its camera and
// bloom), and the screen shows what a frame drawn at once shows.
TEST_F(FrameSignatureTest, AStillSceneUnderAMovingOverlayIsCopiedInsteadOfDrawnAgain) {
    BuildWithOverlay(true);
    Frame();
    int calls[3] = {};
    for (int i = 0; i < 3; ++i) {
        overlayX = static_cast<float>(6 + 2 * i);
        Graphics::SetDrawSuppressed(true);
        driver.Step();
        Graphics::SetDrawSuppressed(false);
        const int before = Graphics::frameStats().drawCalls;
        RenderSystem::DrawAgain();
        calls[i] = Graphics::frameStats().drawCalls - before;
    }
    EXPECT_EQ(calls[2], 2) << "a copy of the scene and the overlay";  // drawn: camera, bloom chain, overlay
    EXPECT_GT(calls[0], calls[2] + 2);
    int w = 0, h = 0;
    std::vector<uint8_t> copied;
    ASSERT_TRUE(Graphics::ReadScreenPixels(copied, w, h));
    Frame();  // the same overlay place, drawn at once
    EXPECT_EQ(copied, pixels);
    // The scene changes: it is drawn again, not copied.
    World::FindObjectOfType<MeshRenderer>()->sharedMaterial->SetColor(Color(1, 0, 0, 1));
    Graphics::SetDrawSuppressed(true);
    driver.Step();
    Graphics::SetDrawSuppressed(false);
    RenderSystem::DrawAgain();
    ASSERT_TRUE(Graphics::ReadScreenPixels(copied, w, h));
    EXPECT_EQ(copied[(static_cast<size_t>(kHeight / 2) * kWidth + kWidth / 2) * 4 + 1], 0);  // red now, not white
    TearDownHook();
}

TEST_F(FrameSignatureTest, ASuppressedFrameDrawnAgainShowsWhatADrawnFrameShows) {
    BuildWithOverlay();
    Frame();
    const std::vector<uint8_t> drawn = pixels;
    // Clear the screen, then step with the draws suppressed: nothing reaches the screen...
    glClearColor(0.2f, 0.2f, 0.2f, 1);
    detail::GlState::BindFramebuffer(0);
    glClear(GL_COLOR_BUFFER_BIT);
    Graphics::SetDrawSuppressed(true);
    Frame();
    Graphics::SetDrawSuppressed(false);
    EXPECT_NE(pixels, drawn);
    // ... until the frame is drawn again.
    RenderSystem::DrawAgain();
    int w = 0, h = 0;
    ASSERT_TRUE(Graphics::ReadScreenPixels(pixels, w, h));
    EXPECT_EQ(pixels, drawn);
    TearDownHook();
}
