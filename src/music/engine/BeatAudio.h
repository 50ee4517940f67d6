#pragma once
// The content manager: reads stored beat maps and catalogues, downloads songs (audio and beat
// map) and the catalogue from the content server, and loads stored audio. Persistent: the first
// instance survives scene changes; a later one destroys itself as it is created.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "music/CatalogueStream.h"
#include "music/ListSong.h"
#include "music/Song.h"
#include "music/engine/ContentLimits.h"
#include "music/engine/LoadResult.h"
#include "platform/core/Singleton.h"

namespace Engine {
class AudioClip;
class HttpRequest;
}  // namespace Engine

namespace Tonvale::BeatAudio::GameInterface {

class BeatAudio final : public Engine::PersistentSingleton<BeatAudio> {
public:
    using Completion = LoadCallback;            // once: done (with a note) or failed (with the error)
    using Progress = std::function<void(int)>;  // whole percent
    using SongCallback = std::function<void(Song)>;
    using CatalogueCallback = std::function<void(std::optional<ListSong>)>;  // nothing: no catalogue
    using ClipCallback = std::function<void(std::shared_ptr<Engine::AudioClip>)>;

    std::string linkServer;  // content server base address (LINK_SERVER); a file's address is this + its name
    std::string keyConfig;   // catalogue masking key (KEY_CONFIG)
    ContentLimits limits;    // time-outs and size caps of every download

    // Beat maps. The stored file of that name (deciphered when marked); a missing or empty file
    // logs "File saved is failed" and gives the empty Song. A stored map that cannot be played
    // is deleted, so the next play fetches it again.
    void Load_Song_Downloaded(const std::string& fileName, const SongCallback& callback);
    // The same through the packaged-file rule (writable copy first, else the packaged file).
    void LoadSongFromStreamingAssets(const std::string& fileName, const SongCallback& callback);

    // Catalogues. The stored file, unmasked with keyConfig; nothing when empty or unreadable.
    void Load_Config_Downloaded(const std::string& fileName, const CatalogueCallback& callback);
    // The same with the key given: touches no engine object, so a worker thread may call it.
    static void LoadStoredConfig(const std::string& fileName, const std::string& key,
                                 const CatalogueCallback& callback);
    // The stored file read a piece at a time, each entry to the sink as it is read (worker-safe).
    static CatalogueStream::Result StreamStoredConfig(const std::string& fileName, const std::string& key,
                                                      const CatalogueReader::Sink& sink);
    // A packaged plain-JSON catalogue at path; nothing when empty or unreadable.
    void Load_Config_From_StreamingAssets(const std::string& path, const CatalogueCallback& callback);
    // Downloads the catalogue at address into the writable folder under its last path segment;
    // the stored file is replaced only by one that decodes to a catalogue with songs.
    // A download that ends while holdCompletions says so is checked, stored and reported in the
    // first frame after.
    void Download_Config_ListSong(const std::string& address, Completion completion);

    // True while finished catalogue downloads must not report: a run is in play, and what the
    // report does (a store write, the callbacks) would land in its frames. Set by the play scene.
    using HoldCheck = bool (*)();
    static void SetHoldCompletionsWhile(HoldCheck check);

    // Makes sure the song's audio and beat-map files are stored, downloading what is missing.
    // A second call before the first has finished replaces the callbacks: both report to it.
    void DownloadSong(const std::string& songName, const std::string& beatName, Completion completion,
                      Progress progress);
    // The beat half of DownloadSong, reporting to the stored completion.
    void DownloadBeat(const std::string& beatName);

    // GET of address: a progress report every frame, then the finished one (failed with the error
    // text, or done with the request).
    void IEDownload(const std::string& address, LoadCallback report);
    // The stored audio file of that name (packaged rule, else the writable folder) as a clip;
    // null when it cannot be opened.
    void Load_Audio_Downloaded(const std::string& name, const ClipCallback& callback);

private:
    void ReportCompletion(bool success, const std::string& message);
    void ReportProgress(int percent);
    Engine::Routine RunConfigDownload(std::string address, std::string target, Completion completion);
    Engine::Routine RunIEDownload(std::shared_ptr<Engine::HttpRequest> request, LoadCallback report);

    static inline std::atomic<HoldCheck> holdCompletions_{nullptr};
    Completion downloadCompletion_;  // of the current song download
    Progress downloadProgress_;
    std::shared_ptr<Engine::HttpRequest> currentRequest_;  // of the generic download step
};

}  // namespace Tonvale::BeatAudio::GameInterface
