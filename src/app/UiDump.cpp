/*
 * Turns the live UI tree into a flat list of elements and writes that list as JSON. CollectUi lays
 * the UI out, sorts the root canvases by sortOrder and sends one Collector through them depth
 * first, so whatever was recorded earlier counts as lying behind what comes later. The Collector's
 * element and painted lists span all canvases, while a Walk copied at every level carries what a
 * subtree inherits: its clip, its popup and the nearest clickable element. UiDumpJson works from
 * the finished list alone and adds the time, the screen size and the safe area. Rectangles leave
 * in a 1080 by 1920 layout with its origin at the top left, whereas drawing and clipping use
 * screen pixels counted from the bottom.
 */
#include "app/UiDump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "frontend/popups/Popup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Texture.h"
#include "platform/storage/Files.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

namespace Beatbound {

namespace {

constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;
constexpr float kFadedOut = 0.01f;  // alpha at or below which nothing shows

// Kinds by the first component that names one, most specific first.
struct KindRule {
    // The first rule that matches wins, so an input field that also carries an image is reported
    // as "input".
    const char* kind;
    std::function<bool(const Engine::GameObject&)> has;
};

// Tests for presence only: a disabled component still names the kind, unlike in Scrolls.
template <class T>
bool Has(const Engine::GameObject& o) {
    return o.GetComponent<T>() != nullptr;
}

// A scroll view that is switched off (a page or a popup with room for all of it) is not one.
bool Scrolls(const Engine::GameObject& o) {
    const auto* scroll = o.GetComponent<Engine::ScrollRect>();
    return scroll && scroll->enabled();
}

const std::vector<KindRule>& KindRules() {
    static const std::vector<KindRule> rules = {
        {"input", Has<Engine::InputField>}, {"toggle", Has<Engine::Toggle>}, {"slider", Has<Engine::Slider>},
        {"button", Has<Engine::Button>},    {"scroll view", Scrolls},        {"text", Has<Engine::Text>},
        {"image", Has<Engine::Image>},
    };
    return rules;
}

// A drawn graphic, kept to find what later elements are drawn over.
struct Painted {
    // Raw pointers into the scene, not owned: they are followed only while the Collector walks the
    // tree. The clip is in screen pixels and means something only when clipped is set.
    const Engine::Graphic* graphic;
    const Engine::RectTransform* rt;
    bool clipped;
    Engine::Rect clip;
};

// Texture pixel (bottom-up) that one axis of a point in an image maps to: stretched, or 9-sliced
// with the borders kept at borderScale canvas units per pixel.
float SpriteAxis(float offset, float length, float pixelStart, float pixelLength, float borderLow, float borderHigh,
                 float borderScale, bool sliced) {
    // Stretched, 50 of 200 units over 64 pixels lands 16 pixels in. A zero length takes the middle
    // rather than dividing by zero.
    if (!sliced || length <= 0) return pixelStart + pixelLength * (length > 0 ? offset / length : 0.5f);
    const float low = borderLow * borderScale, high = borderHigh * borderScale;
    // With a border of 10 pixels at scale 2 the low band is 20 units long, and offset 6 is pixel
    // 3. A scale of 0 makes both bands empty, so offsets from 0 to length never reach these
    // divisions.
    if (offset < low) return pixelStart + offset / borderScale;
    if (offset > length - high) return pixelStart + pixelLength - (length - offset) / borderScale;
    // The floor keeps the division finite when the borders use up the whole length. With 200
    // units, 64 pixels and borders of 10 at scale 2, the middle is 160 units for 44 pixels, and
    // offset 100 gives 10 + 80 / 160 * 44 = 32.
    const float middle = std::max(1e-3f, length - low - high);
    return pixelStart + borderLow + (offset - low) / middle * std::max(0.0f, pixelLength - borderLow - borderHigh);
}

// The colour a graphic puts at a screen point (its sprite's texel times its colour), alpha 0 where
// it does not cover the point.
Engine::Color ColourAt(const Painted& p, Engine::Vector2 screen) {
    if (p.clipped && !p.clip.Contains(screen)) return Engine::Color::Clear();
    Engine::Vector2 local;
    if (!p.rt->ScreenToLocal(screen, local)) return Engine::Color::Clear();
    const Engine::Rect& r = p.rt->rect();
    if (!r.Contains(local)) return Engine::Color::Clear();
    Engine::Color c = p.graphic->color() * p.graphic->tint();
    c.a *= p.rt->inheritedAlpha();
    const auto* image = dynamic_cast<const Engine::Image*>(p.graphic);
    const Engine::Texture* texture = image ? image->sprite.texture.get() : nullptr;
    // Graphics without a sprite texture, and textures in another format or without pixels in
    // memory, count as a flat area of the graphic's own colour.
    if (!texture || texture->format() != Engine::TextureFormat::RGBA8 || texture->pixels().empty()) return c;
    const Engine::UiSprite& sprite = image->sprite;
    Engine::Rect px = sprite.pixels;
    // An empty pixel rectangle stands for the whole texture.
    if (px.width <= 0 || px.height <= 0)
        px = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    const bool sliced = image->type == Engine::Image::Type::Sliced && sprite.hasBorder();
    const float tx = SpriteAxis(local.x - r.x, r.width, px.x, px.width, sprite.border.x, sprite.border.z,
                                image->borderScale, sliced);
    const float ty = SpriteAxis(local.y - r.y, r.height, px.y, px.height, sprite.border.y, sprite.border.w,
                                image->borderScale, sliced);
    // A point on the far edge maps one past the last texel: in a texture 64 wide, 64 becomes 63.
    const int x = std::clamp(static_cast<int>(tx), 0, texture->width() - 1),
              y = std::clamp(static_cast<int>(ty), 0, texture->height() - 1);
    // Four bytes per texel, row after row; the index is worked out in size_t so that the product
    // cannot overflow an int.
    const uint8_t* texel =
        &texture
             ->pixels()[(static_cast<size_t>(y) * static_cast<size_t>(texture->width()) + static_cast<size_t>(x)) * 4];
    return c * Engine::Color(texel[0] / 255.0f, texel[1] / 255.0f, texel[2] / 255.0f, texel[3] / 255.0f);
}

// Passed by value down the tree, so what an element changes reaches its descendants but not its
// siblings.
struct Walk {
    std::string path;
    bool clipped = false;
    Engine::Rect clip{};
    std::string popup;
    int takerDepth = -1;  // index in the element list of the nearest control above, -1 none
};

// Blends colours whose channels are not premultiplied by alpha, hence the division by the
// resulting alpha. Half-transparent white over opaque black gives alpha 1 and channels of 0.5; two
// clear colours return early, before a division by zero.
Engine::Color Over(Engine::Color below, Engine::Color top) {
    const float a = top.a + below.a * (1 - top.a);
    if (a <= 0) return Engine::Color::Clear();
    auto mix = [&](float t, float b) { return (t * top.a + b * below.a * (1 - top.a)) / a; };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), a};
}

