#include "player/GameData.h"

#include <algorithm>
#include <random>

#include "music/SongInfor.h"
#include "music/engine/BeatAudio.h"
#include "music/engine/CatalogueStartup.h"
#include "music/engine/DownloadTask.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/GameResources.h"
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
}

void GameData::Start() {
    Engine::Input::SetMultiTouchEnabled(false);
    BeatAudio::Data::SongInfor entry;
    if (auto parsed = Engine::ParseJson(Engine::Files::ReadPackagedText(DefaultSongResource)))
        entry = BeatAudio::Data::SongInfor::FromJson(*parsed);
    selectedSong_ = std::make_shared<SongUserState>(std::move(entry), true);
    colorToken_ = colorChanged.Subscribe([this](Engine::Color color) { ApplyColor(color); });
    // The store logged why; the player is told once that what is earned now will not be kept.
    if (Engine::PlayerPrefs::IsReadOnly()) GameResources::noticeRequested.Raise(std::string(ReadOnlyNotice));
}

void GameData::OnConfigLoaded() {
    Engine::Debug::Log("Loaded config");
    GameResources* resources = GameResources::Instance();
    ContentManager* content = ContentManager::Instance();
    if (resources == nullptr || content == nullptr) return;
    // The content manager downloads from the configured server and unmasks with the configured key.
    content->linkServer = resources->LINK_SERVER;
    content->keyConfig = resources->KEY_CONFIG;
    BeatAudio::CatalogueStartup::Handlers handlers;
    handlers.onLoadStarted = [] { catalogueReady = false; };
    handlers.apply = [handle = Engine::Handle<GameData>(this)](const BeatAudio::ListSong& catalogue) {
        if (GameData* self = handle.Get()) self->ApplyCatalogue(catalogue);
    };
    BeatAudio::CatalogueStartup::Start(*content, resources->LINK_SERVER + resources->LINK_CONFIG,
                                                  std::move(handlers));
}

void GameData::ApplyCatalogue(const BeatAudio::ListSong& catalogue) {
    catalogueReady = true;
    genres.clear();
    songs.clear();
    for (const auto& entry : catalogue.listSong) {
        songs.push_back(std::make_shared<SongUserState>(entry));
        for (auto& part : SongUserState::SplitGenre(entry.Genre))
            if (std::find(genres.begin(), genres.end(), part) == genres.end()) genres.push_back(std::move(part));
    }
    std::stable_sort(songs.begin(), songs.end(),
                     [](const SongState& a, const SongState& b) { return a->IsUnlocked() && !b->IsUnlocked(); });
    genres.insert(genres.begin(), FixedGenres.begin(), FixedGenres.end());
    Engine::Debug::Log("Loaded config");
}

std::vector<GameData::SongState> GameData::ThreeRandomSongs() const {
    static std::mt19937 random{std::random_device{}()};
    std::vector<SongState> shuffled = songs;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    if (shuffled.size() > 3) shuffled.resize(3);
    return shuffled;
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
