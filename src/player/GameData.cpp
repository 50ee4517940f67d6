#include "player/GameData.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <random>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "import/ImportTexts.h"
#include "import/OwnSongStore.h"
#include "import/SongImporter.h"
#include "music/CatalogueIndex.h"
#include "music/OwnSongIds.h"
#include "music/SongInfor.h"
#include "music/engine/BeatAudio.h"
#include "music/engine/CatalogueStartup.h"
#include "music/engine/ContentNames.h"
#include "music/engine/DownloadTask.h"
#include "music/engine/NoticeRows.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Material.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/GameConfig.h"
#include "player/GameResources.h"
#include "player/Localization.h"
#include "player/PlayerStore.h"
#include "player/PreparedCatalogue.h"
#include "player/SongUserState.h"

namespace Tonvale {

using ContentManager = BeatAudio::GameInterface::BeatAudio;
using BeatAudio::DownloadTask;

namespace {

// The notice of each way an import can end, by its problem.
struct ImportNotice {
    Import::Problem problem;
    int row;
};
constexpr ImportNotice kImportNotices[] = {
    {Import::Problem::NotAudio, Import::ImportTexts::kNotAudio},
    {Import::Problem::Unreadable, Import::ImportTexts::kUnreadable},
    {Import::Problem::TooShort, Import::ImportTexts::kTooShort},
    {Import::Problem::TooLong, Import::ImportTexts::kTooLong},
    {Import::Problem::NoBeats, Import::ImportTexts::kNoBeats},
    {Import::Problem::NoRoom, Import::ImportTexts::kNoRoom},
    {Import::Problem::TooMany, Import::ImportTexts::kTooMany},
    {Import::Problem::Damaged, Import::ImportTexts::kDamaged},
};

std::shared_ptr<SongUserState> OwnState(const Import::StoredSong& song, bool favourite) {
    auto state = std::make_shared<SongUserState>(song.info);
    state->coverTop = song.coverTop;
    state->coverBottom = song.coverBottom;
    state->SetCachedFlags(favourite, true);
    return state;
}

}  // namespace

void GameData::OnCreated() {
    configToken_ = GameResources::AddConfigLoaded([this] { OnConfigLoaded(); });
    addedToken_ = Import::SongImporter::songAdded.Subscribe([this](const Import::StoredSong& song) {
        AddOwnSong(song);
        GameResources::noticeRequested.Raise(Localization::Text(Import::ImportTexts::kAdded) + " " + song.info.Name);
    });
    refusedToken_ = Import::SongImporter::refused.Subscribe([](const std::string& fileName, Import::Problem problem) {
        for (const ImportNotice& notice : kImportNotices)
            if (notice.problem == problem)
                GameResources::noticeRequested.Raise(Localization::Text(notice.row) + " (" + fileName + ")");
    });
    removedToken_ = Import::SongImporter::songRemoved.Subscribe([this](int32_t id) { RemoveOwnSong(id); });
}

void GameData::OnDestroy() {
    GameResources::RemoveConfigLoaded(configToken_);
    Import::SongImporter::songAdded.Unsubscribe(addedToken_);
    Import::SongImporter::refused.Unsubscribe(refusedToken_);
    Import::SongImporter::songRemoved.Unsubscribe(removedToken_);
    colorChanged.Unsubscribe(colorToken_);
    JoinWorker();
}

void GameData::Start() {
    Engine::Input::SetMultiTouchEnabled(false);
    BeatAudio::Data::SongInfor entry;
    if (auto parsed = Engine::ParseJson(Engine::Files::ReadPackagedText(DefaultSongResource)))
        entry = BeatAudio::Data::SongInfor::FromJson(*parsed);
    selectedSong_ = std::make_shared<SongUserState>(std::move(entry), true);
    defaultSong_ = selectedSong_;
    colorToken_ = colorChanged.Subscribe([this](Engine::Color color) { ApplyColor(color); });
    TellSaveTrouble();
}

void GameData::Update() { TellSaveTrouble(); }

void GameData::TellSaveTrouble() {
    // The store logged why; the player is told once per run that what is earned now is not kept
    // (a read-only folder) or not yet (a full disk, saved once there is room).
    if (saveTroubleTold_ || !Engine::PlayerPrefs::CannotSave()) return;
    saveTroubleTold_ = true;
    const bool readOnly = Engine::PlayerPrefs::IsReadOnly();
    GameResources::noticeRequested.Raise(
        Localization::Text(readOnly ? NoticeRows::kReadOnlyFolder : NoticeRows::kStorageFull));
}

// The catalogue as the worker reads it, handed to the main thread in parts. The worker owns
// everything but the guarded part; `done` is set last, after which the worker touches nothing.
struct GameData::CatalogueLoad {
    using SongInfor = BeatAudio::Data::SongInfor;
    static constexpr size_t kPartSongs = 1024;  // songs handed over at a time

