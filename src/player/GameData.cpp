#include "player/GameData.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <random>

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
#include "player/GameResources.h"
#include "player/Localization.h"
#include "player/PlayerStore.h"
#include "player/PreparedCatalogue.h"
#include "player/SongUserState.h"

namespace Tonvale {

using ContentManager = BeatAudio::GameInterface::BeatAudio;
using BeatAudio::DownloadTask;

void GameData::OnCreated() {
    configToken_ = GameResources::AddConfigLoaded([this] { OnConfigLoaded(); });
}

void GameData::OnDestroy() {
    GameResources::RemoveConfigLoaded(configToken_);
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
    RestoreLastPlayedSong();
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