// The same colour ColourAt starts from, without the sprite's texel, so a transparent sprite does
// not lower this alpha.
Engine::Color GraphicColor(const Engine::Graphic& g, const Engine::RectTransform& rt) {
    Engine::Color c = g.color() * g.tint();
    c.a *= rt.inheritedAlpha();
    return c;
}

// Dialogs derive from Popup; the two small menu questions fade on their own and are named "Popup…".
bool IsPopup(const Engine::GameObject& o) { return o.GetComponent<Tonvale::Popup>() || o.name.starts_with("Popup"); }

// Narrower than TakesPointer: an object that handles only presses or drags does not count, so it
// does not collect the labels below it.
bool Clickable(const Engine::GameObject& o) {
    for (const auto& c : o.components())
        if (c->IsBehaviour() && static_cast<const Engine::Behaviour*>(c.get())->isActiveAndEnabled() &&
            dynamic_cast<const Engine::IPointerClickHandler*>(c.get()))
            return true;
    return false;
}

// Only icon-font glyphs (the Private Use Area, U+E000 to U+F8FF: three-byte UTF-8 from EE 80 80 to EF A3 BF).
bool IsIconText(std::string_view text) {
    if (text.empty()) return false;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Must come before the read of text[i + 1]; a text whose remaining bytes are too few for a
        // glyph ends here.
        if (i + 3 > text.size()) return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        const bool pua = lead == 0xEE || (lead == 0xEF && second <= 0xA3);
        if (!pua) return false;
        i += 3;
    }
    return true;
}

