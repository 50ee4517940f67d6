// A steady frame of play: the bot lands every tile of a long song while tiles, fake tiles and
// markers come from the pool's rings. Counts heap allocations per frame; the goal is zero.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "level/Autoplay.h"
#include "level/GameController.h"
#include "level/GenMap.h"
#include "level/LandingEvents.h"
#include "level/LevelRig.h"
#include "platform/core/AllocationCount.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Screen.h"

namespace {

using namespace Tonvale;
using Tonvale::BeatAudio::GameInterface::Song;

// Builds the song in memory: node i gets index i and the running time t, so the first beats fall
// at 0.5, 0.95 and 1.55 s. The eight uneven gaps add up to 3.87 s and repeat, so 2000 beats last
// about 967 s.
Song LongSong(int beats) {
    Song song;
    song.Id = 11;
    song.Name = "Bench Song";
    float t = 0.5f;
    const float gaps[] = {0.45f, 0.6f, 0.35f, 0.5f, 0.7f, 0.4f, 0.55f, 0.32f};
    for (int i = 0; i < beats; ++i) {
        song.nodes.emplace_back(i, t, 0.1f, 60);
        t += gaps[i % 8];
    }
    return song;
}

void BM_SteadyFrameOfPlay(benchmark::State& state) {
    Engine::Debug::SetConsoleEnabled(false);
    const auto folder = std::filesystem::temp_directory_path() / "level_bench";
    std::filesystem::create_directories(folder);
    Engine::Files::SetWritableFolder(folder);
    Engine::PlayerPrefs::Open(folder / "prefs.db");
    // The folder's name is fixed, so preferences left there by an interrupted run would otherwise
    // carry over into this one.
    Engine::PlayerPrefs::DeleteAll();
    Engine::Screen::SetSizeOverride(1080, 1920);
    Engine::World::Reset();
    Engine::Time::Reset();

    LevelSong info;
    info.id = 11;
    info.name = "Bench Song";
    info.hard = BeatAudio::Data::HardSong::VeryHard;
    Engine::World::BeginConstruction();
    LevelRig::Objects rig = LevelRig::Build(info);
    rig.map->loadAudio = false;
    rig.map->preloadedSong = std::make_shared<const Song>(LongSong(2000));
    // A fixed seed keeps the map's random choices from differing between runs.
    rig.map->randomSeed = 5;
    Engine::World::EndConstruction();

    Engine::HeadlessDriver driver(1.0f / 60.0f);
    Autoplay bot(Autoplay::Options{});
    driver.Step(600);  // the run has started and every kind of tween has run once

    long long frames = 0;
    // Read only after the warm-up steps, so that building the level and its first frames stay out
    // of the difference.
    const long long before = Engine::HeapAllocations();
    for (auto _ : state) {
        driver.Step();
        ++frames;
    }
    const long long allocations = Engine::HeapAllocations() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["allocationsPerFrame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["landings"] = rig.game->landingCount;
    // A dead bot stops landing tiles, so a low count from such a run would say nothing about play.
    if (rig.game->isDead) state.SkipWithError("the bot died: the frames measured were not play");
    // The total is tested, not the average: one allocation in 3000 frames shows as only about
    // 0.0003 per frame, yet fails the run.
    if (allocations > 0) state.SkipWithError("a steady frame of play allocated");

    Engine::World::Reset();
    Engine::PlayerPrefs::Close();
    std::filesystem::remove_all(folder);
}
// The fixed count bounds the song time used: 600 warm-up and 3000 measured steps of 1/60 s make 60
// s, far short of the song's end.
BENCHMARK(BM_SteadyFrameOfPlay)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
