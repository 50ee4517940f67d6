/*
 * Turns a label's string into textured quads. Populate calls Refresh, which scales the options to
 * screen pixels and asks the text engine for a new layout only when the text, scale, rectangle,
 * engine generation or a layout option differs from the last one. The glyphs are stored in canvas
 * units without a colour, so a colour change needs no new layout.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/text/TextEngine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBatcher.h"
#include "platform/ui/UiSystem.h"

namespace Engine {

void Text::SetText(std::string_view value) {
    if (value == text_) return;
    text_.assign(value);
    dirty_ = true;
}

void Text::FillOptions(TextOptions& options, float scale, float width, float height) const {
    // The lower bound of 1 keeps a tiny scale from asking for a zero size; 40 units at a 0.375
    // scale are 15 pixels.
    options.fontSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    options.width = width * scale;
    options.height = height * scale;
    options.horizontalAlignment = alignment;
    options.verticalAlignment = verticalAlignment;
    options.wrap = wrap;
    options.overflow = overflow;
    options.bestFit = bestFit;
    // Best fit never goes below minSize on any screen: its pixel size is rounded up, not to the
    // nearest (22 units at a 0.375 scale are 8.25 pixels: 9, not 8).
    options.minSize = std::max(1, static_cast<int>(std::ceil(minSize * scale - 1e-3f)));
    // Held at or above minSize because the two round differently: with both at 22 units and a
    // 0.375 scale, maxSize rounds to 8 while minSize is 9, so 9 is used.
    options.maxSize = std::max(options.minSize, static_cast<int>(std::lround(maxSize * scale)));
    options.lineSpacing = lineSpacing;
    options.direction = direction;
    if (options.language != language) options.language = language;
    options.bold = bold;
}

Vector2 Text::PreferredSize() {
    TextEngine* engine = UiSystem::textEngine();
    if (!engine) return {-1, -1};
    float scale = rectTransform().canvasScale();
    // Unwrapped text asks for its natural width; wrapped text keeps the width it was given.
    FillOptions(scratch_, scale, wrap ? rectTransform().rect().width : 0, 0);
    // Best fit or truncation would measure text already made to fit a box; the preferred size is
    // that of the full text at fontSize.
    scratch_.bestFit = false;
    scratch_.overflow = TextOverflow::Overflow;
    const TextLayout& layout = engine->Layout(text_, scratch_);
    return {std::ceil(layout.width / scale), std::ceil(layout.height / scale)};
}

void Text::Refresh(float scale) {
    const Rect& rect = rectTransform().rect();
    FillOptions(scratch_, scale, rect.width, rect.height);
    if (!dirty_ && laidScale_ == scale && laidRect_ == rect && laidEngine_ == UiSystem::textEngineGeneration() &&
        scratch_.SameLayout(laidOut_))
        return;
    // Recorded before the early return below, so a label without text or engine is not laid out
    // again until something changes.
    dirty_ = false;
    laidScale_ = scale;
    laidRect_ = rect;
    laidEngine_ = UiSystem::textEngineGeneration();
    laidOut_ = scratch_;
    glyphs_.clear();
    TextEngine* engine = UiSystem::textEngine();
    if (!engine || text_.empty()) {
        textSize_ = {};
        lineCount_ = 0;
        truncated_ = false;
        missingGlyphs_ = 0;
        return;
    }
    const TextLayout* laid = &liveLayout_;
    if (liveText) {
        // The warm-up must come before the real text: both write liveLayout_, and the later call
        // has to win.
        if (!liveCharacters.empty() && warmedSize_ != laidOut_.fontSize) {
            warmedSize_ = laidOut_.fontSize;
            engine->LayoutInto(liveCharacters, laidOut_, liveLayout_);
            glyphs_.reserve(liveLayout_.glyphs.size());
        }
        engine->LayoutInto(text_, laidOut_, liveLayout_);
    } else
        laid = &engine->Layout(text_, laidOut_);
    const TextLayout& layout = *laid;
    const float inv = 1.0f / scale;
    for (const GlyphQuad& q : layout.glyphs) {
        // Layout space is y down from the box's top-left; the element's is y up.
        Rect local = Rect::MinMax(rect.xMin() + q.x0 * inv, rect.yMax() - q.y1 * inv, rect.xMin() + q.x1 * inv,
                                  rect.yMax() - q.y0 * inv);
        glyphs_.push_back({q.page, local, {q.u0, q.v1, q.u1 - q.u0, q.v0 - q.v1}});
    }
    textSize_ = {layout.width * inv, layout.height * inv};
    laidFontSize_ = layout.fontSize;
    lineCount_ = layout.lineCount;
    truncated_ = layout.truncated;
    missingGlyphs_ = layout.missingGlyphs;
}

void Text::Populate(UiBatcher& out, const GraphicContext& context) {
    Refresh(context.canvasScale);
    Color color = FinalColor(context);
    // Refresh has already run, so the size and line count stay current for an invisible label too.
    if (color.a <= 0) return;
    for (const Glyph& g : glyphs_)
        EmitRect(out, context, g.local, g.uv, color, UiSystem::GlyphPageTexture(g.page), Batch2DMode::AlphaMask);
}

}  // namespace Engine
