// Stepping a scene of 1,000 objects that each carry an idle behaviour.
#include <benchmark/benchmark.h>

#include "platform/core/AllocationCount.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

using namespace Engine;

namespace {

class Idle final : public Behaviour {
public:
    float phase = 0;
    void Update() override { phase += 0.001f; }  // touches memory, like a real behaviour
};

// Registers a scene builder and loads it. The builder captures count by value, since the scene
// manager holds it beyond this scope. The parent "Track" comes on top of the count children.
void BuildScene(int count) {
    World::Reset();
    SceneManager::Register("Bench", [count](Scene&) {
        GameObject& root = GameObject::Create("Track");
        for (int i = 0; i < count; ++i) {
            GameObject& o = GameObject::Create("Tile", &root.transform());
            o.AddComponent<Idle>();
        }
    });
    SceneManager::LoadScene("Bench");
}

void BM_StepThousandIdleObjects(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    BuildScene(1000);
    HeadlessDriver driver;
    driver.Step(2);  // Start calls and first-frame growth
    // Taken after the warm-up steps, so only allocations of steady frames enter the difference.
    long long before = Engine::HeapAllocations();
    int64_t frames = 0;
    for (auto _ : state) {
        driver.Step();
        ++frames;
    }
    long long allocations = Engine::HeapAllocations() - before;
    state.counters["allocsPerFrame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["objects"] = 1000;
    // One allocation in the whole run is enough to mark it as failed: 3 over 300 frames show as
    // 0.01 per frame and still end in an error.
    if (allocations != 0) state.SkipWithError("a steady frame allocated on the heap");
}
BENCHMARK(BM_StepThousandIdleObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
