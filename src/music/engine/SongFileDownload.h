#pragma once
// The two-file song download that BeatAudio and DownloadTask both run: the audio file, then its
// beat map, then one completion. Each file is checked before it takes its real name (ContentFetch:
// the audio must decode to a song's length, the beat map must give a playable song, no web page),
// so a broken or refused download leaves nothing that a later start would take as complete.
#include <functional>
#include <string>
#include <string_view>

#include "music/engine/ContentLimits.h"
#include "platform/core/Routine.h"

namespace Tonvale::BeatAudio {

class SongFileDownload {
public:
    using Completion = std::function<void(bool, const std::string&)>;
    using Progress = std::function<void(int)>;  // whole percent, 0..99 while the song request runs

    static constexpr std::string_view kNoNetworkMessage =
        "Internet is not available, please try again with internect conection!!!";

    static bool NetworkUnavailable();

    // Song file then beat file. Callbacks are called at the moment of each report, so a caller that
    // swaps the callbacks it forwards to is honoured.
    static Engine::Routine Song(std::string linkServer, std::string songName, std::string beatName,
                                ContentLimits limits, Progress progress, Completion completion);
    // songName, when given and stored, is the audio the beat map must fit (ContentCheck::
    // BeatsPastTheAudio); a map that falls past its end refuses both, so both are fetched again.
    static Engine::Routine Beat(std::string linkServer, std::string beatName, ContentLimits limits,
                                Completion completion, std::string songName = {});
};

}  // namespace Tonvale::BeatAudio
