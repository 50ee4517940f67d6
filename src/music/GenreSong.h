#pragma once
// Genre names of the catalogue (SongInfor.Genre holds one or more names, comma separated).
#include <array>
#include <cstdint>
#include <string_view>

namespace Tonvale::BeatAudio::Data {

enum class GenreSong : int32_t {
    Unknow = 0,
    Classic = 1,
    Pop = 2,
    Country = 3,
    RnB = 4,
    RockMusic = 5,
    Latin = 6,
    Jazz = 7,
    HipHop = 8,
    Folk = 9,
    EDM = 10,
    Comedy = 11,
    Flamenco = 12,
    EasyListening = 13,
    Blues = 14,
    Opera = 15,
    House = 16,
};

// Indexed by the enumeration's number.
inline constexpr std::array<std::string_view, 17> kGenreSongNames{
    "Unknow", "Classic", "Pop",    "Country",  "RnB",           "RockMusic", "Latin", "Jazz", "HipHop",
    "Folk",   "EDM",     "Comedy", "Flamenco", "EasyListening", "Blues",     "Opera", "House"};

}  // namespace Tonvale::BeatAudio::Data
