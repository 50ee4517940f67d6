#pragma once
// Screen-space quads drawn after the 3D cameras (the UI overlay), in submission order.
#include <span>

#include "platform/core/Math.h"

namespace Engine {

class Texture;

struct Quad2D {
    Vector2 corners[4];  // pixels, origin bottom-left; order: bottom-left, bottom-right, top-right, top-left
    Vector2 uv[4];
    Color color;  // multiplied with the texture
};

struct ClipRect {
    int x = 0, y = 0, width = -1, height = -1;  // pixels, origin bottom-left; width < 0 = no clipping
    bool operator==(const ClipRect&) const = default;
};

enum class Batch2DMode { Normal, AlphaMask };  // AlphaMask: texture is R8 coverage (glyphs), colour gives rgb

class Batch2D {
public:
    // Called by the UI during the Render phase hook; the renderer flushes after the 3D cameras.
    // Consecutive submissions with the same texture, clip and mode become one draw call. The
    // texture must live until the end of the frame.
    static void Submit(const Texture* texture /*null = white*/, std::span<const Quad2D> quads, ClipRect clip = {},
                       Batch2DMode mode = Batch2DMode::Normal);
    static int screenWidth();  // drawable size in pixels
    static int screenHeight();

    // Renderer: draws everything submitted this frame into the bound target, then forgets it.
    static void Flush();
    // Forgets this frame's quads without drawing (no GPU, or in the background).
    static void Clear();
    // Folds this frame's quads into the frame's signature.
    static void Sign();
    // Share of the screen the quads that changed since the last signed frame cover (0: none, 1:
    // all, or a different number of quads).
    static float changedShare();
    // How far, in pixels, the vertex that moved most went since the last signed frame (a change of
    // colour, picture or number of quads counts as very far).
    static float largestMove();
    static int pendingQuads();
    static int pendingBatches();
};

}  // namespace Engine
