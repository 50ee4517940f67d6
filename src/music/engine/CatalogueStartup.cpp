/*
 * Gets a catalogue on screen from local files first, then decides whether a newer one must be
 * downloaded. The load tries the stored file, then the packaged copy, passing entries on one by
 * one or collecting them for a single hand-over. The version check compares two strings in
 * PlayerPrefs and starts a download unless both are present and equal. The two halves meet in the
 * local version key: clearing it forces a download.
 */
#include "music/engine/CatalogueStartup.h"

#include <filesystem>
#include <system_error>

#include "music/AudioConfig.h"
#include "music/engine/BeatAudio.h"
#include "music/engine/ContentNames.h"
#include "music/engine/FileController.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace Tonvale::BeatAudio {

using Engine::Debug;
using Engine::PlayerPrefs;

void CatalogueStartup::Start(GameInterface::BeatAudio& beatAudio, const std::string& catalogueAddress,
                             const Handlers& handlers) {
    // The load runs first because setting aside an unreadable file can clear the local version,
    // and the check after it then finds the key empty and downloads.
    LoadCatalogue(beatAudio, ContentNames::LastPathSegment(catalogueAddress), handlers);
    CheckVersion(beatAudio, catalogueAddress, handlers.onVersionChecked);
}

void CatalogueStartup::SetAsideStoredCatalogue(const std::string& fileName) {
    if (RemoveStoredCatalogue(fileName)) ForgetStoredVersion();
}

bool CatalogueStartup::RemoveStoredCatalogue(const std::string& fileName) {
    std::optional<std::filesystem::path> stored = FileController::PersistentPath(fileName);
    // With an error_code these calls report a disk failure instead of throwing, and a failed
    // existence test counts as no file.
    std::error_code error;
    if (!stored || !std::filesystem::exists(*stored, error)) return false;
    // An unreadable file would otherwise stay for good: the packaged copy only fills an empty
    // place, and the version check sees nothing new to fetch.
    std::filesystem::remove(*stored, error);
    Debug::LogError("The stored catalogue cannot be read: the packaged one is used and a new one is fetched");
    return true;
}

void CatalogueStartup::ForgetStoredVersion() {
    PlayerPrefs::DeleteKey(kLocalVersionKey);
    PlayerPrefs::Save();
}

void CatalogueStartup::LoadCatalogue(GameInterface::BeatAudio& beatAudio, const std::string& fileName,
                                     const Handlers& handlers) {
    LoadCatalogue(beatAudio.keyConfig, fileName, handlers);
}

bool CatalogueStartup::LoadCatalogue(const std::string& key, const std::string& fileName, const Handlers& handlers) {
    using GameInterface::BeatAudio;
    Debug::LogError("Start load local config");
    if (handlers.onLoadStarted) handlers.onLoadStarted();
    ListSong whole;  // the entries, when they are applied whole
    // Counts the entries passed on that still stand. A stored file that reads well but lists
    // nothing leaves it at 0 and so falls through to the packaged copy.
    size_t handed = 0;
    // Withdraws what was read so far, unless the caller keeps it. If a file breaks off after 40
    // entries and dropEntries answers true, handed stays 40 and the result is true; if it answers
    // false, handed returns to 0 and the next file starts afresh.
    auto drop = [&] {
        whole.listSong.clear();
        const bool kept = handed > 0 && handlers.entry && handlers.dropEntries && handlers.dropEntries();
        if (!kept) handed = 0;
        return kept;
    };
    // The sink's lambdas refer to locals of this call, so it must not be used after the call
    // returns.
    const CatalogueReader::Sink sink{.entry =
                                         [&](Data::SongInfor&& entry) {
                                             ++handed;
                                             if (handlers.entry)
                                                 handlers.entry(std::move(entry));
                                             else
                                                 whole.listSong.push_back(std::move(entry));
                                         },
                                     .restart = [&] { drop(); }};
    auto finish = [&](const CatalogueStream::Result& read) {
        whole.numberSong = read.numberSong;
        if (!handlers.entry && handlers.apply) handlers.apply(std::move(whole));
        return true;
    };
    const CatalogueStream::Result stored = BeatAudio::StreamStoredConfig(fileName, key, sink);
    if (stored.outcome == CatalogueStream::Outcome::Read && handed > 0) return finish(stored);
    // The answer is held until the bad file has been set aside; returning at once would leave that
    // file to fail again at the next start.
    const bool keptPart = drop();
    // Off the main thread the store is not touched: the handler forgets the version there.
    if (!handlers.onStoredSetAside)
        SetAsideStoredCatalogue(fileName);
    else if (RemoveStoredCatalogue(fileName))
        handlers.onStoredSetAside();
    // The songs already shown stay; the next start reads a fresh copy.
    if (keptPart) return true;
    Debug::LogError("Start load local config from streaming");
    // The copy is requested by LIST_SONG_CONFIG but read back by fileName, so the fallback relies
    // on both naming the same stored file.
    FileController::Copy_File_From_StreamingAssets_to_Persisten(Data::AudioConfig::LIST_SONG_CONFIG, {});
    const CatalogueStream::Result packaged = BeatAudio::StreamStoredConfig(fileName, key, sink);
    if (packaged.outcome == CatalogueStream::Outcome::Read) return finish(packaged);
    if (drop()) return true;
    Debug::LogError("Lỗi~~~~~~~~~~~");
    return false;
}

void CatalogueStartup::CheckVersion(GameInterface::BeatAudio& beatAudio, const std::string& catalogueAddress,
                                    const std::function<void(bool)>& onChecked) {
    std::string cloud = PlayerPrefs::GetString(kCloudVersionKey);
    std::string local = PlayerPrefs::GetString(kLocalVersionKey);
    // A missing version counts as different: cloud "5" with no local value downloads, as does "5"
    // against "4"; only "5" against "5" skips it.
    if (cloud.empty() || local.empty()) {
        Debug::Log("Start Load file config because cloud or local version is null");
    } else if (cloud == local) {
        Debug::Log("Start Load file local config because cloud and local are the sames");
        if (onChecked) onChecked(false);
        return;
    } else {
        Debug::Log("Start Load file config because cloud anh local have different version");
    }
    // onChecked is captured by copy because the download can finish after this method has
    // returned.
    beatAudio.Download_Config_ListSong(catalogueAddress, [onChecked](const LoadResult& result) {
        const bool success = result.ok();
        // A failure changes nothing, so the next start tries again.
        if (success) {
            PlayerPrefs::SetString(kLocalVersionKey, PlayerPrefs::GetString(kCloudVersionKey));
            PlayerPrefs::Save();
        }
        if (onChecked) onChecked(success);
    });
}

}  // namespace Tonvale::BeatAudio
