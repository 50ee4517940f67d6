#pragma once
// The main menu's tabs, in the left-to-right order of their buttons (which sets the slide direction).
#include <cstdint>

namespace Tonvale {

enum class MenuTab : int32_t { MUSIC = 0, PROFILE = 1, SHOP = 2, SETTING = 3 };

inline constexpr int kMenuTabCount = 4;

}  // namespace Tonvale
