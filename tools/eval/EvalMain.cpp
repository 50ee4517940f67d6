// beatbound-eval: beat F-measure (±70 ms), onset F-measure (±50 ms), BPM error and run time per
// minute of audio of the beat-map analysis, of aubio's tools and of Essentia's beat tracker, over
// the demo songs (their notes are the truth), over the known-grid set and over a folder of audio
// files with beat annotations (NAME.beats beside each); for every song also whether the four tracks
// keep their order of density and the smallest gap, and how many nodes fall where the song is
// silent. Over the real-music set (--real) the table compares with Essentia instead.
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
#include "eval/KnownGrid.h"
#include "eval/PeerTools.h"
#include "eval/RealMusic.h"
#include "eval/Scores.h"

namespace fs = std::filesystem;

namespace {

// Largest distance between a found time and a true one, in seconds; for beats it is also the
// margin at the edges of a silent span.
constexpr double kBeatTolerance = 0.070;
constexpr double kOnsetTolerance = 0.050;
constexpr double kOnsetMerge = 0.030;

struct Item {
    std::string name;
    fs::path audio;
    std::vector<double> beats;
    std::vector<double> onsets;  // empty when not known
    double bpm = 0;
    double quietFrom = 0, quietTo = 0;  // a span without beats; equal: none
};

// One line of the table. main also uses one as the running sum for the mean, so a new field needs
// a line in the loop there and, unless it is a total, in the division after it.
struct Row {
    std::string name;
    double minutes = 0;
    double beatF = 0, onsetF = 0, bpmError = 0, secondsPerMinute = 0;
    double peerBeatF = 0, peerOnsetF = 0, peerBpmError = 0, peerSecondsPerMinute = 0;
    double essentiaBeatF = NAN;
    double easyOnBeat = 0;  // share of the easy track's nodes (the ones the game plays) on a true beat
    bool peer = false;
    bool tracksInOrder = false;  // easy < normal < hard < automatic by node count
    size_t counts[4] = {0, 0, 0, 0};
    double smallestGap = 0;  // s, over the four tracks
    int quietNodes = 0;      // nodes of any track inside the silent span
};

// The demo song's truth from its notes: every quarter note of the grid from its first note to its
// last, and every note's start except the pads that swell in.
Item DemoItem(const Demo::DemoSong& song, const fs::path& folder) {
    // The recipe leaves bpm at 0, so the tempo is drawn from the genre's range. Seed, genre and
    // length must be the ones the audio file was rendered with, or the truth belongs to another
    // song.
    Demo::SongRecipe recipe;
    recipe.seed = song.Seed();
    recipe.genre = Demo::GenreIndex(song.genre);
    recipe.targetSeconds = song.seconds;
    const Demo::RenderedSong notes = Demo::SongSynth(recipe).Notes();
    Item item;
    item.name = song.slug;
    item.audio = folder / song.AudioFile();
    item.bpm = notes.bpm;
    // With these start values a song without notes gets no beats: the loop below would begin far
    // past its end.
    double first = 1e9, last = 0;
    for (const auto& track : notes.tracks)
        for (const Demo::NoteEvent& e : track) {
            first = std::min(first, e.time);
            last = std::max(last, e.time);
            // Pads still widen the span the beats cover, since first and last are updated before
            // this test.
            if (!e.pad) item.onsets.push_back(e.time);
        }
    item.onsets = Eval::Merge(item.onsets, kOnsetMerge);
    const double period = 60.0 / notes.bpm;
    // The 0.01 forgives a first note a hair after its grid line: at 120 bpm the period is 0.5 s,
    // and a first note at 1.004 s gives ceil(2.008 - 0.01) = 2, so the beats start at 1.0 s and
    // not at 1.5 s.
    for (double t = std::ceil(first / period - 0.01) * period; t <= last + 0.01; t += period) item.beats.push_back(t);
    return item;
}

// Audio files with a NAME.beats text beside them (a time in seconds first on each line).
std::vector<Item> AnnotatedItems(const fs::path& folder) {
    std::vector<Item> items;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // The side files live in the same folder. NAME.essentia.beats has the extension .beats
        // too, so the cached results are passed over here as well.
        if (entry.path().extension() == ".beats" || entry.path().extension() == ".quiet") continue;
        fs::path annotation = entry.path();
        annotation.replace_extension(".beats");
        std::ifstream in(annotation);
        if (!in) continue;
        Item item;
        item.name = entry.path().stem().string();
        item.audio = entry.path();
        std::string line;
        while (std::getline(in, line)) {
            // strtod stops after the number, so a beat position or label behind the time does no
            // harm.
            const double t = std::strtod(line.c_str(), nullptr);
            if (!line.empty()) item.beats.push_back(t);
        }
        std::sort(item.beats.begin(), item.beats.end());
        // A gap of 0.5 s gives 120 bpm; with fewer than two beats there is no gap and bpm stays 0.
        if (item.beats.size() >= 2) item.bpm = 60.0 / Eval::MedianGap(item.beats);
        fs::path quiet = entry.path();
        quiet.replace_extension(".quiet");
        const std::vector<double> span = Eval::ReadTimes(quiet);
        // Exactly two times, start and end; otherwise the span stays empty and no node counts as
        // quiet.
        if (span.size() == 2) {
            item.quietFrom = span[0];
            item.quietTo = span[1];
        }
        items.push_back(std::move(item));
    }
    // A directory is listed in no fixed order; sorting keeps the table the same from run to run.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.name < b.name; });
    return items;
}

