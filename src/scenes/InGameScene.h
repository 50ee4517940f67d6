#pragma once
// The play scene "InGame": the level's logic (LevelRig) dressed with the tile, ball and scenery
// look, the camera rig with bloom, the song's ground theme, the score display with its banners and
// the tap-to-start overlay.
#include <memory>
#include <optional>
#include <string_view>

#include "level/DefaultEndRunPopups.h"
#include "level/LevelRig.h"
#include "level/LevelSong.h"

namespace Tonvale {

class InGameScene {
public:
    static constexpr std::string_view Name = "InGame";

    // How the next "InGame" starts; the app sets it from its command line.
    struct Launch {
        std::optional<LevelSong> song;  // else the game data's selected song
        DefaultEndRunPopups::Answer continueAnswer = DefaultEndRunPopups::Answer::Decline;
        bool loadAudio = true;    // false: the beat map alone (silent runs)
        uint32_t randomSeed = 0;  // 0: a fresh seed per level
    };
    static Launch& NextLaunch();

    static void Register();
    // Builds the scene into the active one (scene builders run inside a construction scope).
    static LevelRig::Objects Build();
    // The play scene's light, ambient and fog (what the tiles and the ball are seen in).
    static void ApplyLighting();
};

}  // namespace Tonvale
