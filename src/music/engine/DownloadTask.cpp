/*
 * Makes sure a song's audio file and beat map are stored, downloading them when either is missing,
 * and then opens the audio as a clip. LoadSongAudio builds on EnsureSongFiles: once that reports
 * success, the audio path is resolved afresh and handed to FileManager. EnsureSongFiles can call
 * back before it returns, when the files are there or when the network or content server is
 * missing, so a caller must have its own state ready first.
 */
#include "music/engine/DownloadTask.h"

#include <filesystem>
#include <system_error>

#include "music/engine/BeatAudio.h"
#include "music/engine/FileController.h"
#include "music/engine/FileManager.h"
#include "music/engine/SongFileDownload.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace Tonvale::BeatAudio {

namespace fs = std::filesystem;
using Engine::Debug;

namespace {

// The packaged rule, else the writable folder ("" for a refused name).
std::string ResolveAudio(const std::string& name) {
    std::string path = FileController::GetStreamingAssetsPath(name);
    // For a file found in neither folder the lookup still returns the packaged path, hence the
    // test for existence.
    if (path.empty() || Engine::Files::Exists(path)) return path;
    std::optional<fs::path> writable = FileController::PersistentPath(name);
    return writable ? writable->string() : std::string();
}

}  // namespace

bool DownloadTask::DeleteUnreadableSong(const std::string& songName, const std::string& path) {
    // Only a downloaded copy: a packaged file is not ours to delete and would not come back.
    std::optional<fs::path> writable = FileController::PersistentPath(songName);
    std::error_code error;
    // The order matters: the file is removed only once the paths have matched. They are compared
    // as written, without consulting the disk. The error_code form of remove returns false instead
    // of throwing.
    if (!writable || fs::path(path) != *writable || !fs::remove(*writable, error)) return false;
    Debug::LogWarning("Deleted the stored song " + songName + ": it cannot be opened; the next play fetches it again");
    return true;
}

void DownloadTask::EnsureSongFiles(const std::string& songName, const std::string& beatName,
                                   std::function<void(bool)> done, std::function<void(int)> progress) {
    std::string audioPath = FileController::GetStreamingAssetsPath(songName);
    std::string beatPath = FileController::GetStreamingAssetsPath(beatName);
    // The audio decides for both: without it, both paths switch to the writable folder. If only
    // the beat map is missing, its path fails the test below and the pair is requested together.
    if (!audioPath.empty() && !Engine::Files::Exists(audioPath)) {
        std::optional<fs::path> audio = FileController::PersistentPath(songName);
        std::optional<fs::path> beat = FileController::PersistentPath(beatName);
        audioPath = audio ? audio->string() : std::string();
        beatPath = beat ? beat->string() : std::string();
    }
    if (!audioPath.empty() && !beatPath.empty() && Engine::Files::Exists(audioPath) &&
        Engine::Files::Exists(beatPath)) {
        if (done) done(true);
        return;
    }
    noticeRequested.Raise(kNoticeDownloading, "");
    // Holds its own copy of done, since a download may finish after this method has returned. The
    // notice goes out before done runs.
    auto finish = [done](bool success, const std::string& message) {
        if (success) {
            noticeRequested.Raise(kNoticeDownloaded, "");
        } else {
            noticeRequested.Raise(kNoticeFailed, message);
        }
        if (done) done(success);
    };
    // Asked only after the stored files were looked for, so a stored song plays without a network.
    if (SongFileDownload::NetworkUnavailable()) {
        finish(false, std::string(SongFileDownload::kNoNetworkMessage));
        return;
    }
    GameInterface::BeatAudio* beatAudio = GameInterface::BeatAudio::Instance();
    if (!beatAudio) {  // the singleton has logged that it is missing
        finish(false, "No content server");
        return;
    }
    Debug::Log("Start download file: " + songName);
    StartRoutine(SongFileDownload::Song(beatAudio->linkServer, songName, beatName, beatAudio->limits,
                                        std::move(progress), finish));
}

void DownloadTask::LoadSongAudio(const std::string& songName, const std::string& beatName,
                                 std::function<void(std::shared_ptr<Engine::AudioClip>)> onClip,
                                 std::function<void(int)> progress) {
    // Every outcome reaches onClip (null on failure), so the caller can drop its progress display
    // and the player can try again.
    auto deliver = [onClip = std::move(onClip)](std::shared_ptr<Engine::AudioClip> clip) {
        if (onClip) onClip(std::move(clip));
    };
    EnsureSongFiles(
        songName, beatName,
        [songName, deliver](bool success) {
            std::string path = success ? ResolveAudio(songName) : std::string();
            if (path.empty()) {
                deliver(nullptr);
                return;
            }
            FileManager::Get().LoadAudio("file://" + path, deliver,
                                         [songName, path, deliver](const std::string& error) {
                                             Debug::LogError(error);
                                             // Deleting comes before the report, so a retry
                                             // started inside onClip no longer finds the
                                             // unreadable copy.
                                             DeleteUnreadableSong(songName, path);
                                             deliver(nullptr);
                                         });
        },
        std::move(progress));
}

}  // namespace Tonvale::BeatAudio
