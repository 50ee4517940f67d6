#pragma once
// The packaged list of named effect clips ("Button_Click", "Coin_Eat", …) and the menu music.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AudioClip;
}

namespace Tonvale {

class SoundEffectData {
public:
    struct Entry {
        std::string name;
        std::shared_ptr<Engine::AudioClip> clip;  // null when its file could not be read
    };
    std::vector<Entry> entries;  // one-shot effects
    std::vector<Entry> music;    // menu music tracks ("Menu_Music"), streamed while they play

    // The first effect with that name, or null.
    const Entry* Find(std::string_view name) const;
    // The first music track with that name, or null.
    const Entry* FindMusic(std::string_view name) const;

    static constexpr std::string_view PackagedPath = "data/sounds.json";
    // Reads the list, decodes every effect clip and opens every music track; entries whose clip is
    // missing are kept without a clip (and logged by the loader).
    static std::shared_ptr<SoundEffectData> LoadPackaged();
};

}  // namespace Tonvale