// One instance has to serve all canvases of a dump, since takerDepth is an index into its list and
// painted_ must still hold the canvases below.
class Collector {
public:
    std::vector<UiElement> elements;

    void Canvas(Engine::Canvas& canvas) {
        Walk walk;
        // A wide screen shows the canvas in its portrait column only.
        const Engine::Rect column = canvas.columnOnScreen();
        // Only the sides are cut: the clip keeps the column's x and width but runs the full height
        // of the screen.
        if (column.width < static_cast<float>(Engine::Screen::width())) {
            walk.clipped = true;
            walk.clip = {column.x, 0, column.width, static_cast<float>(Engine::Screen::height())};
        }
        Visit(canvas.gameObject(), RootPath(canvas.gameObject()), walk);
    }

private:
    // Back to front, in the order visited; Visit blends it in that order to find the colour behind
    // an element.
    std::vector<Painted> painted_;

    // Adds an index only where siblings share the name: three children called "Row" become
    // "Row[0]" to "Row[2]", a single one stays "Row". Inactive siblings are counted too, so hiding
    // one does not renumber the others.
    static std::string SiblingName(const Engine::GameObject& object) {
        const Engine::Transform* parent = object.transform().parent();
        if (!parent) return object.name;
        int same = 0, index = 0;
        for (const Engine::Transform* child : parent->children()) {
            if (child->gameObject().name != object.name) continue;
            if (&child->gameObject() == &object) index = same;
            ++same;
        }
        return same > 1 ? object.name + "[" + std::to_string(index) + "]" : object.name;
    }

    static std::string RootPath(const Engine::GameObject& object) {
        std::string path = SiblingName(object);
        for (const Engine::Transform* t = object.transform().parent(); t; t = t->parent())
            path.insert(0, SiblingName(t->gameObject()) + "/");
        return path;
    }

