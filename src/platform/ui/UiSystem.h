#pragma once
// Runs the canvases each frame. Before the updates: layout, then pointer events (EventSystem).
// In the Render phase: layout again (behaviours moved things), then every canvas by sort order
// emits quads to Batch2D and changed glyph pages are uploaded. Hooks install with the first canvas.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/render/Batch2D.h"
#include "platform/ui/UiRect.h"

namespace Engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class TextEngine;
class Texture;
class UiBatcher;

class UiSystem {
public:
    static void Install();
    static void Register(Canvas& canvas);
    static void Unregister(Canvas& canvas);

    // Lays out every canvas and rebuilds the raycast list (also callable by tests between frames).
    static void Layout();
    // Layout, then quads for every canvas into the batcher, submitted when a renderer runs.
    static void Draw();

    // The topmost raycast target under a screen point (reverse draw order), or nullptr.
    static GameObject* Raycast(Vector2 screen);

    // Text: the app can hand over its engine; otherwise one opens on first use from fontsFolder.
    static void UseTextEngine(TextEngine* engine);
    static void SetFontsFolder(std::string folder);
    static void SetTextCacheCapacity(std::size_t labels);  // labels kept laid out (default 4096)
    static TextEngine* textEngine();
    static uint32_t textEngineGeneration();
    // Fetches a whole font file the text engine asks for (its address is relative to the page)
    // and calls done on the game thread with the local path, or with "" when that failed. A
    // fetched file joins the engine and every label lays out again. None: nothing is fetched.
    using FontFetcher = std::function<void(const std::string& address, std::function<void(const std::string&)> done)>;
    static void SetFontFetcher(FontFetcher fetcher);
    // The texture of a glyph atlas page, made on first request and uploaded by Draw.
    static const Texture* GlyphPageTexture(int page);

    // The last frame's quads (tests and benchmarks look at them).
    static const UiBatcher& batcher();
    static int canvasCount();
    // The registered canvases in draw order as of the last layout (tools that look at the UI).
    static const std::vector<Handle<Canvas>>& canvases();

    // Forgets canvases, page textures and the font fetcher (tests).
    static void Reset();

private:
    static void LayoutCanvas(Canvas& canvas, bool draw);
    static void UploadGlyphPages();
};

}  // namespace Engine
