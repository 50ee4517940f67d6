#pragma once
// One audio file made into a stored song, all on the calling (worker) thread: the file is probed,
// held to the limits, analysed, copied with its map into a part folder, checked as a downloaded
// song is, and committed under the next free id. Any refusal or a cancel leaves nothing behind.
#include <cstdint>
#include <optional>
#include <string>

#include "analysis/AnalysisWorker.h"
#include "import/OwnSongStore.h"

namespace Tonvale::Import {

enum class Problem { None, NotAudio, Unreadable, TooShort, TooLong, NoBeats, NoRoom, TooMany, Damaged, Cancelled };

// Short name of a problem for logs and reports ("not audio", "too short" ...).
const char* ProblemName(Problem problem);

struct ImportSettings {
    double shortestSeconds = 20;      // audio shorter than this is refused (s)
    double longestSeconds = 20 * 60;  // and longer than this (s)
    uint64_t spareBytes = 16u << 20;  // what must stay free on the disk besides the song (bytes)
    int maxSongs = 200;               // songs a player may add
};

struct ImportOutcome {
    Problem problem = Problem::None;
    std::string reason;              // what the log says
    std::optional<StoredSong> song;  // the stored song when problem is None
};

ImportOutcome RunImport(const std::string& path, const ImportSettings& settings,
                        Analysis::AnalysisWorker::Control& control);

// The song's name when its file carries no title tag: the file name without its extension.
std::string NameFromFile(const std::string& path);
// Cover colours (0xRRGGBB, top and bottom) drawn from the music: tempo sets the hue, the sound's
// brightness turns the second one, its loudness lights it.
void CoverColours(double bpm, double brightness, double loudness, uint32_t& top, uint32_t& bottom);
// The HardSong value of a map by its density: normal-track beats per second.
int32_t HardFromDensity(double beatsPerSecond);

}  // namespace Tonvale::Import
