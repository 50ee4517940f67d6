#pragma once
// Style names of the catalogue (SongInfor.Style holds the name as text).
#include <array>
#include <cstdint>
#include <string_view>

namespace Tonvale::BeatAudio::Data {

enum class StyleSong : int32_t {
    Unknow = 0,
    Love = 1,
    Children = 2,
    Religious = 3,
    Army = 4,
    Dance = 5,
    Soundtrack = 6,
    Christmas = 7,
    Event = 8,
};

// Indexed by the enumeration's number.
inline constexpr std::array<std::string_view, 9> kStyleSongNames{
    "Unknow", "Love", "Children", "Religious", "Army", "Dance", "Soundtrack", "Christmas", "Event"};

}  // namespace Tonvale::BeatAudio::Data
