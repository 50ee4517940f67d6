#pragma once
// A player's own songs (made on the device from their audio files) share the catalogue's id space
// and per-song keys; they take ids from kFirstOwnSongId up, which no catalogue uses.
#include <cstdint>
#include <string_view>

namespace Tonvale::BeatAudio {

inline constexpr int32_t kFirstOwnSongId = 900000000;
inline constexpr int kMaxOwnSongs = 200;
inline constexpr std::string_view kOwnSongsFolder = "own";      // under the writable folder
inline constexpr std::string_view kMySongsFilter = "My songs";  // the song list's filter of them

inline constexpr bool IsOwnSongId(int32_t id) { return id >= kFirstOwnSongId; }

}  // namespace Tonvale::BeatAudio