// Essentia's beats of the audio, kept beside it as NAME.essentia.beats once computed.
std::vector<double> EssentiaBeats(const fs::path& audio, const fs::path& nodeModules) {
    fs::path cached = audio;
    cached.replace_extension(".essentia.beats");
    // An existing file is taken as it is, so it has to be deleted when the audio changes.
    if (!fs::exists(cached)) {
        const std::optional<std::string> text = Eval::RunEssentia(audio.string(), nodeModules.string());
        // A failed run writes no file, so the next run tries again.
        if (!text) return {};
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before ReadTimes opens the file.
        std::ofstream(cached) << *text;
    }
    return Eval::ReadTimes(cached);
}

void CheckTracks(const Analysis::BeatTracks& tracks, const Item& item, Row& row) {
    const std::vector<Analysis::BeatNode>* all[] = {&tracks.easy, &tracks.normal, &tracks.hard, &tracks.automatic};
    // Strict at each step: two neighbouring tracks with the same number of nodes fail.
    row.tracksInOrder = tracks.easy.size() < tracks.normal.size() && tracks.normal.size() < tracks.hard.size() &&
                        tracks.hard.size() < tracks.automatic.size();
    row.smallestGap = 1e9;
    for (size_t k = 0; k < 4; ++k) row.counts[k] = all[k]->size();
    for (const std::vector<Analysis::BeatNode>* track : all) {
        for (size_t i = 0; i < track->size(); ++i) {
            const double t = (*track)[i].appear;
            if (i > 0) row.smallestGap = std::min(row.smallestGap, t - (*track)[i - 1].appear);
            // Within the beat tolerance of its edges a node belongs to the music beside it.
            if (t > item.quietFrom + kBeatTolerance && t < item.quietTo - kBeatTolerance) ++row.quietNodes;
        }
    }
}

