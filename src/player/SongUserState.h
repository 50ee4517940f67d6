#pragma once
// One catalogue song with the player's per-song flags. The game data hands these out through
// shared_ptr, so the song list, the selection and the results popup all see one cache.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "music/SongInfor.h"

namespace Tonvale {

class SongUserState {
public:
    BeatAudio::Data::SongInfor info;  // the catalogue entry
    uint32_t coverTop = 0;            // a player's own song: its cover colours (0xRRGGBB), drawn from the music
    uint32_t coverBottom = 0;

    // packagedDefault: the packaged default song, whose audio and beat-map files are copied from
    // the app package into the writable folder when missing there.
    explicit SongUserState(BeatAudio::Data::SongInfor entry, bool packagedDefault = false);

    bool IsFavorite();
    void SetFavorite(bool favourite);
    // Free songs are always unlocked (their key is not read); others when their key is non-zero.
    bool IsUnlocked();
    void SetUnlocked(bool unlocked);  // writes 1 or 0 and flushes the store at once
    // One of the comma-separated parts of Genre (empty parts dropped, no trimming) equals genre.
    bool HasGenre(std::string_view genre) const;

    // Fills both caches at once from flags read beforehand, so no store read follows.
    void SetCachedFlags(bool favourite, bool unlocked);

    // Genre split on commas, parts that are empty or only blanks dropped, parts not trimmed.
    static std::vector<std::string> SplitGenre(std::string_view genre);

private:
    std::optional<bool> favourite_;  // empty until first read
    std::optional<bool> unlocked_;   // empty until first read
};

}  // namespace Tonvale
