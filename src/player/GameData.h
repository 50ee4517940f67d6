#pragma once
// The game-wide data singleton: the applied song catalogue as per-song states, the genre filter
// names, the selected song and the scenery colour. Kept across scene changes. Once the game
// configuration has been read it runs the catalogue start-up (stored catalogue applied, remote
// version checked side by side).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "music/ListSong.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Singleton.h"

namespace Tonvale::BeatAudio {
class CatalogueIndex;
}

namespace Engine {
class AudioClip;
class Material;
}  // namespace Engine

namespace Tonvale::Import {
struct StoredSong;
}

namespace Tonvale {

class SongUserState;
struct PreparedCatalogue;
struct SongFlags;

class GameData final : public Engine::PersistentSingleton<GameData> {
public:
    using SongState = std::shared_ptr<SongUserState>;

    // The catalogue arrives in parts while it is read: ready once the first part is listed (the
    // stored last song first), complete once every entry is.
    static inline bool catalogueReady = false;
    static inline bool catalogueComplete = false;
    std::vector<SongState> songs;     // the catalogue in display order
    std::vector<std::string> genres;  // "All", "Favorite", "My songs", "New", "Popular", then the catalogue's genres
    std::shared_ptr<BeatAudio::CatalogueIndex> index;  // search and filter index over songs, in their order
    static inline Engine::Event<size_t> songsArrived;  // songs from this position on were appended
    static inline Engine::Event<> catalogueCompleted;  // the last part of the catalogue arrived
    static inline int storagePartDelayMs = 0;          // each part of the catalogue read waits so long (a slow storage)
    static inline Engine::Event<Engine::Color> colorChanged;  // raised by the ground with the theme colour
    std::shared_ptr<Engine::Material> sharedMaterial;         // scenery material whose colour follows the ground

    static constexpr std::string_view DefaultSongResource = "Default.txt";  // packaged text resource "Default"
    static constexpr std::array<std::string_view, 5> FixedGenres{"All", "Favorite", "My songs", "New", "Popular"};
    static inline Engine::Event<> songsChanged;  // a player's own song was added or removed
    int songsVersion = 0;                        // counts those changes

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Prepares and applies at once, here on the calling thread (start-up prepares on a worker).
    void ApplyCatalogue(const BeatAudio::ListSong& catalogue);
    // Swaps a prepared catalogue in: songs, genres and index; the catalogue is ready from now on.
    void ApplyCatalogue(PreparedCatalogue&& prepared);
    // Selects the catalogue's song stored as the last one played, the first time a catalogue applies.
    void RestoreLastPlayedSong();
    // Up to three songs of the catalogue in a fresh random order.
    std::vector<SongState> ThreeRandomSongs() const;

    // The song's audio and beat map are stored (downloaded when missing, with the notices);
    // done(success). Progress in whole percent is passed through.
    void EnsureSongFiles(const std::string& audioName, const std::string& beatName, std::function<void(bool)> done,
                         std::function<void(int)> progress);
    // EnsureSongFiles, then the stored audio as a clip for the callback. Nothing further on failure.
    void LoadSongAudio(const std::string& audioName, const std::string& beatName,
                       std::function<void(std::shared_ptr<Engine::AudioClip>)> onClip,
                       std::function<void(int)> progress);

    // A player's own song joins the list (at once, or when the catalogue applies); one already
    // listed is left as it is.
    void AddOwnSong(const Import::StoredSong& song);
    // Drops a removed own song from the list with its per-song keys (bests, stars, favourite).
    void RemoveOwnSong(int32_t id);
    // Appends the own songs to a prepared catalogue (flags as read for it): on any thread.
    static void AppendOwnSongs(PreparedCatalogue& prepared, const std::vector<Import::StoredSong>& own,
                               const SongFlags& flags);

    // Sets the shared material's colour (a colour event, or the ground theme at level start).
    void ApplyColor(Engine::Color color);

    const SongState& GetSelectedSong() const { return selectedSong_; }
    // Also remembered as the entry listed first at the next start, before the catalogue is read.
    void SetSelectedSong(SongState song);

protected:
    void OnCreated() override;

private:
    struct CatalogueLoad;
    void OnConfigLoaded();
    // Reads, decodes and prepares the stored catalogue on a worker; the main thread only waits a
    // frame at a time, swaps the result in, then checks the remote version (address: LINK_SERVER +
    // LINK_CONFIG).
    void LoadCatalogueInBackground(std::string key, std::string address);
    Engine::Routine ApplyWhenLoaded(std::shared_ptr<CatalogueLoad> load, std::string address);
    // Lists what the worker has read since the last call; true once the first part is listed.
    void TakeArrivals(CatalogueLoad& load);
    void FinishArrivals(CatalogueLoad& load);
    void RebuildIndex();
    void AddPendingOwnSongs();
    bool arrivalsStarted_ = false;  // the first part of the catalogue being read is listed
    void JoinWorker();
    void TellSaveTrouble();

    SongState selectedSong_;           // at start the packaged default song, then the last one played (as stored)
    SongState defaultSong_;            // the packaged default song
    SongState firstRow_;               // the stored last song, listed before the catalogue was read
    bool lastPlayedRestored_ = false;  // or the player chose a song: nothing restores over it
    size_t restoreFrom_ = 0;           // songs before this were looked through for the last played one
    bool saveTroubleTold_ = false;     // the player heard once that progress cannot be saved
    Engine::EventToken configToken_ = 0;
    Engine::EventToken colorToken_ = 0;
    Engine::EventToken addedToken_ = 0, refusedToken_ = 0, removedToken_ = 0;
    std::vector<SongState> pendingOwn_;  // own songs added before the catalogue applied
    std::thread worker_;                 // the catalogue load, joined when done or on destruction
};

}  // namespace Tonvale