// Runs the analysis on one song and scores it, then the other tools if asked. Only audio that
// cannot be decoded gives nullopt; an analysis that fails still gives a row, with a beat F-measure
// of 0, so it pulls the mean down.
std::optional<Row> Measure(const Item& item, bool withPeer, const fs::path& essentia) {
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
    Analysis::BeatTracks tracks;
    if (song) tracks = Analysis::BuildTracks(*song);  // the whole command's work is timed
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    row.minutes = audio.Seconds() / 60.0;
    row.secondsPerMinute = seconds / row.minutes;
    if (song) {
        std::vector<double> onsets;
        for (const Analysis::Onset& o : song->onsets) onsets.push_back(o.time);
        row.beatF = Eval::FMeasure(item.beats, song->beats, kBeatTolerance).f;
        std::vector<double> easy;
        for (const Analysis::BeatNode& n : tracks.easy) easy.push_back(n.appear);
        // Precision and not F, so beats without a node cost nothing: 40 of 50 nodes on a beat make
        // 0.8.
        row.easyOnBeat = Eval::FMeasure(item.beats, easy, kBeatTolerance).precision;
        row.onsetF = item.onsets.empty() ? NAN : Eval::FMeasure(item.onsets, onsets, kOnsetTolerance).f;
        row.bpmError = std::fabs(song->bpm - item.bpm);
        CheckTracks(tracks, item, row);
    } else {
        // No tempo was found, so the whole true tempo is the error.
        row.bpmError = item.bpm;
    }
    if (withPeer) {
        const Eval::PeerResult peer = Eval::RunPeer(item.audio.string());
        row.peer = peer.ran;
        row.peerBeatF = Eval::FMeasure(item.beats, peer.beats, kBeatTolerance).f;
        row.peerOnsetF = item.onsets.empty() ? NAN : Eval::FMeasure(item.onsets, peer.onsets, kOnsetTolerance).f;
        row.peerBpmError = std::fabs(peer.bpm - item.bpm);
        row.peerSecondsPerMinute = peer.trackSeconds / row.minutes;
        if (!essentia.empty()) {
            const std::vector<double> beats = EssentiaBeats(item.audio, essentia);
            // An empty list, as after a failed run, leaves the score at NAN and not at 0.
            if (!beats.empty()) row.essentiaBeatF = Eval::FMeasure(item.beats, beats, kBeatTolerance).f;
        }
    }
    return row;
}

