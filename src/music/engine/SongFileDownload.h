#pragma once
// The two-file song download that BeatAudio and DownloadTask both run: the audio file, then its
// beat map, then one completion. Files land in the writable folder only when their transfer was
// whole and not empty (temporary file, then rename), so a broken download is retried next time.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Routine.h"

namespace Tonvale::BeatAudio {

class SongFileDownload {
public:
    using Completion = std::function<void(bool, const std::string&)>;
    using Progress = std::function<void(int)>;   // whole percent, 0..99 while the song request runs

    static constexpr std::string_view kNoNetworkMessage =
        "Internet is not available, please try again with internect conection!!!";

    static bool NetworkUnavailable();

    // Song file then beat file. Callbacks are called at the moment of each report, so a caller that
    // swaps the callbacks it forwards to is honoured.
    static Engine::Routine Song(std::string linkServer, std::string songName, std::string beatName, Progress progress,
                                Completion completion);
    static Engine::Routine Beat(std::string linkServer, std::string beatName, Completion completion);
};

}  // namespace Tonvale::BeatAudio
