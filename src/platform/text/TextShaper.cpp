/*
 * Turns UTF-8 text into positioned glyph quads in one pass of stages that hand data on through
 * member vectors. Analysis splits the code points into paragraphs and runs of one face, script and
 * direction; shaping turns runs into glyphs and per-character advances; line breaking cuts the
 * text by those advances; emission orders, aligns and places the glyphs. Analysis does not depend
 * on the font size, so a best-fit search repeats only shaping and breaking. Each stage reads what
 * the one before left behind, so their order is fixed, and one object can build only one layout at
 * a time.
 */
#include "platform/text/TextShaper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fribidi.h>
#include <linebreak.h>

#include "platform/text/FontSet.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/Utf8.h"

namespace Engine {

namespace {

constexpr float kUnits = 64.0f;  // HarfBuzz over FreeType positions are 26.6 fixed point
constexpr float kSlack = 0.01f;  // float noise allowed when comparing against the box
constexpr std::uint32_t kEllipsis = 0x2026;

// These characters end a paragraph and belong to none, so they never enter a run and never produce
// a glyph.
bool IsParagraphSeparator(std::uint32_t cp) { return cp == '\n' || cp == '\r' || cp == 0x2028 || cp == 0x2029; }

// Decides what may hang past the box edge and what is trimmed at a line end. It covers the
// no-break space U+00A0 and the zero-width space U+200B too, so it is not a test for where a line
// may break.
bool IsSpace(std::uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x00A0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200B) || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000;
}

bool IsNeutralScript(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// Bidi embedding levels carry direction in their lowest bit: 0 and 2 run left to right, 1 and 3
// right to left.
bool IsRightToLeft(int level) { return (level & 1) != 0; }

// Characters that must stay in the face of the letter they attach to.
bool IsAttached(hb_unicode_funcs_t* funcs, std::uint32_t cp) {
    const hb_unicode_general_category_t category = hb_unicode_general_category(funcs, cp);
    // The format category includes the zero-width joiner and non-joiner, which affect shaping only
    // when they share a run with their neighbours.
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK || category == HB_UNICODE_GENERAL_CATEGORY_FORMAT ||
           category == HB_UNICODE_GENERAL_CATEGORY_CONTROL;
}

// The face's generation is part of the key: a replaced face numbers its glyphs differently.
std::uint64_t GlyphKey(FontId font, std::uint8_t generation, std::uint32_t glyphId, int size) {
    // Packs the font into bits 56-63, the generation into 48-55, the size into 32-47 and the glyph
    // id into the low 32. Font value 1, generation 2, size 32 and glyph 5 give 0x0102002000000005.
    // Sizes that differ by a multiple of 65536 would share a key.
    return (static_cast<std::uint64_t>(font) << 56) | (static_cast<std::uint64_t>(generation) << 48) |
           (static_cast<std::uint64_t>(size & 0xFFFF) << 32) | glyphId;
}

}  // namespace

// The HarfBuzz buffer is created once and reused for each run and ellipsis. init_linebreak
// prepares the line-break library's tables and has to run before the first set_linebreaks_utf32
// call in Analyse.
TextShaper::TextShaper(FontSet& fonts, GlyphAtlas& atlas) : fonts_(fonts), atlas_(atlas), buffer_(hb_buffer_create()) {
    init_linebreak();
}

TextShaper::~TextShaper() { hb_buffer_destroy(buffer_); }

// Runs the stages in order and overwrites everything in `out`. `offsets_` runs parallel to
// `points_` and turns a character index back into a byte offset when Emit fills in clusters.
void TextShaper::Build(std::string_view text, const TextOptions& options, TextLayout& out) {
    out.Clear();
    points_.clear();
    offsets_.clear();
    DecodeUtf8(text, points_, offsets_);
    textBytes_ = static_cast<int>(text.size());

    cjkFace_ = FontSet::CjkFaceForLanguage(options.language);
    language_ = options.language.empty() ? HB_LANGUAGE_INVALID : hb_language_from_string(options.language.c_str(), -1);
    // Keeps only the primary subtag for the line breaker: "zh-Hant" finds the dash at 2 and copies
    // "zh". Without a separator the search returns npos, which is capped first by the buffer and
    // then by the string length. The zero fill leaves a terminator after the copy.
    const size_t primary = std::min(options.language.find_first_of("-_"), sizeof(breakLanguage_) - 1);
    std::fill(std::begin(breakLanguage_), std::end(breakLanguage_), '\0');
    std::copy_n(options.language.begin(), std::min(primary, options.language.size()), breakLanguage_);

    Analyse(options);

    int size = std::max(options.fontSize, 1);
    // With no box there is nothing to fit, so best fit is ignored and `fontSize` applies.
    const bool bounded = options.width > 0 || options.height > 0;
    if (options.bestFit && bounded) {
        // Largest size in [minSize, maxSize] that fits; the smallest when none does.
        int low = std::max(std::min(options.minSize, options.maxSize), 1);
        // If minSize exceeds maxSize, both ends collapse to maxSize, and neither goes below 1, so
        // the loop probes at least one size.
        int high = std::max(options.maxSize, low);
        size = low;
        // Binary search, relying on a smaller size fitting whenever a larger one does. From 10 to
        // 40 it probes 25; if that fits it tries 33, and if that fails 29, so at most five of the
        // 31 sizes are shaped.
        while (low <= high) {
            const int middle = low + (high - low) / 2;
            if (Fits(middle, options)) {
                size = middle;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
    }
    // The last probe may have been a size other than the chosen one, and Fits overwrites `glyphs_`
    // and `lines_`, so both are rebuilt here before Emit reads them.
    Shape(size);
    BreakLines(options);
    Emit(size, options, out);
    // Glyph id 0 is a font's missing-glyph entry. The count covers the whole shaped text,
    // including lines Emit left out, but not the ellipsis, which is kept in its own vector.
    out.missingGlyphs = static_cast<int>(
        std::count_if(glyphs_.begin(), glyphs_.end(), [](const Glyph& g) { return g.id == 0; }));
}

// Fills everything that holds for all sizes: paragraphs, then scripts, then bidi levels and faces,
// then the runs built from those three, and last the break opportunities.
void TextShaper::Analyse(const TextOptions& options) {
    const int count = static_cast<int>(points_.size());
    chars_.assign(static_cast<size_t>(count), CharInfo{});
    paragraphs_.clear();
    runs_.clear();

    int start = 0;
    // Going one step past the end closes the last paragraph, so empty text still yields one empty
    // paragraph and "a\n" yields {0,1} and {2,2}. CR LF counts as one separator: in "a\r\nb" the
    // second paragraph starts at 3.
    for (int i = 0; i <= count; ++i) {
        if (i == count || IsParagraphSeparator(points_[i])) {
            paragraphs_.push_back({start, i, 0});
            if (i < count && points_[i] == '\r' && i + 1 < count && points_[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }

    // Scripts: neutral characters (spaces, digits, marks) take the script of the text around them.
    hb_unicode_funcs_t* funcs = hb_unicode_funcs_get_default();
    hb_script_t previous = HB_SCRIPT_INVALID;
    int pendingFrom = 0;
    // A neutral character copies the script before it; those ahead of the first real script wait
    // and are filled in once it is found. In "1 я 2 b" the first digit, the 2 and the spaces all
    // become Cyrillic and only b is Latin. `previous` carries on across paragraphs.
    for (int i = 0; i < count; ++i) {
        hb_script_t script = hb_unicode_script(funcs, points_[i]);
        if (IsNeutralScript(script)) {
            if (previous == HB_SCRIPT_INVALID) continue;
            script = previous;
        } else if (previous == HB_SCRIPT_INVALID) {
            for (int k = pendingFrom; k < i; ++k) chars_[k].script = script;
        }
        chars_[i].script = script;
        previous = script;
        pendingFrom = i + 1;
    }
    // Text of nothing but digits, spaces or punctuation never meets a real script, so it is shaped
    // as Latin.
    if (previous == HB_SCRIPT_INVALID) {
        for (CharInfo& info : chars_) info.script = HB_SCRIPT_LATIN;
    }

    for (Paragraph& paragraph : paragraphs_) {
        AnalyseBidi(paragraph, options.direction);
        FontId font = options.bold && fonts_.IsLoaded(FontId::SansBold) ? FontId::SansBold : FontId::Sans;
        for (int i = paragraph.start; i < paragraph.end; ++i) {
            // Marks and controls stay with the face before them (the Latin one at a paragraph start),
            // so a cluster is never split across faces and a stray control never opens the CJK face.
            if (!IsAttached(funcs, points_[i])) {
                font = fonts_.Pick(points_[i], chars_[i].script, cjkFace_, options.bold);
            }
            chars_[i].font = font;
        }
        // One hb_shape call takes a single face, script and direction, so a run is the longest
        // stretch where all three agree. Runs are stored in logical order and never cross a
        // paragraph edge.
        for (int i = paragraph.start; i < paragraph.end;) {
            Run run;
            run.start = i;
            run.font = chars_[i].font;
            run.script = chars_[i].script;
            run.level = chars_[i].level;
            while (i < paragraph.end && chars_[i].font == run.font && chars_[i].script == run.script &&
                   chars_[i].level == run.level) {
                ++i;
            }
            run.end = i;
            runs_.push_back(run);
        }
    }

    // Holds one entry per code point of the whole text, indexed like `points_`; the entry at i
    // tells whether a line may break after character i.
    breaks_.resize(static_cast<size_t>(count));
    if (count > 0) {
        set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(points_.data()), static_cast<size_t>(count),
                             breakLanguage_[0] != '\0' ? breakLanguage_ : nullptr, breaks_.data());
    }
}

// Sets the paragraph's base level and a level for each of its characters. The scratch vectors are
// indexed from the paragraph's start, while `chars_` is indexed from the start of the text.
void TextShaper::AnalyseBidi(Paragraph& paragraph, TextDirection direction) {
    // `base` goes in as the request and comes back as the resolved direction: FRIBIDI_PAR_ON asks
    // FriBidi to find it from the text, the other two force it. An empty paragraph skips the call,
    // so a forced right-to-left one still gets level 1 and aligns accordingly.
    FriBidiParType base = direction == TextDirection::LeftToRight   ? FRIBIDI_PAR_LTR
                          : direction == TextDirection::RightToLeft ? FRIBIDI_PAR_RTL
                                                                    : FRIBIDI_PAR_ON;
    const int length = paragraph.end - paragraph.start;
    bool resolved = false;
    if (length > 0) {
        bidiTypes_.resize(static_cast<size_t>(length));
        brackets_.resize(static_cast<size_t>(length));
        levels_.resize(static_cast<size_t>(length));
        const FriBidiChar* text = points_.data() + paragraph.start;
        fribidi_get_bidi_types(text, length, bidiTypes_.data());
        fribidi_get_bracket_types(text, length, bidiTypes_.data(), brackets_.data());
        // A return of 0 means failure; every character then takes the paragraph's own level.
        resolved = fribidi_get_par_embedding_levels_ex(bidiTypes_.data(), brackets_.data(), length, &base,
                                                       levels_.data()) != 0;
    }
    // An undecided paragraph (no strong letter) reads left to right.
    paragraph.level = FRIBIDI_IS_RTL(base) && base != FRIBIDI_PAR_ON ? 1 : 0;
    for (int i = 0; i < length; ++i) {
        chars_[paragraph.start + i].level = resolved ? levels_[i] : paragraph.level;
    }
}

// Rebuilds glyphs, run ranges and advances for one size, leaving the rest of the analysis
// untouched. It must follow Analyse and precede anything that calls Width.
void TextShaper::Shape(int size) {
    glyphs_.clear();
    // Advances are accumulated below, so the values of the previous size have to be cleared first.
    for (CharInfo& info : chars_) {
        info.advance = 0;
        info.clusterStart = false;
    }
    for (Run& run : runs_) {
        run.firstGlyph = static_cast<int>(glyphs_.size());
        run.glyphCount = 0;
        hb_font_t* font = fonts_.HbFont(run.font, size);
        // A run without a font keeps an empty glyph range and its characters keep zero advance, so
        // it takes no room on the line.
        if (font == nullptr) continue;
        hb_buffer_clear_contents(buffer_);
        // The whole text is context, so joining looks across run edges (a digit beside a letter).
        hb_buffer_add_utf32(buffer_, points_.data(), static_cast<int>(points_.size()), static_cast<unsigned>(run.start),
                            run.end - run.start);
        // Clearing the buffer also dropped its direction, script and language, so they are set
        // anew for each run.
        hb_buffer_set_direction(buffer_, IsRightToLeft(run.level) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer_, run.script);
        hb_buffer_set_language(buffer_, language_);
        hb_shape(font, buffer_, nullptr, 0);

        unsigned int glyphCount = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &glyphCount);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &glyphCount);
        for (unsigned int g = 0; g < glyphCount; ++g) {
            Glyph glyph;
            glyph.id = infos[g].codepoint;
            // HarfBuzz numbers clusters by position in the whole array passed in, not in the run,
            // so the value indexes `chars_` and `offsets_` directly.
            glyph.cluster = static_cast<int>(infos[g].cluster);
            glyph.advance = static_cast<float>(positions[g].x_advance) / kUnits;
            glyph.xOffset = static_cast<float>(positions[g].x_offset) / kUnits;
            glyph.yOffset = static_cast<float>(positions[g].y_offset) / kUnits;
            glyph.font = run.font;
            glyphs_.push_back(glyph);
            // The cluster's first character carries the advance of all its glyphs. If "fi" becomes
            // one ligature 14 pixels wide, f gets 14 and starts the cluster, while i stays at 0
            // and is no place to cut.
            CharInfo& owner = chars_[static_cast<size_t>(glyph.cluster)];
            owner.advance += glyph.advance;
            owner.clusterStart = true;
        }
        run.glyphCount = static_cast<int>(glyphCount);
    }
}

// Sums in logical order, which gives the same total as the visual order. An empty range gives 0; a
// range should begin and end on cluster edges, because a cluster's width sits on its first
// character.
float TextShaper::Width(int start, int end) const {
    float width = 0;
    for (int i = start; i < end; ++i) width += chars_[i].advance;
    return width;
}

// Records one line over [start, end). For "ab  " from 0 to 4, `visibleEnd` is 2 and the width
// covers only "ab"; a line of spaces alone has width 0.
void TextShaper::AddLine(int start, int end, int paragraphLevel) {
    Line line;
    line.start = start;
    line.end = end;
    line.visibleEnd = end;
    // Trailing spaces hang past the edge: they neither count for the width nor get drawn.
    while (line.visibleEnd > start && IsSpace(points_[line.visibleEnd - 1])) --line.visibleEnd;
    line.paragraphLevel = paragraphLevel;
    line.width = Width(start, line.visibleEnd);
    lines_.push_back(line);
}

// Greedy breaking: each line takes as many characters as fit. With wrapping off or no box width
// the limit is infinite, so only paragraph separators start new lines.
void TextShaper::BreakLines(const TextOptions& options) {
    lines_.clear();
    const float maxWidth = options.wrap && options.width > 0 ? options.width + kSlack
                                                             : std::numeric_limits<float>::infinity();
    for (const Paragraph& paragraph : paragraphs_) {
        int lineStart = paragraph.start;
        int lastBreak = -1;  // first character of the next line at the last break opportunity
        float x = 0;
        int i = paragraph.start;
        while (i < paragraph.end) {
            const float advance = chars_[i].advance;
            // A space never forces a break, since it may hang. Requiring i > lineStart gives each
            // line at least one character, so the loop moves on even in a box narrower than a
            // glyph.
            if (i > lineStart && !IsSpace(points_[i]) && x + advance > maxWidth) {
                if (lastBreak > lineStart) {
                    AddLine(lineStart, lastBreak, paragraph.level);
                    lineStart = lastBreak;
                    // Characters from the break up to i move to the new line, and `continue` tests
                    // i again. With advances of 10 and a box of 45, "aa bbb" overflows at i = 4:
                    // the first line is [0,3), the next starts at 3 with x = 10.
                    x = Width(lineStart, i);
                    lastBreak = -1;
                    continue;
                }
                // Inside a cluster there is no cut; the line runs on until the next cluster
                // starts.
                if (chars_[i].clusterStart) {
                    // A word wider than the box: cut it between clusters.
                    AddLine(lineStart, i, paragraph.level);
                    lineStart = i;
                    x = 0;
                    lastBreak = -1;
                    continue;
                }
            }
            x += advance;
            // An opportunity at the paragraph's very end is skipped, because the closing AddLine
            // takes the rest anyway and a break there would leave an extra empty line.
            if (breaks_[i] == LINEBREAK_ALLOWBREAK && i + 1 < paragraph.end) lastBreak = i + 1;
            ++i;
        }
        // Runs for each paragraph, even an empty one, so a blank line in the text keeps its place
        // in the layout.
        AddLine(lineStart, paragraph.end, paragraph.level);
    }
}

// Sets ascent and descent to the largest values among the line's faces and visible glyphs, so tall
// stacked marks enlarge the line. Best-fit probes pass false and read outlines only, which keeps
// rejected sizes out of the atlas; Emit passes true and measures the bitmaps it will draw.
void TextShaper::MeasureLine(Line& line, int size, bool fromBitmaps) {
    line.ascent = 0;
    line.descent = 0;
    bool anyFace = false;
    auto addFace = [&](FontId id) {
        FT_Face face = fonts_.Face(id, size);
        if (face == nullptr) return;
        line.ascent = std::max(line.ascent, static_cast<float>(face->size->metrics.ascender) / kUnits);
        // FreeType's descender is normally negative, below the baseline, so it is negated to give
        // a positive descent.
        line.descent = std::max(line.descent, static_cast<float>(-face->size->metrics.descender) / kUnits);
        anyFace = true;
    };
    auto addGlyph = [&](const Glyph& glyph) {
        float top = 0, bottom = 0;  // pixels above the baseline
        if (fromBitmaps) {
            const AtlasGlyph& bitmap = Rasterise(glyph.font, glyph.id, size);
            // Glyphs without pixels, such as spaces, do not affect the height.
            if (bitmap.h == 0) return;
            top = std::round(glyph.yOffset) + static_cast<float>(bitmap.bearingY);
            bottom = top - static_cast<float>(bitmap.h);
        } else {
            hb_glyph_extents_t extents{};
            hb_font_t* font = fonts_.HbFont(glyph.font, size);
            if (font == nullptr || !hb_font_get_glyph_extents(font, glyph.id, &extents)) return;
            top = std::ceil(glyph.yOffset + static_cast<float>(extents.y_bearing) / kUnits);
            // HarfBuzz extents point up, so the height is negative and the sum is the lower edge.
            // A bearing of 1472 and height of -1600 give top 23 and bottom -2, hence a descent of
            // 2. Rounding outwards to whole pixels leaves room for the edge pixels of the later
            // bitmap.
            bottom = std::floor(glyph.yOffset + static_cast<float>(extents.y_bearing + extents.height) / kUnits);
        }
        line.ascent = std::max(line.ascent, top);
        line.descent = std::max(line.descent, -bottom);
    };

    FontId lastFace = FontId::Count;
    for (const Run& run : runs_) {
        if (run.end <= line.start || run.start >= line.visibleEnd) continue;
        // Skips only the repeat of the run just before; measuring a face twice would do no harm,
        // as the results are maxima.
        if (run.font != lastFace) {
            addFace(run.font);
            lastFace = run.font;
        }
        for (int g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) {
            const Glyph& glyph = glyphs_[g];
            if (glyph.cluster >= line.start && glyph.cluster < line.visibleEnd) addGlyph(glyph);
        }
    }
    // `ellipsis_` holds a single line's glyphs, so it must have been shaped for this line
    // beforehand, as CutForEllipsis does.
    if (line.ellipsis) {
        for (const Glyph& glyph : ellipsis_) {
            addFace(glyph.font);
            addGlyph(glyph);
        }
    }
    if (!anyFace) addFace(FontId::Sans);  // an empty line is as tall as the Latin face
}

// Tests one size and leaves `glyphs_` and `lines_` set to it. A word cut between clusters still
// counts as fitting; the width test fails for unwrapped lines or a single cluster wider than the
// box.
bool TextShaper::Fits(int size, const TextOptions& options) {
    Shape(size);
    BreakLines(options);
    float bottom = 0;
    float top = 0;
    for (Line& line : lines_) {
        if (options.width > 0 && line.width > options.width + kSlack) return false;
        MeasureLine(line, size, false);
        const float height = line.ascent + line.descent;
        // Line spacing applies between lines and not below the last. Two lines of 20 at spacing
        // 1.5 end at 20 and 50, not 60.
        bottom = top + height;
        top += height * options.lineSpacing;
    }
    return options.height <= 0 || bottom <= options.height + kSlack;
}

// Shapes U+2026 into `ellipsis_` and its width, falling back to the Latin face when the given one
// lacks the character. With no font at all the ellipsis is empty and has width 0.
void TextShaper::ShapeEllipsis(FontId font, int size, int level) {
    ellipsis_.clear();
    ellipsisWidth_ = 0;
    if (!fonts_.HasGlyph(font, kEllipsis)) font = FontId::Sans;
    hb_font_t* hbFont = fonts_.HbFont(font, size);
    if (hbFont == nullptr) return;
    hb_buffer_clear_contents(buffer_);
    hb_buffer_add_utf32(buffer_, &kEllipsis, 1, 0, 1);
    hb_buffer_set_direction(buffer_, IsRightToLeft(level) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Fills in only properties still unset, so the direction chosen above stays.
    hb_buffer_guess_segment_properties(buffer_);
    hb_shape(hbFont, buffer_, nullptr, 0);
    unsigned int count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
    for (unsigned int g = 0; g < count; ++g) {
        Glyph glyph;
        glyph.id = infos[g].codepoint;
        glyph.advance = static_cast<float>(positions[g].x_advance) / kUnits;
        glyph.xOffset = static_cast<float>(positions[g].x_offset) / kUnits;
        glyph.yOffset = static_cast<float>(positions[g].y_offset) / kUnits;
        glyph.font = font;
        ellipsis_.push_back(glyph);
        ellipsisWidth_ += glyph.advance;
    }
}

// Shortens the line's visible part and adds the ellipsis to its width. With clusters of 10, an
// ellipsis of 12 and a box of 45, four clusters need 52, so one goes and 42 remains. A width of 0
// drops nothing for width, and if even the ellipsis is too wide it stays alone.
void TextShaper::CutForEllipsis(Line& line, float maxWidth, int size) {
    const FontId font = line.visibleEnd > line.start ? chars_[line.visibleEnd - 1].font : FontId::Sans;
    ShapeEllipsis(font, size, line.paragraphLevel);
    line.ellipsis = true;
    // Remembered because the cut may end the line on a character of another face, while Emit has
    // to shape the same ellipsis again.
    line.ellipsisFont = font;
    if (maxWidth > 0) {
        // Drop whole clusters from the end until the text and the ellipsis fit.
        while (line.visibleEnd > line.start &&
               Width(line.start, line.visibleEnd) + ellipsisWidth_ > maxWidth + kSlack) {
            // Steps back one character and then on to its cluster's start, so a letter never loses
            // only its marks.
            --line.visibleEnd;
            while (line.visibleEnd > line.start && !chars_[line.visibleEnd].clusterStart) --line.visibleEnd;
        }
    }
    while (line.visibleEnd > line.start && IsSpace(points_[line.visibleEnd - 1])) --line.visibleEnd;
    line.width = Width(line.start, line.visibleEnd) + ellipsisWidth_;
}

// Looks the glyph up in the atlas and renders it only on a miss. A glyph that cannot be loaded, or
// whose bitmap is not 8-bit gray, is added under the same key with no pixels and zero size.
const AtlasGlyph& TextShaper::Rasterise(FontId font, std::uint32_t glyphId, int size) {
    const std::uint64_t key = GlyphKey(font, fonts_.Generation(font), glyphId, size);
    if (const AtlasGlyph* found = atlas_.Find(key)) return *found;
    FT_Face face = fonts_.Face(font, size);
    if (face == nullptr || FT_Load_Glyph(face, glyphId, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0 ||
        face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        return atlas_.Add(key, nullptr, 0, 0, 0, 0, 0);
    }
    // FreeType reuses the face's glyph slot on the next load, so the bitmap goes to the atlas at
    // once. Its pitch is passed along because a row can be longer than the width.
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    return atlas_.Add(key, bitmap.buffer, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), bitmap.pitch,
                      face->glyph->bitmap_left, face->glyph->bitmap_top);
}

// Lists the parts of runs visible on this line and puts them in left-to-right drawing order.
void TextShaper::OrderSegments(const Line& line) {
    segments_.clear();
    for (int r = 0; r < static_cast<int>(runs_.size()); ++r) {
        const Run& run = runs_[r];
        if (run.end <= line.start || run.start >= line.visibleEnd) continue;
        segments_.push_back({r, std::max(run.start, line.start), std::min(run.end, line.visibleEnd), run.level});
    }
    // Run -1 marks the ellipsis. It comes last in logical order at the paragraph's level, so in a
    // right-to-left paragraph the reversal moves it to the left end.
    if (line.ellipsis) segments_.push_back({-1, line.visibleEnd, line.visibleEnd, line.paragraphLevel});
    // Rule L2 on whole runs: from the highest level down to the lowest odd one, reverse every
    // stretch at that level or above. Inside a run HarfBuzz already gave glyphs in visual order.
    int highest = 0;
    int lowestOdd = std::numeric_limits<int>::max();
    for (const Segment& segment : segments_) {
        highest = std::max(highest, segment.level);
        if (IsRightToLeft(segment.level)) lowestOdd = std::min(lowestOdd, segment.level);
    }
    // Levels 0,1,2,1,0 for a X 12 Y b: level 2 reverses 12 alone, level 1 reverses the middle
    // three, giving a Y 12 X b. With no odd level `lowestOdd` stays at the maximum and nothing
    // moves.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        size_t i = 0;
        while (i < segments_.size()) {
            if (segments_[i].level < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < segments_.size() && segments_[j].level >= level) ++j;
            std::reverse(segments_.begin() + static_cast<std::ptrdiff_t>(i),
                         segments_.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
}

// Turns the broken lines into quads: measure, choose the lines to keep, cut for ellipses, place
// from the top, then shift vertically.
void TextShaper::Emit(int size, const TextOptions& options, TextLayout& out) {
    const float boxWidth = options.width;
    const float boxHeight = options.height;
    const bool clip = options.overflow != TextOverflow::Overflow;
    out.fontSize = size;

    for (Line& line : lines_) MeasureLine(line, size, true);

    // Lines that fit the box height; the first line always stays so a label never goes blank.
    size_t kept = lines_.size();
    if (clip && boxHeight > 0) {
        float top = 0;
        kept = 0;
        for (const Line& line : lines_) {
            const float height = line.ascent + line.descent;
            // Only a line's own height must fit, not the spacing after it. Lines of 20 at spacing
            // 1 in a box of 50 keep two, as the third would end at 60.
            if (kept > 0 && top + height > boxHeight + kSlack) break;
            ++kept;
            top += height * options.lineSpacing;
        }
    }
    out.truncated = kept < lines_.size();

    float widest = 0;
    for (size_t i = 0; i < kept; ++i) {
        Line& line = lines_[i];
        const bool lastKeptOfMore = i + 1 == kept && kept < lines_.size();
        const bool tooWide = boxWidth > 0 && line.width > boxWidth + kSlack;
        // An ellipsis goes on the last kept line when others were dropped, and on each kept line
        // wider than the box. The line is measured again because its visible glyphs have changed.
        if (options.overflow == TextOverflow::Ellipsis && (lastKeptOfMore || tooWide)) {
            CutForEllipsis(line, boxWidth, size);
            MeasureLine(line, size, true);
            out.truncated = true;
        }
        widest = std::max(widest, line.width);
    }
    // Without a box width, lines align against the widest one: a right-aligned line of 60 beside
    // one of 100 starts at 40.
    const float alignWidth = boxWidth > 0 ? boxWidth : widest;

    float top = 0;
    float bottom = 0;
    for (size_t i = 0; i < kept; ++i) {
        Line& line = lines_[i];
        // The cutting loop may have left another line's ellipsis in `ellipsis_`, so it is shaped
        // again just before use.
        if (line.ellipsis) ShapeEllipsis(line.ellipsisFont, size, line.paragraphLevel);
        OrderSegments(line);

        const bool rightToLeft = IsRightToLeft(line.paragraphLevel);
        HorizontalAlignment align = options.horizontalAlignment;
        // Resolved for each line, so under Start a Persian and an English paragraph in one label
        // sit at opposite edges.
        if (align == HorizontalAlignment::Start)
            align = rightToLeft ? HorizontalAlignment::Right : HorizontalAlignment::Left;
        if (align == HorizontalAlignment::End)
            align = rightToLeft ? HorizontalAlignment::Left : HorizontalAlignment::Right;
        float left = 0;
        if (align == HorizontalAlignment::Center) left = std::round((alignWidth - line.width) * 0.5f);
        if (align == HorizontalAlignment::Right) left = alignWidth - line.width;

        TextLine textLine;
        // Only the stored value is rounded; `top` keeps its fraction so errors do not add up.
        // Steps of 22.4 put lines at 0, 22 and 45.
        textLine.top = std::round(top);
        textLine.baseline = textLine.top + line.ascent;
        textLine.height = line.ascent + line.descent;
        textLine.left = left;
        textLine.width = line.width;
        textLine.firstGlyph = static_cast<int>(out.glyphs.size());
        textLine.rightToLeft = rightToLeft;

        // The pen moves rightwards for both directions, since segments and the glyphs within them
        // are already in visual order.
        float pen = left;
        auto place = [&](const Glyph& glyph, int cluster) {
            const AtlasGlyph& bitmap = Rasterise(glyph.font, glyph.id, size);
            const float originX = std::round(pen + glyph.xOffset);
            const float originY = textLine.baseline - std::round(glyph.yOffset);
            // Advances before the early returns, so spaces and dropped glyphs still take their
            // room. The pen keeps fractions; only each glyph's origin is rounded.
            pen += glyph.advance;
            if (bitmap.page < 0) return;
            GlyphQuad quad;
            quad.page = bitmap.page;
            const float pageSize = static_cast<float>(atlas_.PageSize());
            quad.u0 = static_cast<float>(bitmap.x) / pageSize;
            quad.v0 = static_cast<float>(bitmap.y) / pageSize;
            quad.u1 = static_cast<float>(bitmap.x + bitmap.w) / pageSize;
            quad.v1 = static_cast<float>(bitmap.y + bitmap.h) / pageSize;
            quad.x0 = originX + static_cast<float>(bitmap.bearingX);
            quad.y0 = originY - static_cast<float>(bitmap.bearingY);
            quad.x1 = quad.x0 + static_cast<float>(bitmap.w);
            quad.y1 = quad.y0 + static_cast<float>(bitmap.h);
            quad.cluster = cluster;
            quad.glyphIndex = glyph.id;
            quad.font = glyph.font;
            // Truncate leaves out a whole glyph that crosses either side of the box rather than
            // clipping its quad.
            if (options.overflow == TextOverflow::Truncate && boxWidth > 0 &&
                (quad.x0 < -kSlack || quad.x1 > boxWidth + kSlack)) {
                out.truncated = true;
                return;
            }
            out.glyphs.push_back(quad);
        };
        for (const Segment& segment : segments_) {
            if (segment.run < 0) {
                // The ellipsis reports the byte offset of the first character it hides, or the
                // text's length when nothing follows.
                const int cluster = line.visibleEnd < static_cast<int>(offsets_.size()) ? offsets_[line.visibleEnd]
                                                                                        : textBytes_;
                for (const Glyph& glyph : ellipsis_) place(glyph, cluster);
                continue;
            }
            const Run& run = runs_[segment.run];
            // A run can span several lines, so its glyphs are filtered by cluster; walking the
            // whole range keeps their visual order.
            for (int g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) {
                const Glyph& glyph = glyphs_[g];
                if (glyph.cluster >= segment.start && glyph.cluster < segment.end)
                    place(glyph, offsets_[glyph.cluster]);
            }
        }
        // Counts the quads actually stored, so spaces and dropped glyphs are not included.
        textLine.glyphCount = static_cast<int>(out.glyphs.size()) - textLine.firstGlyph;
        out.lines.push_back(textLine);
        bottom = textLine.top + textLine.height;
        top += textLine.height * options.lineSpacing;
    }

    out.lineCount = static_cast<int>(out.lines.size());
    out.width = widest;
    out.height = bottom;

    // Applied last because the text's height is known only once all lines are placed. A text of 60
    // in a box of 100 moves down 20 for Middle and 40 for Bottom; taller text gets a negative
    // shift and starts above the box.
    float shift = 0;
    if (boxHeight > 0 && options.verticalAlignment == VerticalAlignment::Middle)
        shift = std::round((boxHeight - bottom) * 0.5f);
    if (boxHeight > 0 && options.verticalAlignment == VerticalAlignment::Bottom) shift = boxHeight - bottom;
    if (shift != 0) {
        for (GlyphQuad& quad : out.glyphs) {
            quad.y0 += shift;
            quad.y1 += shift;
        }
        for (TextLine& line : out.lines) {
            line.top += shift;
            line.baseline += shift;
        }
    }
}

}  // namespace Engine
