/*
 * Walks the tree of each root canvas, computing rectangles from parent to child and carrying
 * alpha, input flags and clipping down. Layout and Draw share this walk; Draw also has graphics
 * emit quads into the batcher. Both rebuild the target list that Raycast reads backwards, so a hit
 * test reflects the latest walk. The file also chooses the text engine, shared or its own, and
 * mirrors its glyph pages in textures, which must be uploaded after the walk and before the quads
 * are submitted. All of it lives in one static State.
 */
#include "platform/ui/UiSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/text/TextEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiBatcher.h"

namespace Engine {

namespace {

// A raycast candidate with the clip in force when it was visited. The handle lets Raycast skip a
// graphic destroyed since the walk.
struct Target {
    Handle<Graphic> graphic;
    Rect clip;
    bool clipped;
};

// What a parent hands down. Visit takes it by value, so an element's changes reach its descendants
// but not its siblings.
struct Walk {
    float alpha = 1;
    bool interactable = true;
    bool blocks = true;
    bool clipped = false;
    Rect clip{};
    float scale = 1;
    Rect screen{};  // the whole screen in pixels, for elements that fill it
};

struct PageTexture {
    std::shared_ptr<Texture> texture;
    // False until the whole page has gone up once; after that only dirty rows are sent.
    bool uploaded = false;
};

struct State {
    bool installed = false;
    std::vector<Handle<Canvas>> canvases;
    std::vector<Target> targets;  // raycast targets in draw order
    UiBatcher batcher;
    // Not owned: whoever passes it must keep it alive until another engine or null is set. It
    // takes precedence over ownEngine.
    TextEngine* sharedEngine = nullptr;
    std::unique_ptr<TextEngine> ownEngine;
    bool engineFailed = false;
    // Goes up when an engine is opened, replaced or dropped, or gains a font file, so that text
    // laid out with the earlier state can be recognised as stale.
    uint32_t engineGeneration = 1;
    std::string fontsFolder;
    UiSystem::FontFetcher fontFetcher;
    std::size_t cacheCapacity = 4096;
    std::vector<PageTexture> pages;
    bool drawing = false;
};

State& S() {
    static State state;
    return state;
}

// Rounds outwards so that partly covered pixels stay visible: a span from 10.4 to 15.6 becomes 10
// to 16, width 6.
ClipRect ToClip(const Rect& r) {
    int x0 = static_cast<int>(std::floor(r.xMin())), y0 = static_cast<int>(std::floor(r.yMin()));
    int x1 = static_cast<int>(std::ceil(r.xMax())), y1 = static_cast<int>(std::ceil(r.yMax()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Visit(RectTransform& rt, Walk walk, bool draw);

void VisitChildren(RectTransform& rt, const Walk& walk, bool draw) {
    const auto& parts = rt.parts();
    // The group must place the children before the loop below computes their rectangles from that
    // placement.
    if (LayoutGroup* group = parts.layout.Get(); group && group->enabled) group->Arrange(rt);
    for (Transform* child : rt.transform().children()) {
        GameObject& object = child->gameObject();
        if (!object.activeInHierarchy() || object.IsDestroying()) continue;
        RectTransform* crt = RectTransform::Of(object);
        if (!crt) continue;
        crt->SetCanvasScale(walk.scale);
        if (ContentSizeFitter* fitter = crt->parts().fitter.Get()) {
            crt->Calculate(rt.rect());  // the current rectangle: the axis not fitted, a grid's width
            // A negative preferred size means there is none, and that axis keeps its current size.
            // The fitted size is only stored here; the Calculate further down turns it into the
            // final rectangle.
            Vector2 preferred = LayoutGroup::PreferredSizeOf(*crt);
            Vector2 size = crt->size();
            if (fitter->horizontalFit == ContentSizeFitter::Fit::PreferredSize && preferred.x >= 0)
                size.x = preferred.x;
            if (fitter->verticalFit == ContentSizeFitter::Fit::PreferredSize && preferred.y >= 0) size.y = preferred.y;
            crt->SetSize(size);
        }
        if (crt->fillsScreen) {
            // The screen's corners in the parent's space; the column's clip does not hold here.
            Vector2 lo, hi;
            if (rt.ScreenToLocal({walk.screen.xMin(), walk.screen.yMin()}, lo) &&
                rt.ScreenToLocal({walk.screen.xMax(), walk.screen.yMax()}, hi)) {
                // The mapped corners are ordered again, since a flipped parent can swap them. If
                // either corner cannot be mapped, the child is laid out normally below.
                crt->Calculate(Rect::MinMax(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x),
                                            std::max(lo.y, hi.y)));
                Walk wide = walk;
                wide.clipped = false;
                Visit(*crt, wide, draw);
                continue;
            }
        }
        crt->Calculate(rt.rect());
        Visit(*crt, walk, draw);
    }
}

// The order here sets what applies to whom. The group comes first, so it affects the element
// itself; the graphic is emitted before the children, so they cover it; the mask comes after the
// graphic, so it clips only descendants.
void Visit(RectTransform& rt, Walk walk, bool draw) {
    const auto& parts = rt.parts();
    if (const CanvasGroup* group = parts.group.Get()) {
        // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. The two flags can only be switched
        // off on the way down, not back on.
        walk.alpha *= group->alpha();
        walk.interactable = walk.interactable && group->interactable;
        walk.blocks = walk.blocks && group->blocksRaycasts;
    }
    rt.SetInherited(walk.alpha, walk.interactable, walk.blocks, walk.scale);
    State& s = S();
    if (Graphic* graphic = parts.graphic.Get(); graphic && graphic->isActiveAndEnabled()) {
        if (draw && walk.alpha > 0) {
            bool visible = true;
            if (walk.clipped) {
                // The size test is needed because Overlaps also accepts a zero-sized rectangle
                // lying strictly inside another.
                visible = walk.clip.width > 0 && walk.clip.height > 0 && walk.clip.Overlaps(rt.ScreenRect());
                s.batcher.SetClip(ToClip(walk.clip));
            } else {
                s.batcher.SetClip({});
            }
            if (visible) {
                GraphicContext context{&rt.transform().localToWorldMatrix(), rt.rect(), walk.alpha, walk.scale};
                graphic->Populate(s.batcher, context);
            }
        }
        // Outside the drawing branch on purpose: a fully transparent or clipped-away graphic is
        // still listed, and Raycast applies the clip to the point.
        if (graphic->raycastTarget && walk.blocks) s.targets.push_back({graphic, walk.clip, walk.clipped});
    }
    if (const RectMask* mask = parts.mask.Get(); mask && mask->enabled) {
        const Rect own = mask->ClipOf(rt);
        // A nested mask can only narrow the area its parents left.
        walk.clip = walk.clipped ? Rect::Intersect(walk.clip, own) : own;
        walk.clipped = true;
    }
    VisitChildren(rt, walk, draw);
}

// Returns only an engine that already exists, whereas textEngine() may open one.
TextEngine* OpenEngine() {
    State& s = S();
    return s.sharedEngine ? s.sharedEngine : s.ownEngine.get();
}

// The whole font files the engine asked for in the last frame go to the fetcher, each once.
void FetchWantedFonts() {
    State& s = S();
    TextEngine* engine = OpenEngine();
    if (!engine || !s.fontFetcher) return;
    std::string file, address;
    while (engine->TakeWantedFontFile(file, address)) {
        // The callback may run long after this loop, so it keeps its own copy of the file name.
        // The generation moves only when the engine accepts the file.
        s.fontFetcher(address, [file](const std::string& path) {
            // The engine may have been replaced meanwhile; the one open now takes the file.
            TextEngine* current = OpenEngine();
            if (current && !path.empty() && current->AddFontFile(file, path)) ++S().engineGeneration;
        });
    }
}

void SortCanvases(std::vector<Handle<Canvas>>& list) {
    // Dead handles go first because the sort dereferences every entry. The strict comparison below
    // keeps canvases of equal order in their existing sequence.
    std::erase_if(list, [](const Handle<Canvas>& h) { return !h.IsValid(); });
    // Insertion sort: stable, allocation-free, and the list is short and nearly always sorted.
    for (size_t i = 1; i < list.size(); ++i)
        for (size_t j = i; j > 0 && list[j - 1]->sortOrder > list[j]->sortOrder; --j) std::swap(list[j - 1], list[j]);
}

}  // namespace

void UiSystem::Install() {
    State& s = S();
    // Every Register call comes through here, so this guard keeps the frame hooks from being added
    // twice.
    if (s.installed) return;
    s.installed = true;
    s.canvases.reserve(16);
    s.targets.reserve(512);
    // Layout runs first so that pointer events are tested against this frame's rectangles.
    World::AddHook(FramePhase::BeforeUpdate, [] {
        Layout();
        EventSystem::Process();
        FetchWantedFonts();
    });
    World::AddHook(FramePhase::Render, [] { Draw(); });
}

void UiSystem::Register(Canvas& canvas) {
    Install();
    auto& list = S().canvases;
    if (std::find(list.begin(), list.end(), Handle<Canvas>(canvas)) == list.end()) list.push_back(canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    auto& list = S().canvases;
    std::erase(list, Handle<Canvas>(canvas));
}

void UiSystem::LayoutCanvas(Canvas& canvas, bool draw) {
    RectTransform& rt = canvas.rectTransform();
    const float scale = canvas.scaleFactor();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    Transform& t = canvas.transform();
    // The root transform is owned by the system: position, scale and rotation set elsewhere are
    // overwritten at the next walk. Comparing first avoids writes when nothing changed.
    if (t.localPosition() != Vector3{w * 0.5f, h * 0.5f, 0}) t.SetLocalPosition({w * 0.5f, h * 0.5f, 0});
    if (t.localScale() != Vector3{scale, scale, 1}) t.SetLocalScale({scale, scale, 1});
    if (t.localRotation() != Quaternion::Identity()) t.SetLocalRotation(Quaternion::Identity());
    // The canvas sits at the screen's centre; its rectangle is the column (the whole screen unless
    // the screen is wider than the reference aspect), centred on the screen too.
    const Rect column = canvas.columnOnScreen();
    // Converts the column from screen pixels to canvas units around the centre. On a screen 2000
    // wide, a column at x 700 with width 600 and scale 0.5 gets x (700 - 1000) / 0.5 = -600 and
    // width 1200.
    rt.SetRootRect(
        {(column.x - w * 0.5f) / scale, (column.y - h * 0.5f) / scale, column.width / scale, column.height / scale});
    Walk walk;
    walk.scale = scale;
    walk.screen = {0, 0, w, h};
    if (column.width < w) {
        // Only the column's sides clip: a label may still reach into a notch's strip.
        walk.clipped = true;
        walk.clip = {column.x, 0, column.width, h};
    }
    Visit(rt, walk, draw);
}

void UiSystem::Layout() {
    State& s = S();
    SortCanvases(s.canvases);
    s.targets.clear();
    // Indexing stays valid if a canvas registers during the walk and the vector grows. Only
    // canvases without a parent start a walk.
    for (size_t i = 0; i < s.canvases.size(); ++i) {
        Canvas* canvas = s.canvases[i].Get();
        if (canvas && canvas->isActiveAndEnabled() && !canvas->transform().parent()) LayoutCanvas(*canvas, false);
    }
}

void UiSystem::Draw() {
    State& s = S();
    SortCanvases(s.canvases);
    s.targets.clear();
    s.batcher.Begin();
    s.drawing = true;
    for (size_t i = 0; i < s.canvases.size(); ++i) {
        Canvas* canvas = s.canvases[i].Get();
        if (canvas && canvas->isActiveAndEnabled() && !canvas->transform().parent()) LayoutCanvas(*canvas, true);
    }
    s.drawing = false;
    // Graphics can request glyphs and pages while emitting quads, so the upload waits for the
    // whole walk, yet precedes Submit so that the quads find their pixels. Without a renderer the
    // quads simply stay in the batcher.
    UploadGlyphPages();
    if (RenderSystem::IsInstalled()) s.batcher.Submit();
}

GameObject* UiSystem::Raycast(Vector2 screen) {
    State& s = S();
    // The test comes before the decrement, so the unsigned index ends cleanly at zero and an empty
    // list is skipped. State is checked again because a graphic may have been disabled since the
    // walk.
    for (size_t i = s.targets.size(); i-- > 0;) {
        const Target& t = s.targets[i];
        Graphic* g = t.graphic.Get();
        if (!g || !g->isActiveAndEnabled() || !g->raycastTarget) continue;
        if (t.clipped && !t.clip.Contains(screen)) continue;
        if (g->rectTransform().ContainsScreenPoint(screen)) return &g->gameObject();
    }
    return nullptr;
}

void UiSystem::UseTextEngine(TextEngine* engine) {
    State& s = S();
    s.sharedEngine = engine;
    // The page textures mirror the previous engine's atlas, so they cannot be kept. Passing null
    // returns to the system's own engine.
    s.pages.clear();
    ++s.engineGeneration;
}

// Read only when an engine is opened; one already open keeps its fonts.
void UiSystem::SetFontsFolder(std::string folder) { S().fontsFolder = std::move(folder); }
void UiSystem::SetFontFetcher(FontFetcher fetcher) { S().fontFetcher = std::move(fetcher); }
void UiSystem::SetTextCacheCapacity(std::size_t labels) {
    State& s = S();
    if (s.cacheCapacity == labels) return;
    s.cacheCapacity = labels;
    // An engine of the old size is opened again, with the new size, when next needed.
    if (s.ownEngine) {
        s.ownEngine.reset();
        s.pages.clear();
        ++s.engineGeneration;
    }
}

// Opens the engine on first need, so the folder and cache size should be set before any text is
// laid out.
TextEngine* UiSystem::textEngine() {
    State& s = S();
    if (s.sharedEngine) return s.sharedEngine;
    if (s.ownEngine) return s.ownEngine.get();
    if (s.engineFailed) return nullptr;
    std::string folder = s.fontsFolder;
    if (folder.empty()) {
        // SDL may return null here, hence the relative fallback; the string is the caller's to
        // free.
        char* base = SDL_GetBasePath();
        folder = std::string(base ? base : "./") + "assets/fonts";
        SDL_free(base);
    }
    auto engine = std::make_unique<TextEngine>();
    TextEngineSettings settings;
    settings.cacheCapacity = s.cacheCapacity;
    if (!engine->Init(folder, settings)) {
        Debug::LogError("[UI] no fonts in " + folder + "; labels stay empty");
        // Remembering the failure spares later calls another disk access and log line. A shared
        // engine is checked earlier and still works.
        s.engineFailed = true;
        return nullptr;
    }
    s.ownEngine = std::move(engine);
    ++s.engineGeneration;
    return s.ownEngine.get();
}

uint32_t UiSystem::textEngineGeneration() { return S().engineGeneration; }

const Texture* UiSystem::GlyphPageTexture(int page) {
    State& s = S();
    TextEngine* engine = textEngine();
    if (!engine || page < 0 || page >= engine->PageCount()) return nullptr;
    if (static_cast<int>(s.pages.size()) <= page) s.pages.resize(page + 1);
    PageTexture& p = s.pages[page];
    if (!p.texture) {
        const AtlasPage& atlas = engine->Page(page);
        // Only storage is created here; UploadGlyphPages fills it. The returned pointer belongs to
        // the page list and lasts until that is cleared.
        p.texture = Texture::FromPixels(atlas.width, atlas.height, TextureFormat::R8, nullptr);
        p.texture->SetFilter(true);
        p.uploaded = false;
    }
    return p.texture.get();
}

void UiSystem::UploadGlyphPages() {
    State& s = S();
    TextEngine* engine = s.sharedEngine ? s.sharedEngine : s.ownEngine.get();
    if (!engine) return;
    for (int i = 0; i < static_cast<int>(s.pages.size()) && i < engine->PageCount(); ++i) {
        PageTexture& p = s.pages[i];
        // A page without a texture keeps its dirty state, as nothing has been uploaded; its first
        // upload sends everything anyway.
        if (!p.texture) continue;
        const AtlasPage& atlas = engine->Page(i);
        if (!p.uploaded) {
            p.texture->UpdateRegion(0, 0, atlas.width, atlas.height, atlas.pixels.data());
            p.uploaded = true;
        } else if (atlas.dirty && !atlas.dirtyRect.Empty()) {
            // Whole rows of the page are contiguous, so they go up without a copy (and without a
            // scratch buffer that would grow in the frame of a resize).
            const DirtyRect& d = atlas.dirtyRect;
            // One byte per pixel: in a page 1024 wide, dirty rows 10 up to 14 send 4 rows starting
            // at byte 10240.
            p.texture->UpdateRegion(0, d.y0, atlas.width, d.y1 - d.y0,
                                    atlas.pixels.data() + static_cast<size_t>(d.y0) * atlas.width);
        }
        engine->ClearPageDirty(i);
    }
}

const UiBatcher& UiSystem::batcher() { return S().batcher; }
int UiSystem::canvasCount() { return static_cast<int>(S().canvases.size()); }
const std::vector<Handle<Canvas>>& UiSystem::canvases() { return S().canvases; }

// Text engines, their settings and the installed flag survive; Begin empties the batcher of old
// quads.
void UiSystem::Reset() {
    State& s = S();
    s.canvases.clear();
    s.targets.clear();
    s.batcher.Begin();
    s.pages.clear();
    s.fontFetcher = nullptr;
    EventSystem::Reset();
}

}  // namespace Engine
