/*
 * Gives each front-end test its own temporary root with a writable folder, a served folder and a
 * preference store, and puts the engine's global state back afterwards. SetUp prepares storage,
 * audio, the local server and the scenes; a test then calls MakeServices, which creates the game's
 * service objects, writes a sound and a beat map for each song and applies the catalogue. Where a
 * song's files are written decides whether it is already on the device or must be downloaded.
 * RunUntil then steps frames until a result arrives, and the scene listener fills the list that
 * Loads counts.
 */
#include "frontend/FrontendFixture.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <random>

#include "common/EngineReset.h"
#include "common/PackagedFiles.h"
#include "common/StepUntil.h"
#include "common/WavFile.h"
#include "frontend/FrontendScenes.h"
#include "frontend/menu/MainMenu.h"
#include "frontend/splash/LoadingScreen.h"
#include "music/ListSong.h"
#include "music/engine/BeatAudio.h"
#include "music/engine/DownloadTask.h"
#include "music/engine/FileManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/net/Http.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiSystem.h"
#include "player/GameData.h"
#include "player/GameResources.h"
#include "player/Localization.h"
#include "player/PlayerStore.h"
#include "player/SoundController.h"
#include "services/Base.h"

namespace FrontendTest {

namespace {

// Samples are interleaved, two to a frame, and the sine runs over the sample index, so the right
// channel is one sine step ahead of the left. The length is cut to whole frames.
void WriteWav(const fs::path& path, double seconds) {
    const auto frames = static_cast<size_t>(seconds * TestCommon::kWavRate);
    std::vector<float> samples(frames * 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.2f * static_cast<float>(std::sin(0.03 * static_cast<double>(i)));
    TestCommon::WriteStereoWav(path, samples);
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read straight away.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string BeatMap(int id) {
    return R"({"Id":)" + std::to_string(id) + R"(,"Name":"t","BPM":120,"nodesEasy":[{"Appear":0.5},{"Appear":1.0}]})";
}

// Runs at both ends of a test, so SetUp does not depend on what ran earlier in the process.
void Clean() {
    TestCommon::ResetCoreEngine();
    Engine::UiSystem::Reset();
    Engine::TextInput::Reset();
    Engine::TweenEngine::Reset();
}

}  // namespace

void FrontendTest::SetUp() {
    Clean();
    std::random_device random;
    // The process id and a random number keep test processes running at the same time out of each
    // other's folders.
    root_ = fs::temp_directory_path() / ("bb-frontend-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    writable_ = root_ / "writable";
    served_ = root_ / "served";
    fs::create_directories(writable_);
    fs::create_directories(served_);
    Engine::Files::SetWritableFolder(writable_);
    Engine::Files::SetPackagedFolder(BB_ASSETS_DIR);
    // A failed assertion here leaves SetUp and skips the test body, but googletest still calls
    // TearDown.
    ASSERT_TRUE(TestCommon::PackagedFilesExist({{"sounds/Button_Click.wav", "bb_sounds"},
                                                {"Default.txt", "bb_default_content"},
                                                {"song_1000_default.ogg", "bb_default_content"}}));
    ASSERT_TRUE(Engine::PlayerPrefs::Open(root_ / "prefs.db"));
    Tonvale::PlayerStore::ForgetCachedValues();
    Engine::Screen::SetSizeOverride(1080, 1920);
    Engine::UiSystem::SetFontsFolder(BB_ASSETS_DIR "/fonts");
    Engine::AudioListener::SetPause(false);
    Engine::Audio::Init(Engine::AudioMode::Virtual);
    // Virtual audio moves only when it is advanced, so this hook drives it once a frame ahead of
    // the updates. Unscaled time keeps the sound running even when the game's time scale is zero.
    audioHook_ = Engine::World::AddHook(Engine::FramePhase::BeforeUpdate, [] {
        Engine::Audio::AdvanceVirtual(Engine::Time::unscaledDeltaTime());
        Engine::Audio::Update();
    });
    Engine::AdNetwork::Reset();
    Tonvale::Base::SetDebugOverride(true);
    Tonvale::Base::SetLinkOpener([](std::string_view) { return true; });
    // These two are static and would otherwise carry over from the previous test; the rating
    // prompt depends on the arrival count starting at 0.
    Tonvale::GameData::catalogueReady = false;
    Tonvale::MainMenu::menuArrivals = 0;

    server_ = std::make_unique<Tonvale::ContentTool::ContentServer>(served_);
    // Port 0 lets the system pick a free port, and the returned number is what ServerUrl builds
    // its address from.
    port_ = server_->Start(0);
    ASSERT_GT(port_, 0);

    Tonvale::RegisterFrontendScenes();
    Tonvale::RegisterFrontendPrefabs();
    Engine::SceneManager::Register("InGame", [this](Engine::Scene&) {
        ++inGameBuilt_;
        if (Tonvale::LoadingScreen* overlay = Tonvale::LoadingScreen::Existing()) overlay->Hide(nullptr);
    });
    Engine::SceneManager::Register("From", [](Engine::Scene&) { Engine::GameObject::Create("Old Scene Object"); });
    Engine::SceneManager::sceneLoaded.Subscribe(
        [this](Engine::Scene& scene, Engine::LoadSceneMode) { loaded_.push_back(scene.name()); });
}

void FrontendTest::TearDown() {
    Clean();
    // The listener captures this fixture, which is destroyed after TearDown, so it must not stay
    // subscribed.
    Engine::SceneManager::sceneLoaded.Clear();
    Engine::Http::Shutdown();
    Engine::World::RemoveHook(audioHook_);
    Engine::Audio::Shutdown();
    Engine::PlayerPrefs::Close();
    Tonvale::PlayerStore::ForgetCachedValues();
    Engine::Screen::ClearOverrides();
    Engine::AdNetwork::Reset();
    Tonvale::Base::SetDebugOverride(std::nullopt);
    Tonvale::Base::SetLinkOpener({});
    server_.reset();
    // The error-code overload keeps a file that cannot be deleted from throwing out of TearDown.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

Tonvale::GameData& FrontendTest::MakeServices(const std::vector<FixtureSong>& songs) {
    // Game resources for the text table only: its start (configuration, catalogue start-up) stays off.
    Engine::GameObject::Create("Game Resources").AddComponent<Tonvale::GameResources>().SetEnabled(false);
    Tonvale::Localization::SetLanguage("English");
    auto& data = Engine::GameObject::Create("Game Data").AddComponent<Tonvale::GameData>();
    auto& content =
        Engine::GameObject::Create("Beat Audio").AddComponent<Tonvale::BeatAudio::GameInterface::BeatAudio>();
    // The server address is set before the step below, so the content manager has it from its
    // first frame.
    content.linkServer = ServerUrl();
    Engine::GameObject::Create("Download Task").AddComponent<Tonvale::BeatAudio::DownloadTask>();
    Engine::GameObject::Create("File Manager").AddComponent<Tonvale::BeatAudio::FileManager>();
    Engine::GameObject::Create("Sound Controller").AddComponent<Tonvale::SoundController>();
    driver.Step();
    data.SetSelectedSong(nullptr);

    Tonvale::BeatAudio::ListSong list;
    for (const FixtureSong& wanted : songs) {
        Tonvale::BeatAudio::Data::SongInfor entry;
        entry.Id = wanted.id;
        entry.Name = wanted.name;
        entry.Artist = "Artist " + std::to_string(wanted.id);
        entry.Genre = wanted.genre;
        entry.IsNew = wanted.isNew;
        entry.source_Audio = "song" + std::to_string(wanted.id) + ".wav";
        entry.source_Beat = "song" + std::to_string(wanted.id) + ".json";
        // A stored song goes to the writable folder with 1 s of sound. Any other goes only to the
        // served folder with 6 s, about six times the data, which gives its download more to
        // transfer.
        const fs::path folder = wanted.stored ? writable_ : served_;
        WriteWav(folder / entry.source_Audio, wanted.stored ? 1.0 : 6.0);
        WriteText(folder / entry.source_Beat, BeatMap(wanted.id));
        list.listSong.push_back(entry);
    }
    list.numberSong = static_cast<int32_t>(songs.size());
    // Applied last, once the files of each song are on disk or on the server.
    data.ApplyCatalogue(list);
    return data;
}

bool FrontendTest::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    // With 500 microseconds of pause a frame, the default 3000 frames allow at least 1.5 s of real
    // time for transfers and 50 s of game time.
    return TestCommon::StepUntil(driver, condition, maxFrames, std::chrono::microseconds(500));
}

// Counts repeated loads too, and compares with the scene manager's own name rule instead of plain
// string equality.
int FrontendTest::Loads(const std::string& scene) const {
    int n = 0;
    for (const std::string& name : loaded_) n += Engine::SceneManager::NamesEqual(name, scene) ? 1 : 0;
    return n;
}

}  // namespace FrontendTest
