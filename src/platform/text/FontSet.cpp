/*
 * Opens FreeType faces with their HarfBuzz fonts from a table of one row per FontId, and chooses a
 * face for each character. Init comes first, as it starts FreeType and notes the folder; glyph
 * lookups and sizing then go through Open, which fills a face's slot on the first request. Pick
 * tries the script's face, the fallback faces and a CJK face in turn, and marks the CJK file as
 * wanted when none has a CJK character. The caller collects that request with TakeWantedFile and
 * answers with UseFile, which empties the slots so that the next Open reads the new file.
 */
#include "platform/text/FontSet.h"

#include <hb-ft.h>

#include <fstream>

#include "platform/core/Log.h"

namespace Engine {

namespace {

// Rows stand in FontId order, because Open takes a row by the id's number and UseFile pairs row i
// with slots_[i]. Faces of one collection repeat the file name with another faceIndex.
struct FontFile {
    FontId id;
    const char* file;
    int faceIndex;
    bool lazy;
};

// Face indices of the CJK collection are in the order of its families: JP, KR, SC, TC, HK.
constexpr FontFile kFontFiles[] = {
    {FontId::Sans, "NotoSans-Regular.ttf", 0, false},
    {FontId::SansBold, "NotoSans-Bold.ttf", 0, false},
    {FontId::Arabic, "NotoSansArabic-Regular.ttf", 0, false},
    {FontId::Devanagari, "NotoSansDevanagari-Regular.ttf", 0, false},
    {FontId::CjkJapanese, "NotoSansCJK-Regular.ttc", 0, true},
    {FontId::CjkKorean, "NotoSansCJK-Regular.ttc", 1, true},
    {FontId::CjkSimplified, "NotoSansCJK-Regular.ttc", 2, true},
    {FontId::CjkTraditional, "NotoSansCJK-Regular.ttc", 3, true},
    {FontId::CjkHongKong, "NotoSansCJK-Regular.ttc", 4, true},
    {FontId::Icon, "fontawesome-webfont.ttf", 0, false},
};
// Only the number of rows is checked here; their order must be kept by hand when a FontId is added
// or moved.
static_assert(std::size(kFontFiles) == static_cast<size_t>(FontId::Count));

struct LanguageFace {
    std::string_view tag;
    FontId face;
};

// Longest tags first: the first prefix match wins.
constexpr LanguageFace kLanguageFaces[] = {
    {"zh-Hant-HK", FontId::CjkHongKong}, {"zh-HK", FontId::CjkHongKong},    {"zh-Hant", FontId::CjkTraditional},
    {"zh-TW", FontId::CjkTraditional},   {"zh-MO", FontId::CjkTraditional}, {"zh-Hans", FontId::CjkSimplified},
    {"zh", FontId::CjkSimplified},       {"ja", FontId::CjkJapanese},       {"ko", FontId::CjkKorean},
};

// Faces tried in order when the script's face lacks a character. CJK last: opening it is costly.
constexpr FontId kFallbackOrder[] = {FontId::Sans, FontId::Arabic, FontId::Devanagari, FontId::Icon};

bool IsIcon(char32_t cp) { return cp >= 0xF000 && cp <= 0xF2FF; }

bool IsCjkFace(FontId id) { return id >= FontId::CjkJapanese && id <= FontId::CjkHongKong; }

// Blocks whose characters only the CJK faces draw: radicals to Yi, Hangul syllables, compatibility
// ideographs and forms, the supplementary ideograph planes.
bool IsCjkBlock(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7FF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

size_t Index(FontId id) { return static_cast<size_t>(id); }

}  // namespace

// The HarfBuzz font goes before the face it refers to, and the library last, since
// FT_Done_FreeType also destroys the faces still open in it.
FontSet::~FontSet() {
    for (Slot& slot : slots_) {
        if (slot.hbFont != nullptr) hb_font_destroy(slot.hbFont);
        if (slot.face != nullptr) FT_Done_Face(slot.face);
    }
    if (library_ != nullptr) FT_Done_FreeType(library_);
}

bool FontSet::Init(const std::string& folder) {
    if (library_ == nullptr && FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        Debug::LogError("Text: FreeType could not start");
        return false;
    }
    folder_ = folder;
    wholeFiles_.clear();
    std::ifstream list(folder + "/full-faces.txt");
    for (WholeFile entry; list >> entry.file >> entry.address;) wholeFiles_.push_back(entry);
    for (const FontFile& file : kFontFiles) {
        if (!file.lazy) Open(file.id);
    }
    return slots_[Index(FontId::Sans)].face != nullptr;
}

bool FontSet::Open(FontId id) {
    Slot& slot = slots_[Index(id)];
    if (slot.face != nullptr) return true;
    // A failure sticks, so a missing file is not tried and logged again for each character;
    // UseFile clears it with a fresh slot.
    if (slot.failed || library_ == nullptr) return false;
    const FontFile& file = kFontFiles[Index(id)];
    const std::string path = slot.path.empty() ? folder_ + "/" + file.file : slot.path;
    if (FT_New_Face(library_, path.c_str(), file.faceIndex, &slot.face) != 0) {
        slot.face = nullptr;
        slot.failed = true;
        // The Latin face carries every label; without it nothing can be drawn.
        if (id == FontId::Sans) {
            Debug::LogError("Text: cannot open font " + path);
        } else {
            Debug::LogWarning("Text: cannot open font " + path);
        }
        return false;
    }
    slot.hbFont = hb_ft_font_create_referenced(slot.face);
    return true;
}

bool FontSet::IsLoaded(FontId id) const { return slots_[Index(id)].face != nullptr; }

bool FontSet::HasGlyph(FontId id, char32_t cp) {
    if (!Open(id)) return false;
    return FT_Get_Char_Index(slots_[Index(id)].face, cp) != 0;
}

// The size belongs to the shared face, so a returned face keeps it only until the next call for
// the same id with another size.
FT_Face FontSet::Face(FontId id, int pixelSize) {
    if (!Open(id)) return nullptr;
    Slot& slot = slots_[Index(id)];
    if (slot.pixelSize != pixelSize) {
        // The HarfBuzz font reads its scale from the FreeType size, so it must hear about changes.
        FT_Set_Pixel_Sizes(slot.face, 0, static_cast<FT_UInt>(pixelSize));
        hb_ft_font_changed(slot.hbFont);
        slot.pixelSize = pixelSize;
    }
    return slot.face;
}

hb_font_t* FontSet::HbFont(FontId id, int pixelSize) {
    return Face(id, pixelSize) != nullptr ? slots_[Index(id)].hbFont : nullptr;
}

FontId FontSet::CjkFaceForLanguage(std::string_view language) {
    for (const LanguageFace& entry : kLanguageFaces) {
        // The match must end where a subtag ends: "zh-Hant-TW" passes over "zh-Hant-HK" and
        // "zh-HK" and matches "zh-Hant", while "jav" does not match "ja".
        if (language.size() >= entry.tag.size() && language.substr(0, entry.tag.size()) == entry.tag &&
            (language.size() == entry.tag.size() || language[entry.tag.size()] == '-' ||
             language[entry.tag.size()] == '_')) {
            return entry.face;
        }
    }
    return FontId::Count;
}

// Entries match by file name, so any one of the CJK faces asks for the collection they share; a
// file that is not listed is left alone.
void FontSet::WantWholeFile(FontId id) {
    const std::string_view file = kFontFiles[Index(id)].file;
    for (WholeFile& whole : wholeFiles_)
        if (whole.file == file && !whole.used) whole.wanted = true;
}

bool FontSet::TakeWantedFile(std::string& file, std::string& address) {
    for (WholeFile& whole : wholeFiles_) {
        if (!whole.wanted || whole.handedOut) continue;
        whole.handedOut = true;
        file = whole.file;
        address = whole.address;
        return true;
    }
    return false;
}

bool FontSet::UseFile(const std::string& file, const std::string& path) {
    if (library_ == nullptr) return false;
    FT_Face probe = nullptr;
    // The new file is opened on trial before any slot is touched, so a failure leaves the faces in
    // use as they were.
    if (FT_New_Face(library_, path.c_str(), 0, &probe) != 0) {
        Debug::LogWarning("Text: cannot open font " + path + "; " + file + " stays as packaged");
        return false;
    }
    FT_Done_Face(probe);
    // The CJK faces share a file, so several slots may be emptied here. Pointers obtained earlier
    // from Face or HbFont for them are dead afterwards.
    for (size_t i = 0; i < std::size(kFontFiles); ++i) {
        if (file != kFontFiles[i].file) continue;
        Slot& slot = slots_[i];
        if (slot.hbFont != nullptr) hb_font_destroy(slot.hbFont);
        if (slot.face != nullptr) FT_Done_Face(slot.face);
        // Reopened on first use, as the packaged face was.
        slot = Slot{.path = path, .generation = static_cast<std::uint8_t>(slot.generation + 1)};
    }
    for (WholeFile& whole : wholeFiles_)
        if (whole.file == file) whole.used = true;
    return true;
}

FontId FontSet::Pick(char32_t cp, hb_script_t script, FontId cjkFace, bool bold) {
    FontId wanted = bold && IsLoaded(FontId::SansBold) ? FontId::SansBold : FontId::Sans;
    if (IsIcon(cp)) {
        wanted = FontId::Icon;
    } else {
        switch (script) {
            case HB_SCRIPT_ARABIC: wanted = FontId::Arabic; break;
            case HB_SCRIPT_DEVANAGARI: wanted = FontId::Devanagari; break;
            // Chinese, Japanese and Korean share Han characters, so the script alone cannot name
            // the face: cjkFace decides, and Simplified Chinese stands in when it is Count.
            case HB_SCRIPT_HAN:
            case HB_SCRIPT_BOPOMOFO: wanted = cjkFace != FontId::Count ? cjkFace : FontId::CjkSimplified; break;
            case HB_SCRIPT_HIRAGANA:
            case HB_SCRIPT_KATAKANA: wanted = cjkFace != FontId::Count ? cjkFace : FontId::CjkJapanese; break;
            case HB_SCRIPT_HANGUL: wanted = cjkFace != FontId::Count ? cjkFace : FontId::CjkKorean; break;
            default: break;
        }
    }
    if (HasGlyph(wanted, cp)) return wanted;
    for (FontId other : kFallbackOrder) {
        if (other != wanted && HasGlyph(other, cp)) return other;
    }
    const FontId cjk = cjkFace != FontId::Count ? cjkFace : FontId::CjkSimplified;
    if (wanted != cjk && HasGlyph(cjk, cp)) return cjk;
    // Only a CJK face or block asks for the whole file; an emoji such as U+1F600 lies outside the
    // blocks and marks nothing. For a Han character with cjkFace Count, wanted and cjk are both
    // CjkSimplified, so that face is tried once, its file is marked, and its missing-glyph box is
    // drawn.
    if (IsCjkFace(wanted) || IsCjkBlock(cp)) WantWholeFile(cjk);
    // Nothing has it: the script's face draws its missing-glyph box, or the Latin one if it failed to open.
    return Open(wanted) ? wanted : FontId::Sans;
}

}  // namespace Engine
