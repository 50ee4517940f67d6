// beatbound-eval: beat F-measure (±70 ms), onset F-measure (±50 ms), BPM error and run time per
// minute of audio of the beat-map analysis and of aubio's tools, over the demo songs (their notes
// are the truth) and over a folder of audio files with beat annotations (NAME.beats beside each).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "analysis/BeatMapTracks.h"
#include "analysis/MonoAudio.h"
#include "analysis/SongAnalysis.h"
#include "demo/DemoCatalogue.h"
#include "demo/GenreTemplate.h"
#include "demo/SongSynth.h"
#include "eval/PeerTools.h"
#include "eval/Scores.h"

namespace fs = std::filesystem;

namespace {

constexpr double kBeatTolerance = 0.070;
constexpr double kOnsetTolerance = 0.050;
constexpr double kOnsetMerge = 0.030;

struct Item {
    std::string name;
    fs::path audio;
    std::vector<double> beats;
    std::vector<double> onsets;  // empty when not known
    double bpm = 0;
};

struct Row {
    std::string name;
    double minutes = 0;
    double beatF = 0, onsetF = 0, bpmError = 0, secondsPerMinute = 0;
    double peerBeatF = 0, peerOnsetF = 0, peerBpmError = 0, peerSecondsPerMinute = 0;
    bool peer = false;
};

// The demo song's truth from its notes: every quarter note of the grid from its first note to its
// last, and every note's start except the pads that swell in.
Item DemoItem(const Demo::DemoSong& song, const fs::path& folder) {
    Demo::SongRecipe recipe;
    recipe.seed = song.Seed();
    recipe.genre = Demo::GenreIndex(song.genre);
    recipe.targetSeconds = song.seconds;
    const Demo::RenderedSong notes = Demo::SongSynth(recipe).Notes();
    Item item;
    item.name = song.slug;
    item.audio = folder / song.AudioFile();
    item.bpm = notes.bpm;
    double first = 1e9, last = 0;
    for (const auto& track : notes.tracks)
        for (const Demo::NoteEvent& e : track) {
            first = std::min(first, e.time);
            last = std::max(last, e.time);
            if (!e.pad) item.onsets.push_back(e.time);
        }
    item.onsets = Eval::Merge(item.onsets, kOnsetMerge);
    const double period = 60.0 / notes.bpm;
    for (double t = std::ceil(first / period - 0.01) * period; t <= last + 0.01; t += period) item.beats.push_back(t);
    return item;
}

// Audio files with a NAME.beats text beside them (a time in seconds first on each line).
std::vector<Item> AnnotatedItems(const fs::path& folder) {
    std::vector<Item> items;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".beats") continue;
        fs::path annotation = entry.path();
        annotation.replace_extension(".beats");
        std::ifstream in(annotation);
        if (!in) continue;
        Item item;
        item.name = entry.path().stem().string();
        item.audio = entry.path();
        std::string line;
        while (std::getline(in, line)) {
            const double t = std::strtod(line.c_str(), nullptr);
            if (!line.empty()) item.beats.push_back(t);
        }
        std::sort(item.beats.begin(), item.beats.end());
        std::vector<double> gaps;
        for (size_t i = 1; i < item.beats.size(); ++i) gaps.push_back(item.beats[i] - item.beats[i - 1]);
        if (!gaps.empty()) {
            std::nth_element(gaps.begin(), gaps.begin() + static_cast<long>(gaps.size() / 2), gaps.end());
            item.bpm = 60.0 / gaps[gaps.size() / 2];
        }
        items.push_back(std::move(item));
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.name < b.name; });
    return items;
}

