#pragma once
// Names of the player profile's preference keys, and the defaults of the stored booleans.
// Per-song and per-ball keys are a prefix followed by the decimal id.
#include <array>
#include <string>
#include <string_view>

namespace Tonvale {

class GameConfig {
public:
    static constexpr std::string_view User_Golds = "User_Golds";              // int, coins
    static constexpr std::string_view User_Gems = "User_Gems";                // int, gems
    static constexpr std::string_view User_Score = "User_Score";              // int, leaderboard total
    static constexpr std::string_view User_SongsPlayed = "User_SongsPlayed";  // int, runs that reached the results
    static constexpr std::string_view User_Name = "User_Name";                // string, leaderboard name
    static constexpr std::string_view User_LAST_PLAYED_BALL = "User_LAST_PLAYED_BALL";  // int, selected ball key
    static constexpr std::string_view User_Ball_Unlocked_ = "User_Ball_Unlocked_";      // bool + ball id
    static constexpr std::string_view User_LAST_PLAYEDSONG = "User_LAST_PLAYEDSONG";    // string, source_Audio
    static constexpr std::string_view User_LAST_SONG_ENTRY = "User_LAST_SONG_ENTRY";    // string, selected entry's JSON
    static constexpr std::string_view User_Sensitive = "User_Sensitive";                // int, steering sensitivity
    static constexpr std::string_view User_Setting_Sound = "User_Setting_Sound";        // bool, effects on
    static constexpr std::string_view User_Setting_Music = "User_Setting_Music";        // bool, music on
    static constexpr std::string_view IS_1st_PLAYGAME = "IS_1st_PLAYGAME";              // bool, not played yet
    static constexpr std::string_view COMPLETED_TUTORIAL = "COMPLETED_TUTORIAL";        // bool, tutorial done
    static constexpr std::string_view User_Setting_Vibration = "User_Setting_Vibration";  // bool, vibrator on
    static constexpr std::string_view User_Setting_ReducedFlashing =
        "User_Setting_ReducedFlashing";  // bool, softer flashes
    static constexpr std::string_view User_Setting_HighContrast =
        "User_Setting_HighContrast";                                            // bool, high-contrast tiles
    static constexpr std::string_view User_Audio_Offset = "User_Audio_Offset";  // int ms the picture trails the music

    static constexpr std::string_view user_song_best_score_ = "user_song_best_score_";  // int + song id
    static constexpr std::string_view user_song_star_ = "user_song_star_";              // int 0..3 + song id
    static constexpr std::string_view user_song_favorite_ = "user_song_favorite_";      // bool + song id
    static constexpr std::string_view user_song_unlock_ = "user_song_unlock_";  // int + song id, non-zero: unlocked

    struct BoolKey {
        std::string_view key;
        bool defaultValue;
    };
    // Every boolean of the profile with the value it reads as while absent (or unreadable).
    // The per-id prefixes stand for all their keys.
    static constexpr std::array<BoolKey, 9> BoolKeys{{
        {User_Setting_Sound, true},
        {User_Setting_Music, true},
        {User_Setting_Vibration, true},
        {User_Setting_ReducedFlashing, false},
        {User_Setting_HighContrast, false},
        {IS_1st_PLAYGAME, true},
        {COMPLETED_TUTORIAL, false},
        {User_Ball_Unlocked_, false},
        {user_song_favorite_, false},
    }};

    // prefix + decimal id ("user_song_star_" and 12 give "user_song_star_12").
    static std::string Key(std::string_view prefix, int id) { return std::string(prefix) + std::to_string(id); }
};

}  // namespace Tonvale
