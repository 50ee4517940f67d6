// Pictures of the continue offer and the results on a real GPU frame, written to the build folder
// (endrun-continue.png, endrun-results.png) for people to look at. Skips without GL ES 3.0.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "endrun/DeadPopup.h"
#include "endrun/EndRunPopups.h"
#include "endrun/EndRunPrefabs.h"
#include "endrun/PopupGameOver.h"
#include "level/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"
#include "player/GameData.h"
#include "player/GameResources.h"
#include "player/Localization.h"
#include "player/PlayerStore.h"
#include "player/SongUserState.h"

using namespace Tonvale;

namespace {

// Only the id, name and artist are filled in and the audio and beat file names keep their
// defaults, so these songs can be listed in the results but give a preview nothing to load.
std::shared_ptr<SongUserState> Song(int id, const char* name, const char* artist) {
    BeatAudio::Data::SongInfor info;
    info.Id = id;
    info.Name = name;
    info.Artist = artist;
    return std::make_shared<SongUserState>(std::move(info));
}

TEST(EndRunScreens, ContinueOfferAndResults) {
    // A function-local static lives until the process exits, so the window outlasts the whole
    // clean-up at the end of the test. If creation fails, the test skips before it has touched the
    // folder or any engine state.
    static std::unique_ptr<Engine::Window> window = Engine::Window::Create(
        {.title = "endrun-screens", .width = 540, .height = 960, .headless = true});
    if (!window) GTEST_SKIP() << "no GL ES 3.0 context on this machine";
    const auto folder = std::filesystem::temp_directory_path() / "bb-endrun-screens";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Engine::Files::SetWritableFolder(folder);
    Engine::Files::SetPackagedFolder(BB_ASSETS_DIR);
    ASSERT_TRUE(Engine::PlayerPrefs::Open(folder / "prefs.db"));
    // Drops values cached from an earlier store, so that reads come from the database just opened.
    PlayerStore::ForgetCachedValues();
    Engine::UiSystem::SetFontsFolder(BB_ASSETS_DIR "/fonts");
    Engine::RenderSystem::Install(Engine::RenderMode::Gpu);
    Engine::HeadlessDriver driver{1.0f / 60.0f};

    // The game data, the controller and the popups are all created between the two construction
    // calls, so they exist together before the first step.
    Engine::World::BeginConstruction();
    Engine::GameObject::Create("Game Resources").AddComponent<GameResources>().SetEnabled(false);
    Localization::SetLanguage("English");
    GameData& data = Engine::GameObject::Create("Game Data").AddComponent<GameData>();
    GameController& game = Engine::GameObject::Create("Game Controller").AddComponent<GameController>();
    EndRunPopups& popups = InstallEndRunPopups(game);
    Engine::World::EndConstruction();
    driver.Step();
    data.songs = {Song(1, "Neon Nights", "Aurora Vale"), Song(2, "Starfall", "The Drift"),
                  Song(3, "Pop Galaxy", "Mira"), Song(4, "Midnight Drive", "Kilo")};
    // Song 0 is not in data.songs, so the song just played differs from all four that can be
    // suggested. Its stored best of 2480 lies below the 3120 points added before the results open.
    data.SetSelectedSong(Song(0, "Tonvale Theme", "Beatbound"));
    PlayerStore::SetBestScore(0, 2480);
    PlayerStore::SetCoins(120);

    game.progressPercent = 58;
    game.stars = 1;
    popups.OpenContinue();
    // At 1/60 s a frame this is 144 frames, taken before the picture so that the popup is captured
    // well after its opening.
    driver.StepSeconds(2.4f);
    ASSERT_TRUE(window->SaveScreenshot(std::string(BB_BINARY_DIR) + "/endrun-continue.png"));
    popups.continuePopup->Hide();
    driver.StepSeconds(0.5f);

    game.AddLandingPoints(3120);
    for (int i = 0; i < 6; ++i) game.AddCoin();
    game.stars = 3;
    popups.OpenResults();
    driver.StepSeconds(1.6f);
    ASSERT_TRUE(window->SaveScreenshot(std::string(BB_BINARY_DIR) + "/endrun-results.png"));

    // The world goes first, while the UI, renderer and resources its objects may use are still
    // there. The preference store is closed before its folder is deleted.
    Engine::World::Reset();
    Engine::TweenEngine::Reset();
    Engine::UiSystem::Reset();
    Engine::RenderSystem::Uninstall();
    Engine::Resources::Clear();
    Engine::PlayerPrefs::Close();
    std::filesystem::remove_all(folder);
}

}  // namespace