// The cells must follow the header printed in main, column by column.
void PrintRow(const Row& r, bool withPeer) {
    std::printf("| %-24s | %5.2f | %5.3f | %5.3f | %5.3f | %6.2f | %6.3f | %-3s %zu/%zu/%zu/%zu | %3.0f | %d |",
                r.name.c_str(), r.minutes, r.beatF, r.easyOnBeat, r.onsetF, r.bpmError, r.secondsPerMinute,
                r.tracksInOrder ? "yes" : "NO", r.counts[0], r.counts[1], r.counts[2], r.counts[3],
                r.smallestGap * 1000, r.quietNodes);
    if (withPeer) {
        std::printf(" %5.3f | %5.3f | %6.2f | %6.3f | %s |", r.peerBeatF, r.peerOnsetF, r.peerBpmError,
                    r.peerSecondsPerMinute, r.peer ? (r.beatF >= r.peerBeatF ? "yes" : "NO") : "-");
        std::printf(" %5.3f |", r.essentiaBeatF);
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    fs::path demoDir, annotatedDir, knownDir, realDir, essentia;
    bool withPeer = true;
    constexpr const char* kUsage =
        "usage: beatbound-eval [DEMO_DIR] [--annotated DIR] [--known DIR] [--essentia NODE_MODULES] [--no-peer]\n"
        "       beatbound-eval --real DIR\n";
    // An option that needs a value but comes last matches no branch, since words starting with --
    // are not taken as the demo folder, so it ends in the usage text. So does a second plain word.
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "--no-peer")
            withPeer = false;
        else if (words[i] == "--annotated" && i + 1 < words.size())
            annotatedDir = words[++i];
        else if (words[i] == "--known" && i + 1 < words.size())
            knownDir = words[++i];
        else if (words[i] == "--real" && i + 1 < words.size())
            realDir = words[++i];
        else if (words[i] == "--essentia" && i + 1 < words.size())
            essentia = words[++i];
        else if (demoDir.empty() && !words[i].starts_with("--"))
            demoDir = words[i];
        else {
            std::cerr << kUsage;
            return 2;
        }
    }
    // The real-music mode stands alone: the other folders and options are ignored.
    if (!realDir.empty()) return Eval::RunRealMusic(realDir);
    if (demoDir.empty() && annotatedDir.empty() && knownDir.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    // Must run before the items are collected, since AnnotatedItems reads this folder back below.
    if (!knownDir.empty() && !Eval::WriteKnownGridSet(knownDir)) {
        std::cerr << "cannot write the known-grid set into " << knownDir.string() << "\n";
        return 1;
    }
    std::vector<Item> items;
    if (!demoDir.empty())
        for (const Demo::DemoSong& song : Demo::DemoSongs()) items.push_back(DemoItem(song, demoDir));
    if (!annotatedDir.empty())
        for (Item& item : AnnotatedItems(annotatedDir)) items.push_back(std::move(item));
    if (!knownDir.empty())
        for (Item& item : AnnotatedItems(knownDir)) items.push_back(std::move(item));

    std::printf(
        "| song | min | beat F | easy on beat | onset F | BPM err | s/min | tracks in order | smallest gap ms | nodes "
        "in silence |");
    if (withPeer)
        std::printf(
            " aubio beat F | aubio onset F | aubio BPM err | aubio s/min | beat F >= aubio | Essentia beat F |");
    std::printf("\n|---|---|---|---|---|---|---|---|---|---|%s\n", withPeer ? "---|---|---|---|---|---|" : "");
    Row mean;
    mean.name = "mean";
    // These fields start at the neutral value of their operation: true for the and, 1e9 for the
    // minimum, 0 for the Essentia sum, whose default NAN would make the whole sum NAN.
    mean.tracksInOrder = true;
    mean.smallestGap = 1e9;
    mean.essentiaBeatF = 0;
    int count = 0, onsetCount = 0, wins = 0, essentiaCount = 0;
    double lowest = 1;
    for (const Item& item : items) {
        std::optional<Row> row = Measure(item, withPeer, essentia);
        // Undecodable songs are in neither the sums nor the count.
        if (!row) continue;
        PrintRow(*row, withPeer);
        ++count;
        // Minutes and quiet nodes are only summed, so the last row shows their totals; its node
        // counts stay 0.
        mean.minutes += row->minutes;
        mean.beatF += row->beatF;
        mean.easyOnBeat += row->easyOnBeat;
        mean.bpmError += row->bpmError;
        mean.secondsPerMinute += row->secondsPerMinute;
        mean.peerBeatF += row->peerBeatF;
        mean.peerBpmError += row->peerBpmError;
        mean.peerSecondsPerMinute += row->peerSecondsPerMinute;
        mean.peer = mean.peer || row->peer;
        mean.tracksInOrder = mean.tracksInOrder && row->tracksInOrder;
        mean.smallestGap = std::min(mean.smallestGap, row->smallestGap);
        mean.quietNodes += row->quietNodes;
        lowest = std::min(lowest, row->beatF);
        // Scores that may be missing keep their own count, because one NAN would spoil the whole
        // mean.
        if (!std::isnan(row->essentiaBeatF)) {
            ++essentiaCount;
            mean.essentiaBeatF += row->essentiaBeatF;
        }
        if (!std::isnan(row->onsetF)) {
            ++onsetCount;
            mean.onsetF += row->onsetF;
            mean.peerOnsetF += row->peerOnsetF;
        }
        // A tie counts as a win, as in PrintRow.
        if (row->beatF >= row->peerBeatF) ++wins;
    }
    // No song could be measured, which also covers an empty list.
    if (count == 0) return 1;
    for (double* v : {&mean.beatF, &mean.easyOnBeat, &mean.bpmError, &mean.secondsPerMinute, &mean.peerBeatF,
                      &mean.peerBpmError, &mean.peerSecondsPerMinute})
        *v /= count;
    mean.onsetF = onsetCount ? mean.onsetF / onsetCount : NAN;
    mean.peerOnsetF = onsetCount ? mean.peerOnsetF / onsetCount : NAN;
    mean.essentiaBeatF = essentiaCount ? mean.essentiaBeatF / essentiaCount : NAN;
    mean.peer = false;  // the comparison column is per song; the count follows the table
    PrintRow(mean, withPeer);
    std::printf("\nlowest beat F %.3f over %d songs\n", lowest, count);
    if (withPeer) std::printf("beat F at least aubio's on %d of %d songs\n", wins, count);
    return 0;
}
