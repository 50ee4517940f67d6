/*
 * Sends each event line to one process-wide sink, or to the console log while that sink is null.
 */
#include "music/engine/MusicEventLog.h"

#include <atomic>

#include "platform/core/Log.h"

namespace Tonvale::BeatAudio {

namespace {
std::atomic<MusicEventSink> sink{nullptr};
}

void SetMusicEventSink(MusicEventSink next) { sink.store(next); }

void LogMusicEvent(std::string_view text) {
    // A single load, so the pointer tested is also the one called.
    if (MusicEventSink to = sink.load()) {
        to(text);
        return;
    }
    Engine::Debug::Log(text);
}

}  // namespace Tonvale::BeatAudio