std::optional<Row> Measure(const Item& item, bool withPeer) {
    Row row;
    row.name = item.name;
    const auto start = std::chrono::steady_clock::now();
    Analysis::MonoAudio audio;
    std::string error;
    if (!Analysis::DecodeMono(item.audio.string(), audio, error)) {
        std::cerr << item.audio.string() << ": " << error << "\n";
        return std::nullopt;
    }
    std::optional<Analysis::SongAnalysis> song = Analysis::AnalyseSong(audio, {}, error);
    if (song) Analysis::BuildTracks(*song);  // the whole command's work is timed
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    row.minutes = audio.Seconds() / 60.0;
    row.secondsPerMinute = seconds / row.minutes;
    if (song) {
        std::vector<double> onsets;
        for (const Analysis::Onset& o : song->onsets) onsets.push_back(o.time);
        row.beatF = Eval::FMeasure(item.beats, song->beats, kBeatTolerance).f;
        row.onsetF = item.onsets.empty() ? NAN : Eval::FMeasure(item.onsets, onsets, kOnsetTolerance).f;
        row.bpmError = std::fabs(song->bpm - item.bpm);
    } else {
        row.bpmError = item.bpm;
    }
    if (withPeer) {
        const Eval::PeerResult peer = Eval::RunPeer(item.audio.string());
        row.peer = peer.ran;
        row.peerBeatF = Eval::FMeasure(item.beats, peer.beats, kBeatTolerance).f;
        row.peerOnsetF = item.onsets.empty() ? NAN : Eval::FMeasure(item.onsets, peer.onsets, kOnsetTolerance).f;
        row.peerBpmError = std::fabs(peer.bpm - item.bpm);
        row.peerSecondsPerMinute = peer.trackSeconds / row.minutes;
    }
    return row;
}

void PrintRow(const Row& r, bool withPeer) {
    std::printf("| %-24s | %5.2f | %5.3f | %5.3f | %6.2f | %6.3f |", r.name.c_str(), r.minutes, r.beatF, r.onsetF,
                r.bpmError, r.secondsPerMinute);
    if (withPeer) {
        std::printf(" %5.3f | %5.3f | %6.2f | %6.3f | %s |", r.peerBeatF, r.peerOnsetF, r.peerBpmError,
                    r.peerSecondsPerMinute, r.peer ? (r.beatF >= r.peerBeatF ? "yes" : "NO") : "-");
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    fs::path demoDir, annotatedDir;
    bool withPeer = true;
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "--no-peer")
            withPeer = false;
        else if (words[i] == "--annotated" && i + 1 < words.size())
            annotatedDir = words[++i];
        else if (demoDir.empty() && !words[i].starts_with("--"))
            demoDir = words[i];
        else {
            std::cerr << "usage: beatbound-eval [DEMO_DIR] [--annotated DIR] [--no-peer]\n";
            return 2;
        }
    }
    if (demoDir.empty() && annotatedDir.empty()) {
        std::cerr << "usage: beatbound-eval [DEMO_DIR] [--annotated DIR] [--no-peer]\n";
        return 2;
    }
    std::vector<Item> items;
    if (!demoDir.empty())
        for (const Demo::DemoSong& song : Demo::DemoSongs()) items.push_back(DemoItem(song, demoDir));
    if (!annotatedDir.empty())
        for (Item& item : AnnotatedItems(annotatedDir)) items.push_back(std::move(item));

    std::printf("| song | min | beat F | onset F | BPM err | s/min |");
    if (withPeer) std::printf(" aubio beat F | aubio onset F | aubio BPM err | aubio s/min | beat F >= aubio |");
    std::printf("\n|---|---|---|---|---|---|%s\n", withPeer ? "---|---|---|---|---|" : "");
    Row mean;
    mean.name = "mean";
    int count = 0, onsetCount = 0, wins = 0;
    for (const Item& item : items) {
        std::optional<Row> row = Measure(item, withPeer);
        if (!row) continue;
        PrintRow(*row, withPeer);
        ++count;
        mean.minutes += row->minutes;
        mean.beatF += row->beatF;
        mean.bpmError += row->bpmError;
        mean.secondsPerMinute += row->secondsPerMinute;
        mean.peerBeatF += row->peerBeatF;
        mean.peerBpmError += row->peerBpmError;
        mean.peerSecondsPerMinute += row->peerSecondsPerMinute;
        mean.peer = mean.peer || row->peer;
        if (!std::isnan(row->onsetF)) {
            ++onsetCount;
            mean.onsetF += row->onsetF;
            mean.peerOnsetF += row->peerOnsetF;
        }
        if (row->beatF >= row->peerBeatF) ++wins;
    }
    if (count == 0) return 1;
    for (double* v : {&mean.beatF, &mean.bpmError, &mean.secondsPerMinute, &mean.peerBeatF, &mean.peerBpmError,
                      &mean.peerSecondsPerMinute})
        *v /= count;
    mean.onsetF = onsetCount ? mean.onsetF / onsetCount : NAN;
    mean.peerOnsetF = onsetCount ? mean.peerOnsetF / onsetCount : NAN;
    mean.peer = false;  // the comparison column is per song; the count follows the table
    PrintRow(mean, withPeer);
    if (withPeer) std::printf("\nbeat F at least aubio's on %d of %d songs\n", wins, count);
    return 0;
}
