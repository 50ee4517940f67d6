#pragma once
// The faces of the text engine, their HarfBuzz fonts, and the choice of face per character.
// CJK faces are opened on first use: the collection is large and most labels never need it.
// A packaged file may be cut to the characters of the game's own texts (the browser's first load):
// full-faces.txt in the fonts folder names where its whole version lies ("file address" a line),
// and the set asks for it once a text needs what the cut lacks.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

    // Asks for the whole version of id's file, when the packaged one is a cut (once).
    void WantWholeFile(FontId id);
    // A whole file asked for and not handed out before: its packaged name and its address.
    bool TakeWantedFile(std::string& file, std::string& address);
    // Opens path in place of the packaged file: every face of that file draws from it from now on.
    // False, with a warning, when it does not open; the packaged file stays then.
    bool UseFile(const std::string& file, const std::string& path);
    // Changes each time id's face is replaced, so glyphs cached from the old face are not reused.
    std::uint8_t Generation(FontId id) const { return slots_[static_cast<size_t>(id)].generation; }

private:
    struct Slot {
        FT_Face face = nullptr;
        hb_font_t* hbFont = nullptr;
        int pixelSize = 0;
        bool failed = false;
        std::string path;  // empty: the packaged file
        std::uint8_t generation = 0;
    };
    struct WholeFile {
        std::string file;     // the packaged (cut) file's name
        std::string address;  // where the whole one lies, relative to the page
        bool wanted = false, handedOut = false, used = false;
    };

    bool Open(FontId id);  // opens on first call; false (logged once) when it cannot

    FT_Library library_ = nullptr;
    std::string folder_;
    std::array<Slot, static_cast<size_t>(FontId::Count)> slots_{};
    std::vector<WholeFile> wholeFiles_;
};

}  // namespace Engine