    CatalogueLoad(SongFlags songFlags, std::string lastPlayedSong, std::optional<SongInfor> storedFirst)
        : flags(std::move(songFlags)), lastPlayed(std::move(lastPlayedSong)), hint(std::move(storedFirst)) {}

    // Guarded by mutex: what the main thread has not taken yet.
    std::mutex mutex;
    std::vector<SongState> arrived;        // next songs in display order
    std::vector<std::string> genresMet;    // genre names first met, in file order
    std::optional<SongInfor> firstRowNow;  // the catalogue's own entry for the first row, where it differs
    bool firstIsLastPlayed = false;        // the first song handed over is the stored last one
    bool firstRowMissing = false;          // the first row's song is not in the catalogue

    bool storedSetAside = false;  // the stored file was unreadable and is gone
    bool read = false;            // a catalogue was read (maybe with no songs)
    std::atomic<bool> done{false};

    // Worker: the stored last song first, then each entry as read, the own songs last.
    void Run(const std::string& key, const std::string& fileName) {
        const std::vector<Import::StoredSong> own = Import::OwnSongStore::List();
        if (hint) {
            firstAudio_ = hint->source_Audio.str();
            NoteGenres(*hint);
            Keep(*hint, toHand_);
        } else if (!lastPlayed.empty()) {
            // A player's own song needs no stored entry: its store is small and read first.
            for (const Import::StoredSong& song : own)
                if (song.info.source_Audio == lastPlayed) {
                    firstOwnId_ = song.info.Id;
                    toHand_.push_back(OwnState(song, flags.favourite.contains(song.info.Id)));
                    break;
                }
        }
        if (!toHand_.empty()) {
            {
                const std::lock_guard lock(mutex);
                firstIsLastPlayed = true;
                HandOver();
            }
            Pause();
        }
        BeatAudio::CatalogueStartup::Handlers handlers;
        handlers.entry = [this](SongInfor&& entry) { Take(std::move(entry)); };
        handlers.dropEntries = [this] { return Drop(); };
        handlers.onStoredSetAside = [this] { storedSetAside = true; };
        read = BeatAudio::CatalogueStartup::LoadCatalogue(key, fileName, handlers);
        for (const Import::StoredSong& song : own)
            if (song.info.Id != firstOwnId_) toHand_.push_back(OwnState(song, flags.favourite.contains(song.info.Id)));
        const std::lock_guard lock(mutex);
        toHand_.insert(toHand_.end(), locked_.begin(), locked_.end());
        locked_.clear();
        HandOver();
        firstRowMissing = hint && !firstSeen_;
    }

private:
    void NoteGenres(const SongInfor& entry) {
        for (std::string_view part : BeatAudio::CatalogueIndex::GenreParts(entry.Genre.view()))
            if (genreNames_.emplace(part).second) newGenres_.emplace_back(part);
    }

