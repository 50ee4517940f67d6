#pragma once
// A song catalogue made ready to apply away from the main thread: the per-song states in display
// order, the filter names and the search index. Applying it is then a swap.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "music/CatalogueIndex.h"
#include "music/ListSong.h"

namespace Tonvale {

class SongUserState;

// The store's per-song flags, read once on the main thread (the store is not shared with other
// threads), so that preparing reads nothing from it.
struct SongFlags {
    std::unordered_set<int32_t> favourite;  // "user_song_favorite_" + id holds true
    std::unordered_set<int32_t> unlocked;   // "user_song_unlock_" + id holds a non-zero int

    static SongFlags FromStore();
};

struct PreparedCatalogue {
    // Every song state lives in one table owned jointly by these pointers: no heap object per song.
    std::vector<std::shared_ptr<SongUserState>> songs;  // unlocked songs first, otherwise file order
    std::vector<std::string> genres;                    // the four fixed filters, then the catalogue's genres
    std::shared_ptr<BeatAudio::CatalogueIndex> index;   // positions into songs

    // Uses nothing but its arguments: safe on any thread.
    static PreparedCatalogue Prepare(BeatAudio::ListSong catalogue, const SongFlags& flags);
};

}  // namespace Tonvale
