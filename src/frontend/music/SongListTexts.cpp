/*
 * Turns a filter or genre name into the caption of its chip. Caption asks Known for a match, reads
 * the text table if there is one, and otherwise uses SpacedWords. Names are compared folded, so
 * spelling variants share an entry.
 */
#include "frontend/music/SongListTexts.h"

#include "player/Localization.h"

namespace Tonvale::SongListTexts {

namespace {
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

// Letters and digits only, ASCII letters in lower case: "Hip-Hop", "hip hop" and "HipHop" meet.
std::string Folded(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (IsUpper(c))
            out += static_cast<char>(c - 'A' + 'a');
        else if (IsLower(c) || (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80)
            out += c;
    }
    return out;
}
}  // namespace

KnownName Known(std::string_view name) {
    const std::string folded = Folded(name);
    if (!folded.empty())
        for (const KnownName& known : kKnownNames)
            if (Folded(known.name) == folded) return known;
    // The name is a view of the caller's text and lasts no longer than it.
    return {name, -1, -1};
}

std::string Caption(std::string_view name) {
    const KnownName known = Known(name);
    std::string text = known.row >= 0     ? Localization::Text(known.row)
                       : known.genre >= 0 ? Localization::GenreName(known.genre)
                                          : std::string();
    // A known name whose table text is empty falls back too.
    return text.empty() ? SpacedWords(name) : text;
}

std::string SpacedWords(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 4);
    for (size_t i = 0; i < name.size(); ++i) {
        // The test below looks at the source text, so in "Drum_And" the underscore gives one
        // space, not two, and "EDMHouse" stays whole.
        const char c = name[i] == '_' ? ' ' : name[i];
        // A capital after a small letter starts a new word.
        if (IsUpper(c) && i > 0 && IsLower(name[i - 1])) out += ' ';
        out += c;
    }
    return out;
}

}  // namespace Tonvale::SongListTexts
