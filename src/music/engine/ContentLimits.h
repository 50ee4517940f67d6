#pragma once
// The content store's limits on what it fetches: how long a server may take to answer or stall,
// and how large and how long a file may be. Tuning fields of BeatAudio (settings), read by every
// download of songs, beat maps and the catalogue.
#include <cstdint>

#include "music/BeatMapCheck.h"
#include "platform/net/HttpOptions.h"

namespace Tonvale::BeatAudio {

struct ContentLimits {
    long connectTimeoutMs = 10000;                                // ms to reach the content server
    long lowSpeedBytesPerSecond = 100;                            // a transfer slower than this (bytes/s) ...
    long lowSpeedSeconds = 15;                                    // ... for this many seconds in a row fails
    std::uint64_t maxAudioBytes = std::uint64_t{64} << 20;        // bytes of one song's audio file
    std::uint64_t maxBeatMapBytes = BeatMapCheck::kMaxTextBytes;  // bytes of one beat map
    std::uint64_t maxCatalogueBytes = std::uint64_t{64} << 20;    // bytes of the catalogue file
    double minAudioSeconds = 1.0;                                 // a song's audio is at least this long ...
    double maxAudioSeconds = 3600.0;                              // ... and at most this long (s)

    // The request options of one download whose body may hold up to maxBytes.
    Engine::HttpOptions Options(std::uint64_t maxBytes) const {
        Engine::HttpOptions options;
        options.connectTimeoutMs = connectTimeoutMs;
        options.lowSpeedBytesPerSecond = lowSpeedBytesPerSecond;
        options.lowSpeedSeconds = lowSpeedSeconds;
        options.maxBytes = maxBytes;
        return options;
    }
};

}  // namespace Tonvale::BeatAudio
