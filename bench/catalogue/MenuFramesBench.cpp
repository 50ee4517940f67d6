// The main menu built in-process on an applied catalogue of 24, 1,000, 10,000 and 100,000 songs,
// frame by frame from the scene's build to a filled, scrollable list: each frame's CPU time on the
// game thread (so a busy machine does not inflate it), the longest one, and how many frames the
// list took. Prints JSON. No GPU: the frames' draw calls are not part of the figure, the UI's
// layout and text shaping are.
// Usage: menu_frames_bench
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/SyntheticCatalogue.h"
#include "frontend/FrontendScenes.h"
#include "frontend/menu/MainMenu.h"
#include "frontend/music/Menu_TabMusic.h"
#include "music/engine/BeatAudio.h"
#include "music/engine/DownloadTask.h"
#include "music/engine/FileManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Resources.h"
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
#include "player/PreparedCatalogue.h"
#include "player/SoundController.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

void Clean() {
    Engine::World::Reset();
    Engine::Resources::Clear();
    Engine::Time::Reset();
    Engine::UiSystem::Reset();
    Engine::TextInput::Reset();
    Engine::TweenEngine::Reset();
}

json Measure(const fs::path& work, int songs) {
    Clean();
    const fs::path folder = work / ("songs-" + std::to_string(songs));
    fs::remove_all(folder);
    fs::create_directories(folder);
    Engine::Files::SetWritableFolder(folder);
    Engine::Files::SetPackagedFolder(BB_ASSETS_DIR);
    Engine::PlayerPrefs::Open(folder / "prefs.db");
    Tonvale::PlayerStore::ForgetCachedValues();
    Engine::Screen::SetSizeOverride(1080, 1920);
    Engine::UiSystem::SetFontsFolder(BB_ASSETS_DIR "/fonts");
    Engine::HeadlessDriver driver{1.0f / 60.0f};

    // The long-lived services the splash would have made; the catalogue prepared as the loading
    // worker does, and swapped in.
    Engine::GameObject::Create("Game Resources").AddComponent<Tonvale::GameResources>().SetEnabled(false);
    Tonvale::Localization::SetLanguage("English");
    auto& data = Engine::GameObject::Create("Game Data").AddComponent<Tonvale::GameData>();
    Engine::GameObject::Create("Beat Audio").AddComponent<Tonvale::BeatAudio::GameInterface::BeatAudio>().linkServer =
        "http://127.0.0.1:9/";
    Engine::GameObject::Create("Download Task").AddComponent<Tonvale::BeatAudio::DownloadTask>();
    Engine::GameObject::Create("File Manager").AddComponent<Tonvale::BeatAudio::FileManager>();
    Engine::GameObject::Create("Sound Controller").AddComponent<Tonvale::SoundController>();
    driver.Step();
    data.SetSelectedSong(nullptr);
    data.ApplyCatalogue(Tonvale::PreparedCatalogue::Prepare(CatalogueBench::SyntheticCatalogue(songs), {}));

    bool listed = false;
    const Engine::EventToken token = Tonvale::Menu_TabMusic::ListReady.Subscribe([&] { listed = true; });
    Engine::SceneManager::LoadScene("Main Menu");
    std::vector<double> frames;
    int framesToList = -1;
    // The list's frame and a few after it, when the cells first show.
    for (int frame = 0; frame < 600 && (framesToList < 0 || frame < framesToList + 5); ++frame) {
        const double start = ThreadCpuMs();
        driver.Step();
        frames.push_back(ThreadCpuMs() - start);
        if (listed && framesToList < 0) framesToList = frame + 1;
    }
    Tonvale::Menu_TabMusic::ListReady.Unsubscribe(token);
    Clean();
    Engine::Http::Shutdown();
    Engine::PlayerPrefs::Close();
    json perFrame = json::array();
    for (double ms : frames) perFrame.push_back(std::round(ms * 100.0) / 100.0);
    return {{"songs", songs},
            {"framesToList", framesToList},
            {"longestFrameCpuMs", frames.empty() ? 0.0 : *std::max_element(frames.begin(), frames.end())},
            {"frameCpuMs", perFrame}};
}

}  // namespace

int main() {
    const fs::path work = fs::temp_directory_path() / ("bb-menu-frames-" + std::to_string(::getpid()));
    Engine::Audio::Init(Engine::AudioMode::Virtual);
    Tonvale::RegisterFrontendScenes();
    Tonvale::RegisterFrontendPrefabs();
    // The first build in a process also loads the fonts and fills the glyph caches, which the game
    // does behind its splash: reported apart, as "coldStart".
    json out = json::array();
    json cold = Measure(work, 24);
    cold["coldStart"] = true;
    out.push_back(std::move(cold));
    for (int songs : {24, 1000, 10000, 100000}) out.push_back(Measure(work, songs));
    Engine::Audio::Shutdown();
    std::error_code ignored;
    fs::remove_all(work, ignored);
    std::printf("%s\n", out.dump(2).c_str());
    return 0;
}