    // The order of the steps matters: the colour behind is taken before the element's own graphic
    // joins painted_, and the element is stored before its children so that they can refer to it
    // by index.
    void Visit(Engine::GameObject& object, const std::string& path, Walk walk) {
        Engine::RectTransform* rt = Engine::RectTransform::Of(object);
        // An object without a RectTransform ends the walk here, along with everything below it.
        if (!rt) return;
        // A popup inside another replaces the outer name for its own subtree.
        if (IsPopup(object)) walk.popup = object.name;
        // Drops the inherited clip, be it the portrait column or a mask, for this element and its
        // descendants.
        if (rt->fillsScreen) walk.clipped = false;

        UiElement e;
        e.path = path;
        e.object = object.handle();
        e.popup = walk.popup;
        e.kind = "rect";
        for (const KindRule& rule : KindRules())
            if (rule.has(object)) {
                e.kind = rule.kind;
                break;
            }
        const Engine::Rect screen = rt->ScreenRect();
        e.centre = screen.center();
        // Screen y grows upwards, so the top edge is yMax. On a 540 by 960 screen, pixels (0, 0)
        // to (270, 480) become x 0, y 960, w 540, h 960.
        const Engine::Vector2 topLeft = ScreenToReference({screen.xMin(), screen.yMax()});
        const Engine::Vector2 bottomRight = ScreenToReference({screen.xMax(), screen.yMin()});
        e.x = topLeft.x;
        e.y = topLeft.y;
        e.w = bottomRight.x - topLeft.x;
        e.h = bottomRight.y - topLeft.y;
        if (walk.clipped) {
            const Engine::Rect shown = Engine::Rect::Intersect(walk.clip, screen);
            const Engine::Vector2 from = ScreenToReference({shown.xMin(), shown.yMax()});
            const Engine::Vector2 to = ScreenToReference({shown.xMax(), shown.yMin()});
            e.clipped = true;
            e.shownX = from.x;
            e.shownY = from.y;
            e.shownW = to.x - from.x;
            e.shownH = to.y - from.y;
        }

        const Engine::Rect onScreen{0, 0, static_cast<float>(Engine::Screen::width()),
                                    static_cast<float>(Engine::Screen::height())};
        Engine::Graphic* graphic = object.GetComponent<Engine::Graphic>();
        const bool control = TakesPointer(object);
        bool drawn = rt->inheritedAlpha() > kFadedOut && screen.width > 0 && screen.height > 0;
        // A bare image or label that is fully transparent shows nothing; a control may be a clear hit area.
        if (graphic && !control && (!graphic->isActiveAndEnabled() || GraphicColor(*graphic, *rt).a <= kFadedOut))
            drawn = false;
        // Any overlap with the screen and the clip is enough to be visible. A row scrolled out of
        // its mask is drawn but not shown and so counts as outside; a faded one is neither visible
        // nor outside.
        const bool shows = drawn && onScreen.Overlaps(screen) && (!walk.clipped || walk.clip.Overlaps(screen));
        e.visible = shows;
        e.outside = drawn && !shows;

        if (control) {
            const auto* selectable = object.GetComponent<Engine::Selectable>();
            // A control without a Selectable is judged by its place in the hierarchy and by
            // whether it blocks raycasts.
            e.interactable = rt->interactableInHierarchy() && rt->blocksRaycasts() &&
                             (!selectable || selectable->IsInteractable());
        }

        e.behind = Engine::Color::Clear();
        // Samples the single point at the centre, going through all that has been painted so far;
        // where nothing covers it, the colour stays clear.
        for (const Painted& p : painted_) e.behind = Over(e.behind, ColourAt(p, e.centre));

        if (auto* text = dynamic_cast<Engine::Text*>(graphic)) {
            e.hasText = true;
            e.text = text->text();
            DescribeText(e, *text, *rt);
        }
        // The text comes from the field itself, while its label supplies only size, colour and
        // missing glyphs. Text and placeholder both go into labels when not empty.
        if (auto* field = object.GetComponent<Engine::InputField>()) {
            e.hasText = true;
            e.text = field->text();
            if (auto* label = field->textComponent.Get())
                DescribeText(e, *label, *Engine::RectTransform::Of(label->gameObject()));
            if (auto* placeholder = dynamic_cast<Engine::Text*>(field->placeholder.Get()))
                e.placeholder = placeholder->text();
            if (!e.text.empty()) e.labels.push_back(e.text);
            if (!e.placeholder.empty()) e.labels.push_back(e.placeholder);
        }

        // Labels cover little of their rectangle: what lies behind a text is never another text.
        if (graphic && e.kind != "text" && graphic->isActiveAndEnabled() && shows)
            painted_.push_back({graphic, rt, walk.clipped, walk.clip});

        // The slot this element will take at the push_back below; nothing may be added to the list
        // in between.
        const int index = static_cast<int>(elements.size());
        // A label shows on the nearest control above it: its text is the control's text.
        if (e.kind == "text" && walk.takerDepth >= 0 && shows && !e.text.empty()) {
            // This reference is used up before the push_back, which may move the list's storage;
            // that is also why the walk keeps an index and not a pointer.
            UiElement& taker = elements[static_cast<size_t>(walk.takerDepth)];
            // Collects all shown labels, even when the control's text is already set. An icon
            // followed by "Play" leaves both in labels and "Play" as the text.
            taker.labels.push_back(e.text);
            // The control's text is its first worded label; an icon only when it has nothing else.
            if (!taker.hasText || (IsIconText(taker.text) && !IsIconText(e.text))) {
                taker.hasText = true;
                taker.text = e.text;
                taker.textSize = e.textSize;
                taker.textColor = e.textColor;
            }
        }
        // Set after the label step above, so a clickable text does not become its own label.
        if (Clickable(object) && e.kind != "input") walk.takerDepth = index;
        // Also keeps the field's label and placeholder from being handed to a clickable element
        // further up.
        if (e.kind == "input") walk.takerDepth = -1;  // its own label and placeholder are described above
        elements.push_back(std::move(e));

        // Applied after the element is recorded, because the mask limits the children and not the
        // element itself. Nested masks narrow each other.
        if (const auto* mask = object.GetComponent<Engine::RectMask>(); mask && mask->enabled) {
            const Engine::Rect own = mask->ClipOf(*rt);
            walk.clip = walk.clipped ? Engine::Rect::Intersect(walk.clip, own) : own;
            walk.clipped = true;
        }
        for (Engine::Transform* child : object.transform().children()) {
            Engine::GameObject& c = child->gameObject();
            if (!c.activeInHierarchy() || c.IsDestroying()) continue;
            Visit(c, path + "/" + SiblingName(c), walk);
        }
    }

