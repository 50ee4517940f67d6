#pragma once
// The per-beat behaviour of a tile, stored as a 32-bit integer, and what each mode asks of a tile.
#include <array>
#include <cstdint>

namespace Tonvale {

enum class TileMode : int32_t {
    Static = 0,             // plain tile
    MoveWithCurver = 1,     // sways sideways along the generator's sway curve
    StraightWith1Dead = 2,  // one fake tile half a lane width beside it, toward the centre
    StraightWith2Dead = 3,  // sits on one of three lanes; fake tiles fill the two others
};

struct TileModeInfo {
    TileMode mode;
    const char* name;
    int fakeTiles;     // fake tiles placed beside the tile
    bool snapsToLane;  // x snaps to −width/2, 0 or +width/2
    bool sways;        // x follows the sway curve
};

inline constexpr std::array<TileModeInfo, 4> TileModes{{
    {TileMode::Static, "Static", 0, false, false},
    {TileMode::MoveWithCurver, "MoveWithCurver", 0, false, true},
    {TileMode::StraightWith1Dead, "StraightWith1Dead", 1, false, false},
    {TileMode::StraightWith2Dead, "StraightWith2Dead", 2, true, false},
}};

inline constexpr const TileModeInfo& InfoOf(TileMode mode) { return TileModes[static_cast<size_t>(mode)]; }

}  // namespace Tonvale
