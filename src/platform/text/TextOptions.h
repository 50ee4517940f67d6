#pragma once
// How a label lays out its text. Every field except `color` is part of the layout cache key.
#include <cstdint>
#include <string>

namespace Engine {

enum class HorizontalAlignment : std::uint8_t {
    Start,
    End,
    Left,
    Center,
    Right
};  // Start/End follow the paragraph direction
enum class VerticalAlignment : std::uint8_t { Top, Middle, Bottom };
enum class TextOverflow : std::uint8_t { Overflow, Truncate, Ellipsis };
enum class TextDirection : std::uint8_t { Auto, LeftToRight, RightToLeft };  // Auto: from the first strong letter

struct TextOptions {
    int fontSize = 32;    // pixels per em
    float width = 0.0f;   // box width in pixels; 0 = unbounded
    float height = 0.0f;  // box height in pixels; 0 = unbounded
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Start;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    bool wrap = true;  // break lines at the box width
    TextOverflow overflow = TextOverflow::Overflow;
    bool bestFit = false;      // shrink from maxSize down to minSize until the text fits the box
    int minSize = 10;          // pixels, best fit only
    int maxSize = 40;          // pixels, best fit only
    float lineSpacing = 1.0f;  // multiplier of each line's height
    TextDirection direction = TextDirection::Auto;
    std::string language;               // BCP 47 tag ("ja", "zh-Hant", "fa"); picks the CJK face for Han
    bool bold = false;                  // Latin, Cyrillic and Vietnamese only
    std::uint32_t color = 0xFFFFFFFFu;  // RGBA for the renderer; layout ignores it

    // Equal for layout purposes (colour left out, so a colour tween never re-lays a label).
    bool SameLayout(const TextOptions& other) const;
};

}  // namespace Engine
