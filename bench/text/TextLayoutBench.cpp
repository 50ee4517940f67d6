// Text layout of 1,000 distinct labels in the sixteen languages: first layout and cached.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/text/TextEngine.h"
#include "platform/text/TextLanguage.h"

namespace {

// A fixed table of phrases is expanded into labels with varied sizes and languages, and every
// benchmark lays out that same set through one helper. What differs is the state of the engine
// when the clock runs: layout cache cleared, engine newly made, or everything already laid out.
// Work that only prepares that state is done before the loop or with the timer paused.
struct Sample {
    const char* language;
    const char* text;
};

// The two Chinese entries have the same text, so only their language sets them apart.
constexpr Sample kSamples[] = {
    {"English", "Play the next song"},
    {"Vietnamese", "Ừng dụng đặc biệt cho bạn"},
    {"Russian", "Следующая песня"},
    {"Japanese", "次の曲を再生する"},
    {"Spanish", "Reproducir la siguiente canción"},
    {"German", "Nächsten Song abspielen"},
    {"French", "Jouer la chanson suivante"},
    {"Italian", "Riproduci il brano successivo"},
    {"Korean", "다음 노래 재생"},
    {"Chinese_Simplified", "播放下一首歌曲"},
    {"Chinese_Traditional", "播放下一首歌曲"},
    {"Indonesian", "Putar lagu berikutnya"},
    {"Turkish", "Sonraki şarkıyı çal"},
    {"Portuguese", "Tocar a próxima música"},
    {"Persian", "آهنگ بعدی را پخش کن"},
    {"Hindi", "अगला गाना चलाएं"},
};

constexpr int kLabels = 1000;

struct Label {
    std::string text;
    Engine::TextOptions options;
};

std::vector<Label> MakeLabels() {
    std::vector<Label> labels;
    labels.reserve(kLabels);
    for (int i = 0; i < kLabels; ++i) {
        // 1000 is 62 rounds of 16 plus 8, so the first eight samples occur 63 times and the others
        // 62 times.
        const Sample& sample = kSamples[i % std::size(kSamples)];
        Label label;
        // The index makes each text unique, so no label can find another's layout in the cache:
        // label 17 is the Vietnamese phrase followed by 17.
        label.text = std::string(sample.text) + " " + std::to_string(i);
        // Sizes cycle through 24, 32 and 40. As 3 and 16 share no factor, each phrase meets all
        // three sizes within 48 labels.
        label.options.fontSize = 24 + (i % 3) * 8;
        label.options.width = 360;
        label.options.height = 120;
        label.options.overflow = Engine::TextOverflow::Ellipsis;
        label.options.language = std::string(Engine::LanguageTag(sample.language));
        labels.push_back(std::move(label));
    }
    return labels;
}

std::unique_ptr<Engine::TextEngine> MakeEngine() {
    auto engine = std::make_unique<Engine::TextEngine>();
    engine->Init(BB_ASSETS_DIR "/fonts");
    return engine;
}

void LayoutAll(Engine::TextEngine& engine, const std::vector<Label>& labels) {
    // Layout returns a reference; its address is handed to DoNotOptimize so the call is kept
    // without copying the result.
    for (const Label& label : labels) benchmark::DoNotOptimize(&engine.Layout(label.text, label.options));
}

// Empty layout cache, glyph atlas already filled: shaping, breaking and placement only.
void BM_TextLayoutFirstTime(benchmark::State& state) {
    const std::vector<Label> labels = MakeLabels();
    auto engine = MakeEngine();
    // This untimed pass fills the atlas. Without it the first iteration would also pay for drawing
    // glyphs.
    LayoutAll(*engine, labels);
    for (auto _ : state) {
        state.PauseTiming();
        engine->ClearCache();
        state.ResumeTiming();
        LayoutAll(*engine, labels);
    }
    // Counts labels, so the reported rate is labels per second and not passes over the set.
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_TextLayoutFirstTime)->Unit(benchmark::kMillisecond);

// A fresh engine each time: also rasterises every glyph into the atlas and opens the CJK faces.
void BM_TextLayoutFirstTimeColdAtlas(benchmark::State& state) {
    const std::vector<Label> labels = MakeLabels();
    for (auto _ : state) {
        state.PauseTiming();
        // Making the engine and loading its fonts folder stays off the clock; only the layouts
        // that follow are timed.
        auto engine = MakeEngine();
        state.ResumeTiming();
        LayoutAll(*engine, labels);
        state.PauseTiming();
        // Destroyed while the timer is paused. Left to the end of the scope, the teardown would be
        // timed.
        engine.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_TextLayoutFirstTimeColdAtlas)->Unit(benchmark::kMillisecond);

// Every label already laid out: what a frame pays to look them up again.
void BM_TextLayoutCached(benchmark::State& state) {
    const std::vector<Label> labels = MakeLabels();
    auto engine = MakeEngine();
    // Fills the cache first, so that even the first timed pass finds its layouts there.
    LayoutAll(*engine, labels);
    for (auto _ : state) LayoutAll(*engine, labels);
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_TextLayoutCached)->Unit(benchmark::kMicrosecond);

}  // namespace
