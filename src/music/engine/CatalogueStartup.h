#pragma once
// The catalogue start-up sequence, run once the game configuration has been read: the stored
// catalogue (or the packaged fallback) is applied, and side by side the remote catalogue version
// is compared with the stored one; a newer catalogue is downloaded for the next start.
#include <functional>
#include <string>
#include <string_view>

#include "music/ListSong.h"

namespace Tonvale::BeatAudio {

namespace GameInterface {
class BeatAudio;
}

class CatalogueStartup {
public:
    static constexpr std::string_view kCloudVersionKey = "cloud_remote_config_version";  // announced remotely
    static constexpr std::string_view kLocalVersionKey = "local_config_version";         // of the stored file

    struct Handlers {
        std::function<void()> onLoadStarted;  // the catalogue is not ready from now on
        std::function<void(ListSong)> apply;  // the catalogue of this run, whole (unless `entry` is set)
        // Instead of `apply`: each entry of this run's catalogue as soon as it is read, in file order.
        std::function<void(Data::SongInfor&&)> entry;
        // The entries handed to `entry` so far do not count (their file broke off, or named its list
        // again). True when the caller keeps them because it has shown them: the load stops there.
        std::function<bool()> dropEntries;
        std::function<void(bool)> onVersionChecked;  // the check is over; true when a new file was stored
        // The unreadable stored file was deleted; the caller forgets its version (ForgetStoredVersion)
        // on the main thread. Without this handler the load forgets it itself.
        std::function<void()> onStoredSetAside;
    };

    // catalogueAddress is LINK_SERVER + LINK_CONFIG; its last path segment names the stored file.
    static void Start(GameInterface::BeatAudio& beatAudio, const std::string& catalogueAddress,
                      const Handlers& handlers);

    // The two halves, also usable on their own.
    static void LoadCatalogue(GameInterface::BeatAudio& beatAudio, const std::string& fileName,
                              const Handlers& handlers);
    // The load with the catalogue key given: touches no engine object, so it may run on a worker
    // thread (handlers are then called there).
    // True when a catalogue was read (stored, packaged, or the part of a broken one kept).
    static bool LoadCatalogue(const std::string& key, const std::string& fileName, const Handlers& handlers);
    static void CheckVersion(GameInterface::BeatAudio& beatAudio, const std::string& catalogueAddress,
                             const std::function<void(bool)>& onChecked);
    // A stored catalogue that gives no songs is deleted and its version forgotten, so the
    // packaged copy takes its place and the version check fetches a new one.
    static void SetAsideStoredCatalogue(const std::string& fileName);
    // Its two halves: the file (true when there was one to delete), and the version in the store.
    static bool RemoveStoredCatalogue(const std::string& fileName);
    static void ForgetStoredVersion();
};

}  // namespace Tonvale::BeatAudio