    void Take(SongInfor&& entry) {
        NoteGenres(entry);
        if (!firstSeen_ && !firstAudio_.empty() && entry.source_Audio == firstAudio_) {
            // Listed already, from the stored entry: only a change is handed over.
            firstSeen_ = true;
            if (!(entry == *hint)) {
                const std::lock_guard lock(mutex);
                firstRowNow = std::move(entry);
            }
            return;
        }
        // Songs still to unlock come after the others, in file order.
        const bool unlocked = entry.UnlockCondition == BeatAudio::Data::UnlockCondition::Free ||
                              flags.unlocked.contains(entry.Id);
        Keep(std::move(entry), unlocked ? toHand_ : locked_);
        if (toHand_.size() >= kPartSongs) {
            {
                const std::lock_guard lock(mutex);
                handedEntries_ = true;
                HandOver();
            }
            Pause();
        }
    }

    // Entries so far do not count: kept only once some are listed.
    bool Drop() {
        if (handedEntries_) return true;
        toHand_.clear();
        locked_.clear();
        newGenres_.clear();
        genreNames_.clear();
        firstSeen_ = false;
        return false;
    }

    // A state in the current block: no allocation of its own.
    void Keep(SongInfor entry, std::vector<SongState>& into) {
        if (!block_ || block_->size() == block_->capacity()) {
            block_ = std::make_shared<std::vector<SongUserState>>();
            block_->reserve(kPartSongs);
        }
        const bool unlocked = entry.UnlockCondition == BeatAudio::Data::UnlockCondition::Free ||
                              flags.unlocked.contains(entry.Id);
        const bool favourite = flags.favourite.contains(entry.Id);
        SongUserState& state = block_->emplace_back(std::move(entry));
        state.SetCachedFlags(favourite, unlocked);
        into.emplace_back(block_, &state);
    }

    static void Pause() {
        if (storagePartDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(storagePartDelayMs));
    }

    // Called with mutex held.
    void HandOver() {
        if (toHand_.empty() && newGenres_.empty()) return;
        arrived.insert(arrived.end(), std::make_move_iterator(toHand_.begin()), std::make_move_iterator(toHand_.end()));
        toHand_.clear();
        genresMet.insert(genresMet.end(), std::make_move_iterator(newGenres_.begin()),
                         std::make_move_iterator(newGenres_.end()));
        newGenres_.clear();
    }

