#include "player/GameData.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <random>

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

// The worker's result; `done` is set last, after which the worker touches nothing.
struct GameData::CatalogueLoad {
    std::optional<PreparedCatalogue> result;
    bool storedSetAside = false;  // the stored file was unreadable and is gone
    std::atomic<bool> done{false};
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

void GameData::LoadCatalogueInBackground(std::string key, std::string address) {
    catalogueReady = false;
    JoinWorker();
    auto load = std::make_shared<CatalogueLoad>();
    std::string fileName = BeatAudio::ContentNames::LastPathSegment(address);
    worker_ = std::thread([load, key = std::move(key), fileName = std::move(fileName), flags = SongFlags::FromStore()] {
        BeatAudio::CatalogueStartup::Handlers handlers;
        handlers.apply = [&](BeatAudio::ListSong catalogue) {
            load->result = PreparedCatalogue::Prepare(std::move(catalogue), flags);
            AppendOwnSongs(*load->result, Import::OwnSongStore::List(), flags);
        };
        handlers.onStoredSetAside = [&] { load->storedSetAside = true; };
        BeatAudio::CatalogueStartup::LoadCatalogue(key, fileName, handlers);
        load->done.store(true, std::memory_order_release);
    });
    StartRoutine(ApplyWhenLoaded(std::move(load), std::move(address)));
}

Engine::Routine GameData::ApplyWhenLoaded(std::shared_ptr<CatalogueLoad> load, std::string address) {
    while (!load->done.load(std::memory_order_acquire)) co_await Engine::NextFrame{};
    JoinWorker();
    if (load->storedSetAside) BeatAudio::CatalogueStartup::ForgetStoredVersion();
    if (load->result) ApplyCatalogue(std::move(*load->result));
    // Checked once the stored file has been judged, so a file set aside is fetched again.
    if (ContentManager* content = ContentManager::Instance())
        BeatAudio::CatalogueStartup::CheckVersion(*content, address, {});
}

void GameData::JoinWorker() {
    if (worker_.joinable()) worker_.join();
}

void GameData::ApplyCatalogue(const BeatAudio::ListSong& catalogue) {
    ApplyCatalogue(PreparedCatalogue::Prepare(catalogue, SongFlags::FromStore()));
}

void GameData::ApplyCatalogue(PreparedCatalogue&& prepared) {
    catalogueReady = true;
    songs.swap(prepared.songs);
    genres.swap(prepared.genres);
    index = std::move(prepared.index);
    Engine::Debug::Log("Loaded config");
    // Songs added while the catalogue loaded, unless the load listed them already.
    std::vector<SongState> pending;
    pending.swap(pendingOwn_);
    for (SongState& song : pending) {
        const int32_t id = song->info.Id;
        if (std::none_of(songs.begin(), songs.end(), [id](const SongState& s) { return s->info.Id == id; })) {
            auto next = std::make_shared<BeatAudio::CatalogueIndex>(*index);
            next->Add(song->info);
            index = std::move(next);
            songs.push_back(std::move(song));
        }
    }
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
    auto next = index ? std::make_shared<BeatAudio::CatalogueIndex>(*index)
                      : std::make_shared<BeatAudio::CatalogueIndex>();
    next->Add(song.info);
    index = std::move(next);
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
    // The index holds positions: built again over the songs as they now stand, genres in their order.
    auto rebuilt = std::make_shared<BeatAudio::CatalogueIndex>();
    for (size_t i = FixedGenres.size(); i < genres.size(); ++i) rebuilt->AddGenreNames(genres[i]);
    for (const SongState& song : songs) rebuilt->Add(song->info);
    index = std::move(rebuilt);
    ++songsVersion;
    songsChanged.Raise();
}

void GameData::RestoreLastPlayedSong() {
    // Once per run of the app: a later catalogue never takes back what the player chose since.
    if (lastPlayedRestored_) return;
    lastPlayedRestored_ = true;
    const std::string last = PlayerStore::GetLastPlayedSong();
    if (last.empty()) return;
    for (const SongState& song : songs)
        if (song && song->info.source_Audio == last) {
            selectedSong_ = song;
            return;
        }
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
