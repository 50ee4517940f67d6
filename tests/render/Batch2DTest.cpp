/*
 * Draws 2D quads in a real frame and reads pixels back to check placement, masking, clipping,
 * batching and partial texture updates. Each test submits its quads from a hook in the render
 * phase, runs a frame, and compares chosen pixels or the frame's draw statistics. The hook runs
 * again on every frame until removed, and some hooks refer to the test's locals, so each is
 * removed before its test ends.
 */
#include <array>

#include "platform/render/Batch2D.h"
#include "platform/render/Texture.h"
#include "render/RenderFixture.h"

using namespace Engine;

namespace {
// Corners run counter-clockwise from the bottom left, and the texture coordinates follow the same
// order, so (0, 0) lands at the bottom left.
Quad2D Rect(float x, float y, float w, float h, Color c) {
    return {{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, c};
}
}  // namespace

class Batch2DTest : public RenderTest {};

TEST_F(Batch2DTest, QuadCoversItsPixelsFromBottomLeft) {
    int hook = World::AddHook(FramePhase::Render, [] {
        const Quad2D q = Rect(10, 20, 16, 8, Color(0, 1, 0, 1));
        Batch2D::Submit(nullptr, std::span(&q, 1));
    });
    Frame();
    World::RemoveHook(hook);
    // The quad spans x 10 to 26 and y 20 to 28. The last sample, at y = 30, is outside only if y
    // grows upwards from the given corner.
    const Rgba inside = At(12, 22), outside = At(30, 22), above = At(12, 30);
    EXPECT_EQ(inside.g, 255);
    EXPECT_EQ(inside.r, 0);
    EXPECT_EQ(outside.g, 0);
    EXPECT_EQ(above.g, 0);
}

TEST_F(Batch2DTest, AlphaMaskTakesCoverageFromRedAndColourFromTheQuad) {
    // A 2×1 coverage texture: left texel empty, right texel full.
    const uint8_t coverage[2] = {0, 255};
    auto atlas = Texture::FromPixels(2, 1, TextureFormat::R8, coverage);
    // Without filtering the two texels do not blend: over 64 pixels the left 32 take the empty one
    // and the right 32 the full one, so x = 10 and x = 50 lie clear of the edge.
    atlas->SetFilter(false);
    int hook = World::AddHook(FramePhase::Render, [&] {
        const Quad2D q = Rect(0, 0, 64, 10, Color(1, 0, 1, 1));
        Batch2D::Submit(atlas.get(), std::span(&q, 1), {}, Batch2DMode::AlphaMask);
    });
    Frame();
    World::RemoveHook(hook);
    EXPECT_EQ(At(10, 5).r, 0);
    EXPECT_EQ(At(50, 5).r, 255);
    EXPECT_EQ(At(50, 5).b, 255);
}

TEST_F(Batch2DTest, SameStateSubmissionsShareOneDrawCallAndClipCuts) {
    int hook = World::AddHook(FramePhase::Render, [] {
        const std::array quads = {Rect(0, 0, 8, 8, Color::White()), Rect(10, 0, 8, 8, Color::White())};
        Batch2D::Submit(nullptr, quads);
        Batch2D::Submit(nullptr, quads);  // merged with the first
        const Quad2D clipped = Rect(0, 40, 64, 20, Color(1, 0, 0, 1));
        Batch2D::Submit(nullptr, std::span(&clipped, 1), ClipRect{0, 40, 32, 20});  // new clip: new batch
    });
    Frame();
    World::RemoveHook(hook);
    // The two unclipped submissions make one draw call of 4 quads and the clipped one makes
    // another, which gives 2 calls and 5 quads.
    EXPECT_EQ(Graphics::stats().drawCalls, 2);
    EXPECT_EQ(Graphics::stats().batch2DQuads, 5);
    // The clip ends at x = 32, halfway across the 64-wide quad, so 16 is drawn and 48 is cut.
    EXPECT_EQ(At(16, 50).r, 255);
    EXPECT_EQ(At(48, 50).r, 0);
}

TEST_F(Batch2DTest, RegionUpdateShowsOnTheNextFrame) {
    auto page = Texture::FromPixels(4, 4, TextureFormat::RGBA8, nullptr);
    page->SetFilter(false);
    int hook = World::AddHook(FramePhase::Render, [&] {
        const Quad2D q = Rect(0, 0, 64, 96, Color::White());
        Batch2D::Submit(page.get(), std::span(&q, 1));
    });
    Frame();
    EXPECT_EQ(At(40, 70).b, 0);
    std::array<uint8_t, 4 * 4> blue{};
    // Four RGBA texels of 4 bytes; offsets 2 and 3 are blue and alpha, which makes each one opaque
    // blue.
    for (size_t i = 0; i < blue.size(); i += 4) blue[i + 2] = blue[i + 3] = 255;
    // The update comes after a frame has already drawn the texture. Texels 2 and 3 on both axes
    // cover x 32 to 64 and y 48 to 96 of the quad, so (40, 70) turns blue and (10, 10) does not.
    page->UpdateRegion(2, 2, 2, 2, blue.data());  // top-right quarter
    Frame();
    World::RemoveHook(hook);
    EXPECT_EQ(At(40, 70).b, 255);
    EXPECT_EQ(At(10, 10).b, 0);
}
