#pragma once
// The song list's downloads: makes sure a song's audio and beat-map files are stored (with the
// notices that tell the player), then loads the audio. Persistent: the first instance survives
// scene changes; a later one destroys itself as it is created.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Singleton.h"

namespace Engine {
class AudioClip;
}

namespace Tonvale::BeatAudio {

class DownloadTask final : public Engine::PersistentSingleton<DownloadTask> {
public:
    // Localised text ids of the notices: download started, succeeded, failed (+ the failure message).
    static constexpr int kNoticeDownloading = 85;
    static constexpr int kNoticeDownloaded = 86;
    static constexpr int kNoticeFailed = 87;
    // Raised with a localised text id and a text to append; the notice toast shows it.
    static inline Engine::Event<int, std::string> noticeRequested;

    // done(true) at once when both files are stored; otherwise downloads them from BeatAudio's
    // content server, passing progress percentages on, and reports the outcome.
    void EnsureSongFiles(const std::string& songName, const std::string& beatName, std::function<void(bool)> done,
                         std::function<void(int)> progress);
    // EnsureSongFiles, then the audio as a clip; onClip(null) when the files cannot be fetched or
    // the audio cannot be opened (a stored copy that cannot be opened is deleted first).
    void LoadSongAudio(const std::string& songName, const std::string& beatName,
                       std::function<void(std::shared_ptr<Engine::AudioClip>)> onClip,
                       std::function<void(int)> progress);

    // Deletes the writable folder's copy of songName when path is that copy (true); packaged
    // files stay.
    static bool DeleteUnreadableSong(const std::string& songName, const std::string& path);
};

}  // namespace Tonvale::BeatAudio
