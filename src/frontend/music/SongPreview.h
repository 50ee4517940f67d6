#pragma once
// A list's song preview, shared by the music tab and the results: a tap on the preview of the song
// playing pauses or resumes it, a tap on another song's fetches its audio (the cell shows the
// progress) and plays it as the background music.
#include <functional>
#include <memory>

#include "platform/core/Handle.h"

namespace Engine {
class AudioClip;
}  // namespace Engine

namespace Tonvale {

class CellBaiHat;
class SongUserState;

struct SongPreview {
    int songId = -1;  // the song previewing, -1 none

    // A tap on the preview of the song previewing: pauses or resumes it, and the cell shows which.
    // False for any other song, which is the caller's to load.
    bool Toggle(CellBaiHat& cell) const;

    // Fetches the song's files and audio, with the progress on the cell while there is one;
    // onLoaded gets the clip (null when it failed).
    static void Load(const SongUserState& song, Engine::Handle<CellBaiHat> cell,
                     std::function<void(std::shared_ptr<Engine::AudioClip>)> onLoaded);
    // The song's clip as the background music (a clip already playing under its name goes on).
    static void Play(std::shared_ptr<Engine::AudioClip> clip, const SongUserState& song);
};

}  // namespace Tonvale
