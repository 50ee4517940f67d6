/*
 * Turns a parsed song list into shared song states, filter names and a search index, using a
 * snapshot of the player's stored flags. FromStore takes that snapshot first; Prepare then names
 * the genres, moves the unlocked songs to the front, and fills the index and the state table in
 * one pass over that final order.
 */
#include "player/PreparedCatalogue.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "platform/storage/PlayerPrefs.h"
#include "player/GameConfig.h"
#include "player/GameData.h"
#include "player/SongUserState.h"

namespace Tonvale {

namespace {

using BeatAudio::Data::SongInfor;
using BeatAudio::Data::UnlockCondition;
using Engine::PlayerPrefs;

// The song id after a per-song key's prefix; false for any other key.
bool SongIdOf(std::string_view key, std::string_view prefix, int32_t& id) {
    if (!key.starts_with(prefix)) return false;
    const char* first = key.data() + prefix.size();
    const char* last = key.data() + key.size();
    const auto [end, error] = std::from_chars(first, last, id);
    // The whole rest of the key must be one number: "12" gives 12, while an empty rest, "12x" or a
    // value too large for int32_t is refused. id may already be overwritten by then, so callers
    // use it only on true.
    return first != last && error == std::errc() && end == last;
}

bool IsTrueText(std::string_view text) {
    return text.size() == 4 && std::equal(text.begin(), text.end(), "true", [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
           });
}

}  // namespace

SongFlags SongFlags::FromStore() {
    SongFlags flags;
    int32_t id = 0;
    for (const PlayerPrefs::Entry& entry : PlayerPrefs::AllEntries()) {
        if (entry.kind == PlayerPrefs::Entry::Kind::Text && IsTrueText(entry.text) &&
            SongIdOf(entry.key, GameConfig::user_song_favorite_, id))
            flags.favourite.insert(id);
        else if (entry.kind == PlayerPrefs::Entry::Kind::Int && entry.intValue != 0 &&
                 SongIdOf(entry.key, GameConfig::user_song_unlock_, id))
            flags.unlocked.insert(id);
    }
    return flags;
}

PreparedCatalogue PreparedCatalogue::Prepare(BeatAudio::ListSong catalogue, const SongFlags& flags) {
    std::vector<SongInfor>& entries = catalogue.listSong;
    auto index = std::make_shared<BeatAudio::CatalogueIndex>();
    // Genres are named in order of first appearance in the file, before the list is reordered.
    for (const SongInfor& entry : entries) index->AddGenreNames(entry.Genre.view());
    auto unlocked = [&flags](const SongInfor& entry) {
        return entry.UnlockCondition == UnlockCondition::Free || flags.unlocked.contains(entry.Id);
    };
    std::stable_partition(entries.begin(), entries.end(), unlocked);

    auto table = std::make_shared<std::vector<SongUserState>>();
    table->reserve(entries.size());
    for (SongInfor& entry : entries) {
        // Indexed before the move below takes the entry's contents, and in the same order as the
        // table, so that index positions match songs.
        index->Add(entry);
        const bool isUnlocked = unlocked(entry);
        const bool favourite = flags.favourite.contains(entry.Id);
        table->emplace_back(std::move(entry)).SetCachedFlags(favourite, isUnlocked);
    }
    PreparedCatalogue prepared;
    prepared.songs.reserve(table->size());
    // Each pointer aims at one state but shares ownership of the whole table. Taken only once the
    // table is full, since a reallocation would leave them dangling.
    for (SongUserState& state : *table) prepared.songs.emplace_back(table, &state);
    prepared.genres.assign(GameData::FixedGenres.begin(), GameData::FixedGenres.end());
    prepared.genres.insert(prepared.genres.end(), index->genres().begin(), index->genres().end());
    prepared.index = std::move(index);
    return prepared;
}

}  // namespace Tonvale
