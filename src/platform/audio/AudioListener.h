#pragma once
// The ear of the game: one global volume and one global pause over every source.
namespace Engine {

struct AudioListener {
    static void SetVolume(float volume);  // 0..1 (values above 1 amplify)
    static float Volume();
    static void SetPause(bool paused);  // while paused nothing plays and no source advances
    static bool IsPaused();
};

}  // namespace Engine
