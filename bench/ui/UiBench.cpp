// UI costs per frame: a 40-element menu screen laid out and drawn, and text labels laid out the
// first time versus from the layout cache, all through the kit's own components.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/AllocationCount.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/text/TextEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBatcher.h"
#include "platform/ui/UiShapes.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

using namespace Engine;

// Makes one child object of the given size under the parent and hands back its RectTransform, so
// callers chain further components through gameObject().
RectTransform& Element(const std::string& name, Transform& parent, Vector2 size) {
    GameObject& go = GameObject::Create(name, &parent);
    auto& rt = go.AddComponent<RectTransform>();
    rt.Place({0.5f, 0.5f}, size);
    return rt;
}

// Both benchmarks start here, so nothing left by an earlier one counts in their figures. The fixed
// 1080 by 1920 size keeps the layout independent of the machine's display.
void Setup() {
    World::Reset();
    UiSystem::Reset();
    Screen::SetSizeOverride(1080, 1920);
    UiSystem::SetFontsFolder(BB_ASSETS_DIR "/fonts");
}

// Ten menu rows, each a 9-sliced panel, an icon, a label and a button: 40 elements.
void BM_MenuScreen40(benchmark::State& state) {
    Setup();
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<Canvas>();
    auto& column = Element("Column", root.transform(), {1000, 1800});
    // Ten rows of 150 with nine gaps of 12 need 1608 units, so they fit in the column's height of
    // 1800.
    column.gameObject().AddComponent<VerticalLayoutGroup>().spacing = 12;
    for (int i = 0; i < 10; ++i) {
        auto& row = Element("Row" + std::to_string(i), column.transform(), {1000, 150});
        auto& panel = row.gameObject().AddComponent<Image>();
        panel.sprite = UiShapes::RoundedRect(28);
        panel.type = Image::Type::Sliced;
        Element("Icon", row.transform(), {96, 96}).gameObject().AddComponent<Image>().sprite = UiShapes::Disc(96);
        Element("Label", row.transform(), {600, 60})
            .gameObject()
            .AddComponent<Text>()
            .SetText("Menu entry " + std::to_string(i));
        auto& button = Element("Button", row.transform(), {200, 90});
        button.gameObject().AddComponent<Image>();
        button.gameObject().AddComponent<Button>();
    }
    // One untimed frame first, so that first-time work is neither timed nor counted among the
    // allocations; the count below is read only after it.
    UiSystem::Draw();
    const long long before = Engine::HeapAllocations();
    for (auto _ : state) {
        UiSystem::Draw();
        // Reading a result of the draw keeps the compiler from treating the work as unused.
        benchmark::DoNotOptimize(UiSystem::batcher().quadCount());
    }
    // Both counts describe the last frame drawn, not a sum over the run, and are read before the
    // world is reset.
    state.counters["quads"] = UiSystem::batcher().quadCount();
    state.counters["runs"] = UiSystem::batcher().runCount();
    // Growth since the warm-up frame shared out over the timed frames: 500 new allocations in 250
    // iterations show as 2.
    state.counters["allocs/frame"] = static_cast<double>(Engine::HeapAllocations() - before) /
                                     static_cast<double>(state.iterations());
    World::Reset();
}
BENCHMARK(BM_MenuScreen40)->Unit(benchmark::kMicrosecond);

// 1000 labels whose text changes each iteration between two distinct strings per label.
// cached = 0: the layout cache is emptied first, so every label is shaped from scratch.
void BM_TextLabels1000(benchmark::State& state) {
    const bool cached = state.range(0) != 0;
    Setup();
    // Both texts of all 1000 labels make 2000 layouts, so 4096 leaves room for every one; a
    // capacity below that could push layouts out and spoil the cached case.
    UiSystem::SetTextCacheCapacity(4096);
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<Canvas>();
    std::vector<Text*> labels;
    std::vector<std::string> texts[2];
    for (int i = 0; i < 1000; ++i) {
        auto& rt = Element("L" + std::to_string(i), root.transform(), {800, 60});
        labels.push_back(&rt.gameObject().AddComponent<Text>());
        texts[0].push_back("Song number " + std::to_string(i) + " by Artist " + std::to_string(i * 7));
        // The second set holds multi-byte UTF-8 letters, so shaping is measured on more than
        // ASCII.
        texts[1].push_back("Chạm để chơi bài " + std::to_string(i));
    }
    int flip = 0;
    // Each set is shown and drawn once before timing, so with cached = 1 the loop meets only texts
    // that have been laid out already.
    for (int i = 0; i < 1000; ++i) labels[i]->SetText(texts[0][i]);
    UiSystem::Draw();
    for (int i = 0; i < 1000; ++i) labels[i]->SetText(texts[1][i]);
    UiSystem::Draw();
    for (auto _ : state) {
        if (!cached) {
            // Emptying the cache is kept off the clock; only the layout work that follows from it
            // is timed.
            state.PauseTiming();
            UiSystem::textEngine()->ClearCache();
            state.ResumeTiming();
        }
        flip ^= 1;
        for (int i = 0; i < 1000; ++i) labels[i]->SetText(texts[flip][i]);
        // Labels are refreshed directly instead of through Draw, which leaves the rest of the UI
        // frame out of the figure.
        for (Text* label : labels) label->Refresh(1.0f);
    }
    // One item is one label, so the reported rate is labels per second.
    state.SetItemsProcessed(state.iterations() * 1000);
    World::Reset();
}
BENCHMARK(BM_TextLabels1000)->Arg(0)->Arg(1)->ArgName("cached")->Unit(benchmark::kMillisecond);

}  // namespace
