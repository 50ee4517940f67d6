#pragma once
// The song list's rows of the packaged text table, and how a filter chip names its filter: the
// fixed filters and the genres the game knows in the interface language, other genres as the
// catalogue writes them with their words spaced.
#include <string>
#include <string_view>

namespace Tonvale::SongListTexts {

inline constexpr int kNoSongsFound = 91;
inline constexpr int kNoFavorites = 129;
inline constexpr int kFirstGenre = 130;  // the known genres' names follow in this order

struct KnownName {
    std::string_view name;  // as a catalogue or the filter list writes it (letters only compared, any case)
    int row;
};
inline constexpr KnownName kKnownNames[] = {
    {"All", 15},
    {"Favorite", 16},
    {"New", 11},
    {"Popular", 17},
    {"EDM", kFirstGenre},
    {"Pop", kFirstGenre + 1},
    {"Dance", kFirstGenre + 2},
    {"EasyListening", kFirstGenre + 3},
    {"Latin", kFirstGenre + 4},
    {"House", kFirstGenre + 5},
    {"RockMusic", kFirstGenre + 6},
    {"Rock", kFirstGenre + 6},
    {"HipHop", kFirstGenre + 7},
    {"RnB", kFirstGenre + 8},
    {"R&B", kFirstGenre + 8},
    {"Trance", kFirstGenre + 9},
    {"Jazz", kFirstGenre + 10},
    {"Classical", kFirstGenre + 11},
    {"Electronic", kFirstGenre + 12},
};

// The text row naming a filter, or -1 for a genre the game does not know.
int FilterRow(std::string_view name);
// A catalogue genre as the player reads it: "DrumAndBass" and "Drum_and_Bass" as "Drum And Bass"
// and "Drum and Bass"; text in other scripts as it is.
std::string SpacedWords(std::string_view name);

}  // namespace Tonvale::SongListTexts
