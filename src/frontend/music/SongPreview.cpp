/*
 * Previews a list's songs as background music. A tap goes to Toggle first; when that returns false
 * the caller fetches the clip with Load and hands it to Play. songId is only read here, so keeping
 * it up to date is the caller's part.
 */
#include "frontend/music/SongPreview.h"

#include <utility>

#include "frontend/music/CellBaiHat.h"
#include "platform/audio/AudioClip.h"
#include "player/GameData.h"
#include "player/SongUserState.h"
#include "player/SoundController.h"

namespace Tonvale {

bool SongPreview::Toggle(CellBaiHat& cell) const {
    if (!cell.song || cell.song->info.Id != songId) return false;
    SoundController* sound = SoundController::Exists() ? SoundController::Instance() : nullptr;
    // With no sound there is nothing to pause, but the tap still counts as handled, so the caller
    // loads nothing.
    if (!sound) return true;
    const bool playing = sound->IsMusicPlaying();
    if (playing)
        sound->PauseMusic();
    else
        sound->ResumeMusic();
    cell.SetPreviewing(!playing);
    return true;
}

void SongPreview::Load(const SongUserState& song, Engine::Handle<CellBaiHat> cell,
                       std::function<void(std::shared_ptr<Engine::AudioClip>)> onLoaded) {
    GameData* data = GameData::Instance();
    // onLoaded is not called in this case.
    if (!data) return;
    // Both callbacks hold a handle, as the cell may be gone before the audio arrives; onLoaded
    // runs either way.
    data->LoadSongAudio(
        song.info.source_Audio, song.info.source_Beat,
        [cell, onLoaded = std::move(onLoaded)](std::shared_ptr<Engine::AudioClip> clip) {
            if (CellBaiHat* c = cell.Get()) c->ShowProgress(false, 0);
            if (onLoaded) onLoaded(std::move(clip));
        },
        [cell](int percent) {
            if (CellBaiHat* c = cell.Get()) c->ShowProgress(true, percent);
        });
}

void SongPreview::Play(std::shared_ptr<Engine::AudioClip> clip, const SongUserState& song) {
    if (SoundController* sound = SoundController::Instance()) sound->PlayMusic(std::move(clip), song.info.source_Audio);
}

}  // namespace Tonvale
