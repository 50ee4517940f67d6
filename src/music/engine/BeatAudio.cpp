/*
 * Loads beat maps, catalogues and audio from stored or shipped files and downloads them from the
 * server. Each load hands its result to a callback, with an empty Song, a nullopt or a null clip
 * standing for failure. Downloads run as routines that are resumed frame by frame; their start
 * methods return at once and report through a completion. Song and beat downloads share the
 * callbacks stored in this object, while catalogue downloads carry their own and can be held back
 * by a process-wide check.
 */
#include "music/engine/BeatAudio.h"

#include <filesystem>
#include <system_error>

#include "music/CatalogueCodec.h"
#include "music/engine/BeatMapReader.h"
#include "music/engine/ContentCheck.h"
#include "music/engine/ContentFetch.h"
#include "music/engine/ContentNames.h"
#include "music/engine/DownloadTask.h"
#include "music/engine/FileController.h"
#include "music/engine/FileManager.h"
#include "music/engine/MusicEventLog.h"
#include "music/engine/NoticeRows.h"
#include "music/engine/SongFileDownload.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"
#include "platform/net/HttpRequest.h"
#include "platform/storage/Files.h"

namespace Tonvale::BeatAudio::GameInterface {

namespace fs = std::filesystem;
using Engine::Debug;

void BeatAudio::Load_Song_Downloaded(const std::string& fileName, const SongCallback& callback) {
    // The lambda captures by reference, so it relies on loadDownloadedAsset calling it before
    // returning. An empty text means nothing was loaded and deletes nothing; a text without beats
    // deletes the file, and the callback still receives the empty Song.
    FileController::loadDownloadedAsset(fileName, [&](const std::string& text) {
        Song song = BeatMapReader::SongFromLoadedText(text);
        if (!text.empty() && song.nodes.empty()) {
            // Unplayable as stored: fetched afresh at the next play instead of failing for ever.
            std::optional<fs::path> path = FileController::PersistentPath(fileName);
            std::error_code error;
            // With an error code, remove does not throw, and it returns true only if a file was
            // deleted, so the warning is not logged otherwise.
            if (path && fs::remove(*path, error))
                Debug::LogWarning("Deleted the stored beat map " + fileName + ": it gives no beats");
        }
        if (callback) callback(std::move(song));
    });
}

void BeatAudio::LoadSongFromStreamingAssets(const std::string& fileName, const SongCallback& callback) {
    std::string path = FileController::GetStreamingAssetsPath(fileName);
    // The callback is captured by value here, so it stays usable if the load finishes after this
    // method has returned.
    FileController::Load_File_From_StreammingAssets(path, [callback](const std::string& text) {
        if (callback) callback(BeatMapReader::SongFromLoadedText(text));
    });
}

void BeatAudio::Load_Config_Downloaded(const std::string& fileName, const CatalogueCallback& callback) {
    LoadStoredConfig(fileName, keyConfig, callback);
}

void BeatAudio::LoadStoredConfig(const std::string& fileName, const std::string& key,
                                 const CatalogueCallback& callback) {
    LogMusicEvent("Load file config: " + fileName);
    if (!callback) return;
    // Filled inside the lambda and read after the call. It stays empty if the file gave no text or
    // could not be decoded with the key, and the callback then gets nullopt.
    std::optional<std::string> inner;
    FileController::loadDownloadedAssetWithoutDecrypt(fileName, [&](const std::string& text) {
        if (!text.empty()) inner = CatalogueCodec::DecodeText(text, key);
    });
    // The file's text is gone by now: only the unmasked JSON is held while the entries are read.
    std::optional<ListSong> catalogue = inner ? ListSong::FromText(*inner) : std::nullopt;
    // Frees the decoded text before the callback runs, so that text and entries are not both in
    // memory during its work.
    inner.reset();
    callback(std::move(catalogue));
}

CatalogueStream::Result BeatAudio::StreamStoredConfig(const std::string& fileName, const std::string& key,
                                                      const CatalogueReader::Sink& sink) {
    LogMusicEvent("Load file config: " + fileName);
    std::optional<fs::path> path = FileController::PersistentPath(fileName);
    // A refused name gives a default Result, and the sink is never called.
    if (!path) return {};
    CatalogueStream::Result result = CatalogueStream::ReadFile(*path, key, sink);
    if (result.outcome == CatalogueStream::Outcome::NotBase64) Debug::LogError("Catalogue file is not Base64 text");
    if (result.outcome == CatalogueStream::Outcome::NotJson)
        Debug::LogError("Catalogue is not valid JSON: " + result.error);
    return result;
}

void BeatAudio::Load_Config_From_StreamingAssets(const std::string& path, const CatalogueCallback& callback) {
    FileController::Load_File_From_StreammingAssets(path, [callback](const std::string& text) {
        if (!callback) return;
        if (text.empty()) {
            callback(std::nullopt);
            return;
        }
        // Parsed as it stands, without the key decoding that stored catalogues go through.
        callback(ListSong::FromText(text));
    });
}

void BeatAudio::Download_Config_ListSong(const std::string& address, Completion completion) {
    LogMusicEvent("start load file config from: " + address);
    std::string name = ContentNames::LastPathSegment(address);
    std::optional<fs::path> target = FileController::PersistentPath(name);
    // The name is checked before the network, so a refused name is reported as such even when
    // offline. Both early exits call the completion before this method returns.
    if (!target) {
        if (completion) completion(LoadResult::Failed(ContentNames::RefusedMessage(name)));
        return;
    }
    if (SongFileDownload::NetworkUnavailable()) {
        if (completion) completion(LoadResult::Failed(std::string(SongFileDownload::kNoNetworkMessage)));
        return;
    }
    StartRoutine(RunConfigDownload(address, target->string(), std::move(completion)));
}

// The strings and the completion are taken by value because the routine outlives the call that
// starts it; references to the caller's arguments would dangle after the first suspension.
Engine::Routine BeatAudio::RunConfigDownload(std::string address, std::string target, Completion completion) {
    std::string failure;
    bool refused = false;
    // Built before the co_await: temporaries inside a co_await expression are not safe here.
    ContentFetch::Check check = [key = keyConfig](const fs::path& part) {
        return ContentCheck::CatalogueProblem(part, key);
    };
    // Writes into locals of this routine, which stay alive in its frame while it waits for the
    // fetch.
    ContentFetch::Done done = [&failure, &refused](const std::string& error, bool wasRefused) {
        failure = error;
        refused = wasRefused;
    };
    ContentFetch::Hold hold = [] {
        // Loaded once into a local, so the null test and the call use the same pointer even if it
        // is replaced in between.
        HoldCheck holding = holdCompletions_.load();
        return holding != nullptr && holding();
    };
    Engine::Routine fetch = ContentFetch::Run(address, target, limits.maxCatalogueBytes, limits, check, done, {}, hold);
    co_await std::move(fetch);
    // Play may have started while the file was checked. Waiting costs a call a frame and allocates
    // nothing; the report below, success or failure, does both.
    while (hold()) co_await Engine::NextFrame{};
    if (!failure.empty()) {
        // A server that cannot be reached is retried quietly at the next start; a damaged list is
        // worth telling, since the player would otherwise wait for songs that never come.
        if (refused) DownloadTask::noticeRequested.Raise(NoticeRows::kCatalogueRefused, "");
        if (completion) completion(LoadResult::Failed(failure));
        co_return;
    }
    LogMusicEvent("Save file config: " + target);
    if (completion) completion(LoadResult::Done("Download file successed"));
}

// Null removes the hold. The pointer is read afresh at each test, so a change also reaches
// downloads that are already waiting.
void BeatAudio::SetHoldCompletionsWhile(HoldCheck check) { holdCompletions_.store(check); }

void BeatAudio::DownloadSong(const std::string& songName, const std::string& beatName, Completion completion,
                             Progress progress) {
    if (SongFileDownload::NetworkUnavailable()) {
        if (completion) completion(LoadResult::Failed(std::string(SongFileDownload::kNoNetworkMessage)));
        return;
    }
    // There is one slot for each callback, so a second call replaces those of the first. The
    // offline exit above leaves the stored ones untouched.
    downloadCompletion_ = std::move(completion);
    downloadProgress_ = std::move(progress);
    Debug::Log("Start download file: " + songName);
    // The routine dies with this behaviour, so forwarding through this is safe.
    StartRoutine(SongFileDownload::Song(
        linkServer, songName, beatName, limits, [this](int percent) { ReportProgress(percent); },
        [this](bool success, const std::string& message) { ReportCompletion(success, message); }));
}

// Has no callback of its own: the result goes to the completion stored by the latest DownloadSong,
// if there is one, and no progress is reported.
void BeatAudio::DownloadBeat(const std::string& beatName) {
    StartRoutine(SongFileDownload::Beat(linkServer, beatName, limits, [this](bool success, const std::string& message) {
        ReportCompletion(success, message);
    }));
}

void BeatAudio::ReportCompletion(bool success, const std::string& message) {
    // A copy: the callback may start the next download, which replaces the stored one.
    Completion completion = downloadCompletion_;
    if (completion) completion(success ? LoadResult::Done(message) : LoadResult::Failed(message));
}

void BeatAudio::ReportProgress(int percent) {
    // Copied for the same reason as in ReportCompletion.
    Progress progress = downloadProgress_;
    if (progress) progress(percent);
}

void BeatAudio::IEDownload(const std::string& address, LoadCallback report) {
    Debug::Log("<b><color=#873600>Start Download from URL:</color></b>" + address);
    currentRequest_ = Engine::Http::Get(address);
    // The routine gets its own share of the request, so a later IEDownload can replace
    // currentRequest_ without ending this one.
    StartRoutine(RunIEDownload(currentRequest_, std::move(report)));
}

Engine::Routine BeatAudio::RunIEDownload(std::shared_ptr<Engine::HttpRequest> request, LoadCallback report) {
    LoadResult result;
    // Reports once a frame while the request runs and once more at the end; a request that is
    // already done gives just the final report.
    while (!request->IsDone()) {
        result.progress = request->Progress();
        if (report) report(result);
        co_await Engine::NextFrame{};
    }
    result = request->IsError() ? LoadResult::Failed(request->Error()) : LoadResult::Done();
    result.cancelled = request->IsCancelled();
    // A bare pointer, set only on success. This routine's share keeps the request alive during the
    // report, so the receiver should not store the pointer for later.
    if (!result.failed) result.request = request.get();
    if (report) report(result);
}

void BeatAudio::Load_Audio_Downloaded(const std::string& name, const ClipCallback& callback) {
    std::string path = FileController::GetStreamingAssetsPath(name);
    if (path.empty()) {  // refused name, already logged
        if (callback) callback(nullptr);
        return;
    }
    // The shipped file wins, and the writable folder is used only if that is absent. The name has
    // already passed the refusal above before it is joined to the folder.
    if (!Engine::Files::Exists(path)) path = (Engine::Files::WritableFolder() / fs::path(name)).string();
    FileManager::Get().LoadAudio(
        "file://" + path,
        [path, callback](std::shared_ptr<Engine::AudioClip> clip) {
            Debug::Log("Loaded Music: " + path);
            if (callback) callback(std::move(clip));
        },
        [callback](const std::string& error) {
            Debug::LogError(error);
            if (callback) callback(nullptr);
        });
}

}  // namespace Tonvale::BeatAudio::GameInterface