    static void DescribeText(UiElement& e, const Engine::Text& text, const Engine::RectTransform& rt) {
        // The size the text was really laid out at wins; before there is one, the nominal size
        // times the canvas scale stands in.
        const float pixels = text.laidFontSize() > 0 ? static_cast<float>(text.laidFontSize())
                                                     : static_cast<float>(text.fontSize) * rt.canvasScale();
        // Canvas units of the reference layout as the expand rule scales it to this screen, so a
        // size reads the same at every shape.
        const float scale = std::min(static_cast<float>(std::max(1, Engine::Screen::width())) / kReferenceWidth,
                                     static_cast<float>(std::max(1, Engine::Screen::height())) / kReferenceHeight);
        // On a 540 by 1920 screen the scale is min(0.5, 1) = 0.5, so 20 pixels read as 40.
        // ScreenToReference differs: it scales each axis on its own.
        e.textSize = std::round(pixels / scale * 10) / 10;
        e.textColor = GraphicColor(text, rt);
        e.missingGlyphs = text.missingGlyphs();
    }
};

std::string Hex(Engine::Color c) {
    // Clamps before scaling so that a channel always fits two digits: 0.5 gives 127.5, rounded to
    // 128, written as 80.
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char text[16];
    std::snprintf(text, sizeof(text), "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

float Round1(float v) { return std::round(v * 10) / 10; }

}  // namespace

// Accepts clicks, presses and drags from active, enabled behaviours. It does not ask whether the
// control is interactable, so a greyed-out button still counts; Visit works that out separately.
bool TakesPointer(const Engine::GameObject& o) {
    for (const auto& c : o.components()) {
        if (!c->IsBehaviour()) continue;
        const auto* b = static_cast<const Engine::Behaviour*>(c.get());
        if (!b->isActiveAndEnabled()) continue;
        if (dynamic_cast<const Engine::IPointerClickHandler*>(b) ||
            dynamic_cast<const Engine::IPointerDownHandler*>(b) || dynamic_cast<const Engine::IDragHandler*>(b))
            return true;
    }
    return false;
}

// The inverse of ScreenToReference: on a 540 by 960 screen (270, 480) becomes (135, 720), counted
// from the bottom.
Engine::Vector2 ReferenceToScreen(float x, float y) {
    const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    return {x * w / kReferenceWidth, h - y * h / kReferenceHeight};
}

Engine::Vector2 ScreenToReference(Engine::Vector2 screen) {
    // At least 1, so a screen that has no size yet does not divide by zero.
    const float w = static_cast<float>(std::max(1, Engine::Screen::width()));
    const float h = static_cast<float>(std::max(1, Engine::Screen::height()));
    return {screen.x * kReferenceWidth / w, (h - screen.y) * kReferenceHeight / h};
}

// Matches whole trailing names only: "Popup/OkButton" is matched by "OkButton" but not by
// "Button". An empty path matches nothing.
bool PathMatches(std::string_view elementPath, std::string_view path) {
    if (path.empty() || path.size() > elementPath.size() || !elementPath.ends_with(path)) return false;
    // Equal sizes are accepted first, so the index of the character before the match cannot fall
    // below zero.
    return path.size() == elementPath.size() || path.front() == '/' ||
           elementPath[elementPath.size() - path.size() - 1] == '/';
}

std::vector<UiElement> CollectUi() {
    // Has to come first, so that the rectangles and text sizes read below belong to the current
    // state.
    Engine::UiSystem::Layout();
    std::vector<Engine::Canvas*> roots;
    // Handles whose canvas is gone are skipped, as are inactive canvases. One that has a parent is
    // not a root; the walk from its topmost ancestor reaches it instead.
    for (const auto& handle : Engine::UiSystem::canvases())
        if (Engine::Canvas* c = handle.Get(); c && c->isActiveAndEnabled() && !c->transform().parent())
            roots.push_back(c);
    // Lower sortOrder first, so later canvases count as drawn on top; the stable sort keeps the
    // listed order among equals.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Engine::Canvas* a, const Engine::Canvas* b) { return a->sortOrder < b->sortOrder; });
    Collector collector;
    for (Engine::Canvas* canvas : roots) collector.Canvas(*canvas);
    // The explicit move is needed because a member of a local object would otherwise be copied on
    // return.
    return std::move(collector.elements);
}

namespace {
// The safe area in reference coordinates (origin top left), as the elements' rects are.
nlohmann::json SafeAreaJson() {
    const Engine::Rect safe = Engine::Screen::safeArea();
    const Engine::Vector2 topLeft = ScreenToReference({safe.x, safe.y + safe.height});
    const Engine::Vector2 bottomRight = ScreenToReference({safe.x + safe.width, safe.y});
    return {{"x", Round1(topLeft.x)},
            {"y", Round1(topLeft.y)},
            {"w", Round1(bottomRight.x - topLeft.x)},
            {"h", Round1(bottomRight.y - topLeft.y)}};
}
}  // namespace

std::string UiDumpJson(const std::vector<UiElement>& elements) {
    using nlohmann::json;
    json list = json::array();
    for (const UiElement& e : elements) {
        json item = {{"path", e.path},
                     {"kind", e.kind},
                     {"rect", {{"x", Round1(e.x)}, {"y", Round1(e.y)}, {"w", Round1(e.w)}, {"h", Round1(e.h)}}},
                     {"visible", e.visible},
                     {"interactable", e.interactable}};
        // Keys from here on appear only when they apply, apart from "behind", so a reader must
        // treat a missing one as false or empty.
        if (e.outside) item["outside"] = true;
        if (e.clipped)
            item["shown"] = {
                {"x", Round1(e.shownX)}, {"y", Round1(e.shownY)}, {"w", Round1(e.shownW)}, {"h", Round1(e.shownH)}};
        if (e.hasText) {
            item["text"] = e.text;
            if (e.kind == "input") item["placeholder"] = e.placeholder;
            item["textSize"] = e.textSize;
            item["textColor"] = Hex(e.textColor);
            if (e.missingGlyphs > 0) item["missingGlyphs"] = e.missingGlyphs;
        }
        item["behind"] = Hex(e.behind);
        if (!e.popup.empty()) item["popup"] = e.popup;
        list.push_back(std::move(item));
    }
    // Screen width and height are in pixels, but the safe area beside them is in reference
    // coordinates like the elements.
    json dump = {
        {"time", Engine::Time::unscaledTime()},
        {"reference", {{"width", kReferenceWidth}, {"height", kReferenceHeight}}},
        {"screen",
         {{"width", Engine::Screen::width()}, {"height", Engine::Screen::height()}, {"safeArea", SafeAreaJson()}}},
        {"elements", std::move(list)}};
    // Text may hold invalid UTF-8; the replace handler puts a replacement character there, where
    // the default would throw and lose the dump.
    return dump.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// Collects afresh on each call; a failed write is logged and returned as false.
bool WriteUiDump(const std::string& path) {
    if (!Engine::Files::WriteText(path, UiDumpJson(CollectUi()))) {
        Engine::Debug::LogError("Cannot write the UI dump to " + path);
        return false;
    }
    return true;
}

}  // namespace Beatbound
