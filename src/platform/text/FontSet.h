#pragma once
// The faces of the text engine, their HarfBuzz fonts, and the choice of face per character.
// CJK faces are opened on first use: the collection is large and most labels never need it.
#include <array>
#include <string>
#include <string_view>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include "platform/text/FontId.h"

namespace Engine {

class FontSet {
public:
    FontSet() = default;
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Opens the eagerly loaded faces from folder. False when the Latin face is missing.
    bool Init(const std::string& folder);

    // The face for cp: by script first, then the first face that has the glyph.
    FontId Pick(char32_t cp, hb_script_t script, FontId cjkFace, bool bold);
    bool HasGlyph(FontId id, char32_t cp);
    // True once the face has been opened (CJK faces stay closed until needed).
    bool IsLoaded(FontId id) const;

    // Sets the pixel size and returns the face, or nullptr when it cannot be opened.
    FT_Face Face(FontId id, int pixelSize);
    hb_font_t* HbFont(FontId id, int pixelSize);

    // The CJK face that a BCP 47 tag asks for ("ja", "ko", "zh-Hans", "zh-Hant", "zh-HK"); Count if none.
    static FontId CjkFaceForLanguage(std::string_view language);

private:
    struct Slot {
        FT_Face face = nullptr;
        hb_font_t* hbFont = nullptr;
        int pixelSize = 0;
        bool failed = false;
    };

    bool Open(FontId id);  // opens on first call; false (logged once) when it cannot

    FT_Library library_ = nullptr;
    std::string folder_;
    std::array<Slot, static_cast<size_t>(FontId::Count)> slots_{};
};

}  // namespace Engine
