// Tween pass cost: N objects each with an endless yoyo move, one frame per iteration; and the cost
// of creating and ending a tween on warm pool slots.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"

namespace {

using namespace Engine;

void BM_TweenFrame(benchmark::State& state) {
    World::Reset();
    TweenEngine::Reset();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& o = GameObject::Create("tile");
        Tween::Move(o.transform(), {0, 1, static_cast<float>(i)}, 0.5f).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) TweenEngine::Update(1.0f / 60.0f, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    TweenEngine::Reset();
    World::Reset();
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000);

void BM_TweenCreateAndKill(benchmark::State& state) {
    World::Reset();
    TweenEngine::Reset();
    GameObject& o = GameObject::Create("popup");
    for (auto _ : state) {
        TweenHandle h = Tween::Scale(o.transform(), 1.2f, 0.2f).SetEase(Ease::OutBack);
        h.Kill();
    }
    TweenEngine::Reset();
    World::Reset();
}
BENCHMARK(BM_TweenCreateAndKill);

}  // namespace
