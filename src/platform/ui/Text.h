#pragma once
// A text label over the text engine: every language of the game, alignment, wrapping, overflow,
// best fit and line spacing. Glyphs are laid out at the screen's pixel size for crisp edges and
// kept until the text, an option or the rectangle changes, so setting the same string every frame
// costs a comparison.
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/TextLayout.h"
#include "platform/text/TextOptions.h"
#include "platform/ui/Graphic.h"

namespace Engine {

class Text final : public Graphic {
public:
    int fontSize = 40;  // canvas units per em
    HorizontalAlignment alignment = HorizontalAlignment::Start;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    bool bestFit = false;  // shrink from maxSize to minSize until the text fits
    int minSize = 10;      // canvas units, best fit only
    int maxSize = 60;
    float lineSpacing = 1.0f;  // multiplier of each line's height
    TextDirection direction = TextDirection::Auto;
    std::string language;  // BCP 47 tag; picks the CJK face for Han characters
    bool bold = false;
    // The text changes all the time (a score): laid out into the label's own buffers instead of
    // the shared cache, so a change allocates nothing once the buffers have grown.
    bool liveText = false;
    // liveText: laid out first whenever the pixel size changes, so these glyphs are in the atlas
    // and the buffers hold this many before they are needed (a score: "0123456789").
    std::string liveCharacters;

    const std::string& text() const { return text_; }
    void SetText(std::string_view value);

    // Size of the laid-out text in canvas units, from the last layout.
    Vector2 textSize() const { return textSize_; }
    int lineCount() const { return lineCount_; }
    bool truncated() const { return truncated_; }
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }
    // Characters of the last layout that no face has (drawn as the missing-glyph box).
    int missingGlyphs() const { return missingGlyphs_; }
    // Screen pixels per em of the last layout (the size best fit chose); 0 before the first.
    int laidFontSize() const { return laidFontSize_; }

    Vector2 PreferredSize() override;
    void Populate(UiBatcher& out, const GraphicContext& context) override;
    // Lays the text out for the current rectangle now if anything changed (the draw pass does it).
    void Refresh(float canvasScale);

    Text() { raycastTarget = false; }

private:
    struct Glyph {
        int page;
        Rect local;  // canvas units in the element's space
        Rect uv;
    };
    void FillOptions(TextOptions& options, float scale, float width, float height) const;

    std::string text_;
    std::vector<Glyph> glyphs_;
    TextOptions laidOut_;
    Rect laidRect_{};
    float laidScale_ = 0;
    uint32_t laidEngine_ = 0;
    bool dirty_ = true;
    Vector2 textSize_{};
    int lineCount_ = 0;
    bool truncated_ = false;
    int missingGlyphs_ = 0;
    int laidFontSize_ = 0;
    TextOptions scratch_;
    TextLayout liveLayout_;  // liveText only
    int warmedSize_ = 0;     // pixel size liveCharacters were laid out at
};

}  // namespace Engine
