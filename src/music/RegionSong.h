/*
 * Pairs each region's number with its name, the number serving as the index into the name array.
 */
#pragma once
// Region names of the catalogue (SongInfor.Region holds the name as text).
#include <array>
#include <cstdint>
#include <string_view>

namespace Tonvale::BeatAudio::Data {

// The numbers run from 0 to 22 without a gap, so kRegionSongNames[22] is "VietNam". A new region
// needs the next number, a name at that same position and a larger array size; reordering one list
// alone would give regions wrong names.
enum class RegionSong : int32_t {
    Unkown = 0,
    Australia = 1,
    Belgium = 2,
    Brazil = 3,
    Canada = 4,
    China = 5,
    Denmark = 6,
    Finland = 7,
    France = 8,
    Germany = 9,
    Indonesia = 10,
    Japan = 11,
    Korea = 12,
    Mexico = 13,
    Netherlands = 14,
    Norway = 15,
    Sweden = 16,
    Switzerland = 17,
    Taiwan = 18,
    Thailand = 19,
    UnitedKingdom = 20,
    UnitedStates = 21,
    VietNam = 22,
};

// Indexed by the enumeration's number.
inline constexpr std::array<std::string_view, 23> kRegionSongNames{
    "Unkown", "Australia",   "Belgium",   "Brazil",   "Canada",        "China",        "Denmark",     "Finland",
    "France", "Germany",     "Indonesia", "Japan",    "Korea",         "Mexico",       "Netherlands", "Norway",
    "Sweden", "Switzerland", "Taiwan",    "Thailand", "UnitedKingdom", "UnitedStates", "VietNam"};

}  // namespace Tonvale::BeatAudio::Data