    SongFlags flags;
    std::string lastPlayed;         // the stored last played song's audio name
    std::optional<SongInfor> hint;  // its stored entry, when it is a catalogue song
    std::string firstAudio_;
    int32_t firstOwnId_ = 0;  // the own song listed first; 0 for none (own ids are never 0)
    bool firstSeen_ = false;
    bool handedEntries_ = false;  // catalogue entries are listed: a broken file keeps them
    std::shared_ptr<std::vector<SongUserState>> block_;
    std::vector<SongState> toHand_, locked_;
    std::unordered_set<std::string> genreNames_;
    std::vector<std::string> newGenres_;
};

void GameData::OnConfigLoaded() {
    Engine::Debug::Log("Loaded config");
    GameResources* resources = GameResources::Instance();
    ContentManager* content = ContentManager::Instance();
    if (resources == nullptr || content == nullptr) return;
    // The content manager downloads from the configured server and unmasks with the configured key.
    content->linkServer = resources->LINK_SERVER;
    content->keyConfig = resources->KEY_CONFIG;
    LoadCatalogueInBackground(resources->KEY_CONFIG, resources->LINK_SERVER + resources->LINK_CONFIG);
}

namespace {

// The entry remembered with the selection, when it is the song stored as the last one played.
std::optional<BeatAudio::Data::SongInfor> StoredFirstRow(const std::string& lastPlayed) {
    if (lastPlayed.empty()) return std::nullopt;
    auto parsed = Engine::ParseJson(Engine::PlayerPrefs::GetString(GameConfig::User_LAST_SONG_ENTRY, ""));
    if (!parsed || !parsed->is_object()) return std::nullopt;
    BeatAudio::Data::SongInfor entry = BeatAudio::Data::SongInfor::FromJson(*parsed);
    if (entry.source_Audio != lastPlayed || BeatAudio::IsOwnSongId(entry.Id)) return std::nullopt;
    return entry;
}

}  // namespace

void GameData::LoadCatalogueInBackground(std::string key, std::string address) {
    catalogueReady = false;
    catalogueComplete = false;
    JoinWorker();
    std::string lastPlayed = PlayerStore::GetLastPlayedSong();
    std::optional<BeatAudio::Data::SongInfor> first = lastPlayedRestored_ ? std::nullopt : StoredFirstRow(lastPlayed);
    auto load = std::make_shared<CatalogueLoad>(SongFlags::FromStore(), std::move(lastPlayed), std::move(first));
    std::string fileName = BeatAudio::ContentNames::LastPathSegment(address);
    worker_ = std::thread([load, key = std::move(key), fileName = std::move(fileName)] {
        load->Run(key, fileName);
        load->done.store(true, std::memory_order_release);
    });
    StartRoutine(ApplyWhenLoaded(std::move(load), std::move(address)));
}

Engine::Routine GameData::ApplyWhenLoaded(std::shared_ptr<CatalogueLoad> load, std::string address) {
    arrivalsStarted_ = false;
    for (;;) {
        // Read before taking: whatever the worker handed over before it ended is taken below.
        const bool done = load->done.load(std::memory_order_acquire);
        TakeArrivals(*load);
        if (done) break;
        co_await Engine::NextFrame{};
    }
    JoinWorker();
    if (load->storedSetAside) BeatAudio::CatalogueStartup::ForgetStoredVersion();
    FinishArrivals(*load);
    // Checked once the stored file has been judged, so a file set aside is fetched again.
    if (ContentManager* content = ContentManager::Instance())
        BeatAudio::CatalogueStartup::CheckVersion(*content, address, {});
}

void GameData::TakeArrivals(CatalogueLoad& load) {
    std::vector<SongState> arrived;
    std::vector<std::string> genresMet;
    std::optional<BeatAudio::Data::SongInfor> firstRowNow;
    bool firstIsLastPlayed = false;
    {
        const std::lock_guard lock(load.mutex);
        arrived.swap(load.arrived);
        genresMet.swap(load.genresMet);
        firstRowNow.swap(load.firstRowNow);
        firstIsLastPlayed = load.firstIsLastPlayed;
    }
    if (arrived.empty() && genresMet.empty() && !firstRowNow) return;
    const bool starting = !arrivalsStarted_;
    if (starting) {
        arrivalsStarted_ = true;
        songs.clear();
        genres.assign(FixedGenres.begin(), FixedGenres.end());
        index = std::make_shared<BeatAudio::CatalogueIndex>();
        firstRow_ = firstIsLastPlayed && !arrived.empty() ? arrived.front() : nullptr;
    }
    const size_t from = songs.size();
    for (std::string& name : genresMet) {
        // A name met again after a false start of the file is listed once.
        if (std::find(genres.begin() + FixedGenres.size(), genres.end(), name) != genres.end()) continue;
        index->AddGenreNames(name);
        genres.push_back(std::move(name));
    }
    for (SongState& song : arrived) {
        // An own song added while the catalogue was read is listed once.
        if (BeatAudio::IsOwnSongId(song->info.Id) &&
            std::any_of(songs.begin(), songs.end(), [&](const SongState& s) { return s->info.Id == song->info.Id; }))
            continue;
        index->Add(song->info);
        songs.push_back(std::move(song));
    }
    if (starting) {
        catalogueReady = true;
        Engine::Debug::Log("Loaded config");
        if (firstRow_ && !lastPlayedRestored_) {
            selectedSong_ = firstRow_;
            lastPlayedRestored_ = true;
        }
        AddPendingOwnSongs();
    }
    RestoreLastPlayedSong();
    if (firstRowNow && firstRow_) {
        // The catalogue changed the stored last song's entry since it was remembered.
        firstRow_->info = std::move(*firstRowNow);
        RebuildIndex();
        ++songsVersion;
        songsChanged.Raise();
    }
    if (songs.size() > from) songsArrived.Raise(from);
}

void GameData::FinishArrivals(CatalogueLoad& load) {
    if (!load.read && !arrivalsStarted_) return;  // no catalogue at all: the list stays empty
    if (!arrivalsStarted_) {
        // A catalogue without songs.
        arrivalsStarted_ = true;
        songs.clear();
        genres.assign(FixedGenres.begin(), FixedGenres.end());
        index = std::make_shared<BeatAudio::CatalogueIndex>();
        catalogueReady = true;
        Engine::Debug::Log("Loaded config");
        AddPendingOwnSongs();
    }
    if (load.firstRowMissing && firstRow_) {
        // The remembered song has left the catalogue.
        std::erase(songs, firstRow_);
        if (selectedSong_ == firstRow_) selectedSong_ = defaultSong_;
        RebuildIndex();
        ++songsVersion;
        songsChanged.Raise();
    }
    firstRow_ = nullptr;
    catalogueComplete = true;
    catalogueCompleted.Raise();
}

void GameData::RebuildIndex() {
    // The index holds positions: built again over the songs as they now stand, genres in their order.
    auto rebuilt = std::make_shared<BeatAudio::CatalogueIndex>();
    for (size_t i = FixedGenres.size(); i < genres.size(); ++i) rebuilt->AddGenreNames(genres[i]);
    for (const SongState& song : songs) rebuilt->Add(song->info);
    index = std::move(rebuilt);
}

void GameData::AddPendingOwnSongs() {
    // Songs added while the catalogue loaded, unless the load listed them already.
    std::vector<SongState> pending;
    pending.swap(pendingOwn_);
    for (SongState& song : pending) {
        const int32_t id = song->info.Id;
        if (std::none_of(songs.begin(), songs.end(), [id](const SongState& s) { return s->info.Id == id; })) {
            index->Add(song->info);
            songs.push_back(std::move(song));
        }
    }
}

void GameData::JoinWorker() {
    if (worker_.joinable()) worker_.join();
}

void GameData::ApplyCatalogue(const BeatAudio::ListSong& catalogue) {
    ApplyCatalogue(PreparedCatalogue::Prepare(catalogue, SongFlags::FromStore()));
}

void GameData::ApplyCatalogue(PreparedCatalogue&& prepared) {
    catalogueReady = true;
    catalogueComplete = true;
    songs.swap(prepared.songs);
    genres.swap(prepared.genres);
    index = prepared.index ? std::move(prepared.index) : std::make_shared<BeatAudio::CatalogueIndex>();
    Engine::Debug::Log("Loaded config");
    AddPendingOwnSongs();
    restoreFrom_ = 0;
    RestoreLastPlayedSong();
}

void GameData::AppendOwnSongs(PreparedCatalogue& prepared, const std::vector<Import::StoredSong>& own,
                              const SongFlags& flags) {
    if (own.empty()) return;
    auto index = prepared.index ? std::make_shared<BeatAudio::CatalogueIndex>(*prepared.index)
                                : std::make_shared<BeatAudio::CatalogueIndex>();
    for (const Import::StoredSong& song : own) {
        index->Add(song.info);
        prepared.songs.push_back(OwnState(song, flags.favourite.contains(song.info.Id)));
    }
    prepared.index = std::move(index);
}

void GameData::AddOwnSong(const Import::StoredSong& song) {
    const int32_t id = song.info.Id;
    if (!catalogueReady) {
        pendingOwn_.push_back(OwnState(song, false));
        return;
    }
    if (std::any_of(songs.begin(), songs.end(), [id](const SongState& s) { return s->info.Id == id; })) return;
    if (!index) index = std::make_shared<BeatAudio::CatalogueIndex>();
    index->Add(song.info);
    songs.push_back(OwnState(song, false));
    ++songsVersion;
    songsChanged.Raise();
}

void GameData::RemoveOwnSong(int32_t id) {
    std::erase_if(pendingOwn_, [id](const SongState& s) { return s->info.Id == id; });
    const auto at = std::find_if(songs.begin(), songs.end(), [id](const SongState& s) { return s->info.Id == id; });
    {
        // Its bests and flags go with it: a later song never inherits them.
        PlayerStore::Batch batch;
        for (std::string_view prefix : {GameConfig::user_song_best_score_, GameConfig::user_song_star_,
                                        GameConfig::user_song_favorite_, GameConfig::user_song_unlock_})
            Engine::PlayerPrefs::DeleteKey(GameConfig::Key(prefix, id));
    }
    if (at == songs.end()) return;
    const SongState removed = *at;
    songs.erase(at);
    if (selectedSong_ == removed) selectedSong_ = songs.empty() ? nullptr : songs.front();
    RebuildIndex();
    ++songsVersion;
    songsChanged.Raise();
}

void GameData::RestoreLastPlayedSong() {
    // Once per run of the app: a later catalogue never takes back what the player chose since.
    // Songs that arrive later are looked through as they come.
    if (lastPlayedRestored_) return;
    const std::string last = PlayerStore::GetLastPlayedSong();
    if (last.empty()) {
        lastPlayedRestored_ = true;
        return;
    }
    for (size_t i = restoreFrom_; i < songs.size(); ++i)
        if (songs[i] && songs[i]->info.source_Audio == last) {
            selectedSong_ = songs[i];
            lastPlayedRestored_ = true;
            return;
        }
    restoreFrom_ = songs.size();
}

void GameData::SetSelectedSong(SongState song) {
    if (song == selectedSong_) return;
    selectedSong_ = std::move(song);
    if (!selectedSong_) return;
    lastPlayedRestored_ = true;
    // Remembered in the store's next save, so the next start lists it before reading the catalogue.
    if (!selectedSong_->info.source_Audio.empty() && !BeatAudio::IsOwnSongId(selectedSong_->info.Id))
        Engine::PlayerPrefs::SetString(
            GameConfig::User_LAST_SONG_ENTRY,
            selectedSong_->info.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::vector<GameData::SongState> GameData::ThreeRandomSongs() const {
    // Three distinct positions drawn uniformly: the same as the first three of a shuffle, without
    // copying a long catalogue.
    std::vector<SongState> picked;
    const size_t take = std::min<size_t>(3, songs.size());
    std::vector<size_t> positions;
    while (positions.size() < take) {
        const size_t p = Engine::Random::Index("suggested songs", songs.size());
        if (std::find(positions.begin(), positions.end(), p) == positions.end()) positions.push_back(p);
    }
    picked.reserve(positions.size());
    for (size_t p : positions) picked.push_back(songs[p]);
    return picked;
}

void GameData::EnsureSongFiles(const std::string& audioName, const std::string& beatName,
                               std::function<void(bool)> done, std::function<void(int)> progress) {
    DownloadTask* task = DownloadTask::Instance();
    if (task == nullptr) {
        if (done) done(false);
        return;
    }
    task->EnsureSongFiles(audioName, beatName, std::move(done), std::move(progress));
}

void GameData::LoadSongAudio(const std::string& audioName, const std::string& beatName,
                             std::function<void(std::shared_ptr<Engine::AudioClip>)> onClip,
                             std::function<void(int)> progress) {
    if (DownloadTask* task = DownloadTask::Instance())
        task->LoadSongAudio(audioName, beatName, std::move(onClip), std::move(progress));
}

void GameData::ApplyColor(Engine::Color color) {
    if (sharedMaterial) sharedMaterial->SetColor(color);
}

}  // namespace Tonvale
