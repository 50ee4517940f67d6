/*
 * Both flips write PlayerStore first and then pass on the value read back from it, so players and
 * captions follow the same stored state. A missing sound controller or song is skipped, and the
 * setting is still stored.
 */
#include "frontend/settings/SoundSwitches.h"

#include "music/engine/LoadMusicData.h"
#include "platform/core/World.h"
#include "player/PlayerStore.h"
#include "player/SoundController.h"

namespace Tonvale::SoundSwitches {

void FlipSound() {
    PlayerStore::SetSoundOn(!PlayerStore::IsSoundOn());
    if (SoundController* sound = SoundController::Instance()) sound->SetEffectsOn(PlayerStore::IsSoundOn());
}

void FlipMusic() {
    PlayerStore::SetMusicOn(!PlayerStore::IsMusicOn());
    if (SoundController* sound = SoundController::Instance()) {
        if (PlayerStore::IsMusicOn())
            sound->FadeInMusic(true);
        else
            sound->FadeOutMusic(true);
    }
    if (auto* song = Engine::World::FindObjectOfType<BeatAudio::LoadMusicData>()) song->ApplyMusicSetting();
}

int CaptionRow(bool on) { return on ? kTextOn : kTextOff; }

}  // namespace Tonvale::SoundSwitches
