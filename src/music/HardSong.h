#pragma once
// Difficulty of a catalogue entry (SongInfor.Hard); the numbers are what files store.
#include <cstdint>

namespace Tonvale::BeatAudio::Data {

enum class HardSong : int32_t { Easy = 0, Normal = 1, Hard = 2, VeryHard = 3 };

}  // namespace Tonvale::BeatAudio::Data
