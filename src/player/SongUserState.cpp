/*
 * Keeps a song's favourite and unlocked flags in optional caches over the player's store. A getter
 * reads the store once and then answers from its cache, the setters update cache and store
 * together, and SetCachedFlags fills the caches without writing to the store.
 */
#include "player/SongUserState.h"

#include "music/CatalogueIndex.h"

#include "platform/storage/PlayerPrefs.h"
#include "player/GameConfig.h"
#include "player/GameResources.h"
#include "player/PlayerStore.h"

namespace Tonvale {

using BeatAudio::Data::UnlockCondition;
using Engine::PlayerPrefs;

SongUserState::SongUserState(BeatAudio::Data::SongInfor entry, bool packagedDefault) : info(std::move(entry)) {
    if (!packagedDefault) return;
    // The paths come from info because entry has already been moved from.
    GameResources::CopyPackagedMusic(info.source_Audio);
    GameResources::CopyPackagedMusic(info.source_Beat);
}

bool SongUserState::IsFavorite() {
    if (!favourite_)
        favourite_ = PlayerStore::ReadBool(GameConfig::Key(GameConfig::user_song_favorite_, info.Id), false);
    return *favourite_;
}

void SongUserState::SetFavorite(bool favourite) {
    favourite_ = favourite;
    PlayerStore::WriteBool(GameConfig::Key(GameConfig::user_song_favorite_, info.Id), favourite);
}

bool SongUserState::IsUnlocked() {
    // Tested before the cache, so even SetUnlocked(false) does not lock a free song.
    if (info.UnlockCondition == UnlockCondition::Free) return true;
    if (!unlocked_) unlocked_ = PlayerPrefs::GetInt(GameConfig::Key(GameConfig::user_song_unlock_, info.Id), 0) != 0;
    return *unlocked_;
}

void SongUserState::SetUnlocked(bool unlocked) {
    unlocked_ = unlocked;
    PlayerPrefs::SetInt(GameConfig::Key(GameConfig::user_song_unlock_, info.Id), unlocked ? 1 : 0);
    PlayerPrefs::Save();
}

std::vector<std::string> SongUserState::SplitGenre(std::string_view genre) {
    std::vector<std::string> parts;
    for (std::string_view part : BeatAudio::CatalogueIndex::GenreParts(genre)) parts.emplace_back(part);
    return parts;
}

void SongUserState::SetCachedFlags(bool favourite, bool unlocked) {
    favourite_ = favourite;
    unlocked_ = unlocked;
}

bool SongUserState::HasGenre(std::string_view genre) const {
    // A part must match in full: "Pop, Rock" splits into "Pop" and " Rock", so asking for "Rock"
    // finds nothing.
    for (std::string_view part : BeatAudio::CatalogueIndex::GenreParts(info.Genre.view()))
        if (part == genre) return true;
    return false;
}

}  // namespace Tonvale
