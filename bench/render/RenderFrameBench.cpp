// One frame of a play-like scene: 200 tiles, 50 sprites, 3 particle systems, on the headless GPU
// (llvmpipe, so GPU time is CPU time here). Reports draw calls and heap allocations per warm frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/core/AllocationCount.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/window/Window.h"

using namespace Engine;

// Builds a fixed scene, warms it up, then times single driver steps while counting heap
// allocations and draw calls. The argument picks the mode: 1 renders into a headless window, 0
// installs the cull-only renderer with no window. The renderer and the world are global state, so
// both are set up before the scene is stepped and cleared at the end, leaving nothing for the next
// run.
static void BM_PlayFrame(benchmark::State& state) {
    const bool gpu = state.range(0) == 1;
    std::unique_ptr<Window> window;
    if (gpu) {
        window = Window::Create({.title = "render-bench", .width = 540, .height = 960, .headless = true});
        // Leaving here is clean: the renderer is not installed and no object exists yet.
        if (!window) {
            state.SkipWithError("no GL context");
            return;
        }
    } else {
        // With no window the screen size has to be given by hand. 1080x1920 has the same 9:16
        // shape as the 540x960 window.
        Graphics::SetScreenSize(1080, 1920);
    }
    RenderSystem::Install(gpu ? RenderMode::Gpu : RenderMode::CullOnly);
    GameObject& camObject = GameObject::Create("Camera");
    camObject.AddComponent<Camera>();
    camObject.transform().SetPosition({0, 3, -5});
    camObject.transform().SetEulerAngles({20, 0, 0});
    auto tileMesh = Mesh::RoundedBox({1.5f, 0.3f, 1.5f}, 0.12f, 3);
    auto tileMaterial = Material::Create("Standard");
    for (int i = 0; i < 200; ++i) {
        GameObject& t = GameObject::Create("Tile");
        // Three columns at x = -1, 0 and 1, with each tile 0.6 further on: tile 199 stands at x =
        // 0, z = 119.4.
        t.transform().SetPosition({static_cast<float>(i % 3) - 1.0f, 0, i * 0.6f});
        auto& r = t.AddComponent<MeshRenderer>();
        // All the tiles share one mesh and one material, so the count of 200 adds objects, not
        // resources.
        r.mesh = tileMesh;
        r.sharedMaterial = tileMaterial;
    }
    const uint8_t white[4] = {255, 255, 255, 255};
    auto sprite = Sprite::Create(Texture::FromPixels(1, 1, TextureFormat::RGBA8, white), {}, {0.5f, 0.5f}, 1);
    for (int i = 0; i < 50; ++i) {
        GameObject& s = GameObject::Create("Sprite");
        // Even sprites stand on the left and odd ones on the right, up to z = 73.5 for sprite 49.
        s.transform().SetPosition({i % 2 ? 3.0f : -3.0f, 1, i * 1.5f});
        s.AddComponent<SpriteRenderer>().sprite = sprite;
    }
    for (int i = 0; i < 3; ++i) {
        GameObject& p = GameObject::Create("Particles");
        p.transform().SetPosition({0, 0.5f, 4.0f + i * 6});
        auto& ps = p.AddComponent<ParticleSystem>();
        ps.rateOverTime = 60;
        ps.maxParticles = 200;
    }
    HeadlessDriver driver;
    driver.Step(120);  // warm: pools, buffers and particle stores at their high-water marks
    int64_t allocations = 0;
    long drawCalls = 0, frames = 0;
    for (auto _ : state) {
        // Read right before and after the step, so allocations made elsewhere in the loop are not
        // charged to the frame.
        const int64_t before = HeapAllocations();
        driver.Step();
        allocations += HeapAllocations() - before;
        drawCalls += Graphics::stats().drawCalls;
        ++frames;
    }
    state.counters["drawCalls"] = static_cast<double>(drawCalls) / static_cast<double>(frames);
    state.counters["allocsPerFrame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // Taken from the last frame only, unlike the two averages above.
    state.counters["visible"] = Graphics::stats().renderers;
    // The window goes after the renderer and the world, so the GL context still exists while those
    // two are torn down.
    RenderSystem::Uninstall();
    World::Reset();
    window.reset();
}
BENCHMARK(BM_PlayFrame)->Arg(1)->ArgName("gpu")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrame)->Arg(0)->ArgName("gpu")->Unit(benchmark::kMicrosecond);
