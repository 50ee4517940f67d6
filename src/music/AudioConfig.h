#pragma once
// Constants of the content store.
#include <string_view>

namespace Tonvale::BeatAudio::Data {

struct AudioConfig {
    static constexpr std::string_view LIST_SONG_CONFIG = "config_list_song_1.0.0.txt";  // packaged catalogue
    static constexpr std::string_view STRUCT_FILE_SAVED = "[{0}]{1}{2}";                // naming pattern, three slots
    static constexpr bool IS_ENCRYPT = false;  // files this build writes are stored as received
};

}  // namespace Tonvale::BeatAudio::Data
