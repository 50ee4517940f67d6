#pragma once
// The song list's rows of the packaged text table, and how a filter chip names its filter: the
// fixed filters and the genres the game knows in the interface language, other genres as the
// catalogue writes them with their words spaced.
#include <string>
#include <string_view>

namespace Tonvale::SongListTexts {

inline constexpr int kNoSongsFound = 91;
inline constexpr int kNoFavorites = 144;

// A name the game knows: a fixed filter (a text row) or a genre (an entry of the table's genre list).
struct KnownName {
    std::string_view name;  // as a catalogue or the filter list writes it (letters only compared, any case)
    int row = -1;
    int genre = -1;
};
inline constexpr KnownName kKnownNames[] = {
    {"All", 15},           {"Favorite", 16},       {"My songs", 146},
    {"New", 11},           {"Popular", 17},        {"EDM", -1, 0},
    {"Pop", -1, 1},        {"Dance", -1, 2},       {"EasyListening", -1, 3},
    {"Latin", -1, 4},      {"House", -1, 5},       {"RockMusic", -1, 6},
    {"Rock", -1, 6},       {"HipHop", -1, 7},      {"RnB", -1, 8},
    {"R&B", -1, 8},        {"Trance", -1, 9},      {"Jazz", -1, 10},
    {"Classical", -1, 11}, {"Electronic", -1, 12},
};

// What the game knows of a filter name; row and genre -1 for a genre it does not know.
KnownName Known(std::string_view name);
// The chip's caption in the interface language: a known name from the text table, else the
// catalogue's text with its words spaced.
std::string Caption(std::string_view name);
// A catalogue genre as the player reads it: "DrumAndBass" and "Drum_and_Bass" as "Drum And Bass"
// and "Drum and Bass"; text in other scripts as it is.
std::string SpacedWords(std::string_view name);

}  // namespace Tonvale::SongListTexts
