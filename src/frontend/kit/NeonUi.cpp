/*
 * Builds the menu's UI elements from a few layers of helpers. Box and Fill create a placed object,
 * and Panel, Glow, NeonEdge, Label, Icon and CoinImage add one graphic to a rect they are given.
 * MakeButton, Localised and MakeScreen combine these. Language is read from Localization when a
 * label is made, and the coin's sprite is shared through one static. The returned references point
 * to components of the new objects, so they last only as long as those objects do.
 */
#include "frontend/kit/NeonUi.h"

#include <algorithm>
#include <string_view>

#include "frontend/kit/FixTopIphoneX.h"

#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/text/TextLanguage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"
#include "player/AutoTranslate.h"
#include "player/Localization.h"

namespace Tonvale::NeonUi {

Engine::Canvas& MakeCanvas(std::string name, int sortOrder) {
    Engine::GameObject& object = Engine::GameObject::Create(std::move(name));
    Engine::Canvas& canvas = object.AddComponent<Engine::Canvas>();
    canvas.sortOrder = sortOrder;
    return canvas;
}

// The pivot is set before the offset because the anchored position is measured to the pivot. With
// at {0, 0.5}, a width of 110 and an offset of 85, the box reaches from 30 to 140 from the
// parent's left edge.
Engine::RectTransform& Box(std::string name, Engine::Transform& parent, Engine::Vector2 at, Engine::Vector2 size,
                           Engine::Vector2 offset) {
    Engine::GameObject& object = Engine::GameObject::Create(std::move(name), &parent);
    Engine::RectTransform& rect = object.AddComponent<Engine::RectTransform>();
    rect.Place(at, size);
    // Offsets in the builders name the box's centre.
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(offset);
    return rect;
}

Engine::RectTransform& Fill(std::string name, Engine::Transform& parent, float left, float bottom, float right,
                            float top) {
    Engine::GameObject& object = Engine::GameObject::Create(std::move(name), &parent);
    Engine::RectTransform& rect = object.AddComponent<Engine::RectTransform>();
    rect.Stretch(left, bottom, right, top);
    return rect;
}

Engine::Image& Panel(Engine::RectTransform& rect, Engine::Color color, int radius) {
    Engine::Image& image = rect.gameObject().AddComponent<Engine::Image>();
    if (radius > 0) {
        image.sprite = Engine::UiShapes::RoundedRect(radius);
        // Sliced drawing stretches the middle of the sprite and keeps the corners at their radius,
        // so one sprite fits panels of different sizes.
        image.type = Engine::Image::Type::Sliced;
    }
    image.SetColor(color);
    return image;
}

Engine::Image& Glow(Engine::RectTransform& rect, Engine::Color color, int radius) {
    Engine::Image& image = rect.gameObject().AddComponent<Engine::Image>();
    image.sprite = Engine::UiShapes::Glow(radius, 24);
    image.type = Engine::Image::Type::Sliced;
    // The glow is decoration, so taps pass through to what lies beneath it.
    image.raycastTarget = false;
    image.SetColor(color);
    return image;
}

Engine::Image& NeonEdge(Engine::RectTransform& rect, Engine::Color color, int radius, int width) {
    Engine::Image& line = rect.gameObject().AddComponent<Engine::Image>();
    // A radius of 0 falls back to 4, so the outline of a square panel still has slightly rounded
    // corners.
    line.sprite = Engine::UiShapes::RoundedOutline(radius > 0 ? radius : 4, width);
    line.type = Engine::Image::Type::Sliced;
    line.raycastTarget = false;
    line.SetColor(color);
    return line;
}

Engine::GameObject& MakeScreen(std::string canvasName, std::string rootName) {
    Engine::Canvas& canvas = MakeCanvas(std::move(canvasName), 0);
    // The backdrop hangs on the canvas and not on the safe area, so the gradient also covers the
    // strips the safe area leaves out. It is made first and so lies behind the rest.
    Engine::RectTransform& back = Fill("Backdrop", canvas.transform());
    back.fillsScreen = true;
    Engine::Image& gradient = back.gameObject().AddComponent<Engine::Image>();
    gradient.sprite = Engine::UiShapes::VerticalGradient(kBackdropBottom, kBackdropTop);
    gradient.raycastTarget = false;
    Engine::RectTransform& safe = Fill("Safe Area", canvas.transform());
    // The component moves the anchors of this same rect. Its insets are 0, so the panel matches
    // the safe area, and the root stretched over it follows.
    safe.gameObject().AddComponent<FixTopIphoneX>().panel = &safe;
    Engine::GameObject& root = Engine::GameObject::Create(std::move(rootName), &safe.transform());
    Engine::RectTransform::Ensure(root).Stretch();
    return root;
}

// Compares the full language name; every other name counts as left to right.
bool IsRightToLeft() { return Localization::CurrentLanguage() == "Persian"; }

// Copies the language of this moment, so a text that outlives a language change needs another
// call.
void ApplyLanguage(Engine::Text& text) {
    text.language = std::string(Engine::LanguageTag(Localization::CurrentLanguage()));
}

Engine::Text& Label(Engine::RectTransform& rect, std::string_view value, int size, Engine::Color color, bool centred) {
    Engine::Text& text = rect.gameObject().AddComponent<Engine::Text>();
    text.fontSize = size;
    text.bestFit = true;
    text.maxSize = size;
    // Best fit never goes below 11 points at the reference scale (22 canvas units on the 540-point
    // window): a longer text ends in an ellipsis instead of shrinking out of reach.
    text.minSize = std::max(size / 2, kMinTextSize);
    // For size 54 the lower limit is 27; for size 36 the half would be 18, so it is raised to 22.
    text.wrap = false;
    text.overflow = Engine::TextOverflow::Ellipsis;
    text.alignment = centred ? Engine::HorizontalAlignment::Center : Engine::HorizontalAlignment::Start;
    text.SetColor(color);
    ApplyLanguage(text);
    text.SetText(value);
    return text;
}

Engine::Text& Localised(Engine::RectTransform& rect, int row, int size, Engine::Color color, bool centred) {
    Engine::Text& text = Label(rect, Localization::Text(row), size, color, centred);
    // The key is the row number as text, so row 91 becomes "91". Label has already set the text,
    // which makes it readable from the start.
    rect.gameObject().AddComponent<AutoTranslate>().key = std::to_string(row);
    return text;
}

Engine::Text& Icon(Engine::RectTransform& rect, const char* glyph, int size, Engine::Color color) {
    Engine::Text& text = rect.gameObject().AddComponent<Engine::Text>();
    text.fontSize = size;
    text.wrap = false;
    text.alignment = Engine::HorizontalAlignment::Center;
    text.SetColor(color);
    // Compares the characters, not the pointers, so any string reading "coin" works. glyph must
    // not be null.
    if (std::string_view(glyph) == kIconCoin) {
        // An icon of size 48 gets a coin 56 units square. The colour passed in goes to the empty
        // label only and does not tint the coin.
        const float side = static_cast<float>(size) + 8;  // a disc reads smaller than a glyph of its size
        CoinImage(Box("Coin", rect.transform(), {0.5f, 0.5f}, {side, side}));
        return text;
    }
    text.SetText(glyph);
    return text;
}

namespace {
constexpr std::string_view kCoinPicture = "art/ui/coin.png";

struct Coin {
    Engine::UiSprite sprite;
    bool picture = false;  // false: the gold disc that stands in while the picture cannot be read
};

// Once the picture is loaded, later calls return at once. After a failed load each call tries the
// file again, while the disc is made only the first time. The reference stays valid, but what it
// holds can change from disc to picture.
const Coin& LoadedCoin() {
    static Coin coin;
    if (coin.picture) return coin;
    if (auto texture = Engine::Texture::LoadPng(kCoinPicture)) {
        coin.sprite = Engine::UiSprite::FromTexture(std::move(texture));
        coin.picture = true;
    } else if (!coin.sprite.texture) {
        coin.sprite = Engine::UiShapes::Disc(128);
    }
    return coin;
}
}  // namespace

const Engine::UiSprite& CoinSprite() { return LoadedCoin().sprite; }

Engine::Image& CoinImage(Engine::RectTransform& rect) {
    Engine::Image& image = rect.gameObject().AddComponent<Engine::Image>();
    const Coin& coin = LoadedCoin();
    image.sprite = coin.sprite;
    image.preserveAspect = true;
    image.raycastTarget = false;
    image.SetColor(coin.picture ? Engine::Color::White() : kGold);
    return image;
}

Engine::Button& MakeButton(Engine::RectTransform& rect, Engine::Color fill, Engine::Color outline, int radius) {
    Engine::Image& body = Panel(rect, fill, radius);
    // The outline has a child of its own because the rect already carries the body image. Content
    // added after this call is a later sibling and so lies above the outline.
    NeonEdge(Fill("Outline", rect.transform()), outline, radius, 4);
    Engine::Button& button = rect.gameObject().AddComponent<Engine::Button>();
    button.targetGraphic = Engine::Handle<Engine::Graphic>(&body);
    return button;
}

}  // namespace Tonvale::NeonUi
