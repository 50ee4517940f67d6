// The ball shop scene with the whole packaged catalogue and the play scene's ball models: the time
// to build it, and the frame time while it snaps between its pages, with the heap allocations of
// a snapping frame (the goal is none). With a headless GPU context the previews really render;
// without one (or with BB_BENCH_NO_GPU set) only the logic and layout run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "frontend/FrontendScenes.h"
#include "frontend/kit/ScrollRectSnap.h"
#include "frontend/shop/BallPreviewPool.h"
#include "frontend/shop/BallShopController.h"
#include "level/visual/LevelLook.h"
#include "platform/audio/Audio.h"
#include "platform/core/AllocationCount.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"
#include "player/GameResources.h"
#include "player/PlayerStore.h"

namespace {

namespace fs = std::filesystem;

Engine::Window* Gpu() {
    if (std::getenv("BB_BENCH_NO_GPU")) return nullptr;
    static std::unique_ptr<Engine::Window> window = Engine::Window::Create(
        {.title = "shop-bench", .width = 540, .height = 960, .headless = true});
    return window.get();
}

struct Setup {
    Setup() {
        Engine::Debug::SetConsoleEnabled(false);
        folder = fs::temp_directory_path() / ("bb-shop-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        Engine::Files::SetWritableFolder(folder);
        Engine::Files::SetPackagedFolder(BB_ASSETS_DIR);
        Engine::PlayerPrefs::Open(folder / "prefs.db");
        Engine::Screen::SetSizeOverride(1080, 1920);
        Engine::UiSystem::SetFontsFolder(BB_ASSETS_DIR "/fonts");
        Engine::Audio::Init(Engine::AudioMode::Virtual);
        if (Gpu()) {
            Engine::Screen::ClearOverrides();
            Engine::RenderSystem::Install(Engine::RenderMode::Gpu);
        }
        Tonvale::RegisterFrontendScenes();
        Tonvale::RegisterFrontendPrefabs();
        Tonvale::BallPreviewPool::prepareModels = [] {
            Tonvale::LevelLook::RegisterTemplates(Tonvale::GameResources::Instance()->ballData.get());
        };
    }
    ~Setup() {
        if (Gpu()) Engine::RenderSystem::Uninstall();
        Engine::World::Reset();
        Engine::PlayerPrefs::Close();
        Engine::Audio::Shutdown();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // The scene as the menu's button opens it, its start done.
    Tonvale::BallShopController* Open() {
        Engine::World::Reset();
        Engine::TweenEngine::Reset();
        // The game resources for the catalogue only: their start (configuration, downloads) stays off.
        Engine::GameObject::Create("Game Resources").AddComponent<Tonvale::GameResources>().SetEnabled(false);
        Engine::SceneManager::LoadScene("ShopBall");
        driver.Step(2);
        return Engine::World::FindObjectOfType<Tonvale::BallShopController>();
    }
    fs::path folder;
    Engine::HeadlessDriver driver{1.0f / 60.0f};
};

Setup& Shared() {
    static Setup setup;
    return setup;
}

void BM_ShopBallBuild(benchmark::State& state) {
    Setup& s = Shared();
    for (auto _ : state) {
        Tonvale::BallShopController* shop = s.Open();
        benchmark::DoNotOptimize(shop);
        if (!shop) state.SkipWithError("no ball shop");
    }
    state.SetLabel(Gpu() ? "gpu" : "no-gpu");
}
BENCHMARK(BM_ShopBallBuild)->Unit(benchmark::kMillisecond);

// One iteration is one frame; every 40 frames the view is released towards the other page, so
// most frames ease between the pages and the previews scroll in and out of the view.
void BM_ShopBallSnapFrame(benchmark::State& state) {
    Setup& s = Shared();
    Tonvale::BallShopController* shop = s.Open();
    auto* snap = Engine::World::FindObjectOfType<Tonvale::ScrollRectSnap>();
    if (!shop || !snap) {
        state.SkipWithError("no ball shop");
        return;
    }
    int page = 0;
    auto release = [&] {
        page = 1 - page;
        snap->snapTarget = {static_cast<float>(page), 0};
        shop->ShowPage(page);
    };
    // Warm up: both pages seen once, every preview drawn once.
    for (int i = 0; i < 4; ++i) {
        release();
        s.driver.Step(40);
    }
    int64_t frames = 0, allocations = 0;
    for (auto _ : state) {
        if (frames % 40 == 0) release();
        const int64_t before = Engine::HeapAllocations();
        s.driver.Step();
        allocations += Engine::HeapAllocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["previews"] = shop->previews ? shop->previews->previewCount() : 0;
    state.counters["textures"] = shop->previews ? shop->previews->textureCount() : 0;
    state.SetLabel(Gpu() ? "gpu" : "no-gpu");
}
BENCHMARK(BM_ShopBallSnapFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
