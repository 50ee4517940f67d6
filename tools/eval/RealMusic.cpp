/*
 * Scores the beat analysis on a folder of recordings against beat lists stored beside them, and
 * prints the results as Markdown tables. MeasureTrack turns one recording into a RealRow, and
 * RunRealMusic splits the rows by whether the two reference lists agree and prints each group. The
 * F score says how well beats match, while the tempo ratio and the half-beat shift tell what kind
 * of miss it is. The helpers on beat lists expect ascending times, which ReadTimes ensures for the
 * files.
 */
#include "eval/RealMusic.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>

#include "analysis/BeatMapTracks.h"
#include "analysis/MonoAudio.h"
#include "analysis/SongAnalysis.h"
#include "eval/Scores.h"

namespace fs = std::filesystem;

namespace Eval {
namespace {

// The report heading in RunRealMusic states 70 ms as plain text, so the two must change together.
constexpr double kBeatTolerance = 0.070;

// Mean of the strongest onset envelope value within half the beat tolerance of each beat, so a list a
// few milliseconds early or late scores as on the onsets it means.
double OnsetAtBeats(const Analysis::OnsetEnvelope& env, const std::vector<float>& strength,
                    const std::vector<double>& beats) {
    if (beats.empty() || env.Size() == 0) return 0;
    // The cast rounds down: with 10 ms frames, half the tolerance is 3.5 frames and the reach is 3
    // on each side.
    const auto reach = static_cast<long>(0.5 * kBeatTolerance / env.frameSeconds);
    const auto last = static_cast<long>(env.Size()) - 1;
    double sum = 0;
    for (double t : beats) {
        const long frame = std::lround(env.Frame(t));
        // A beat whose whole reach lies outside the envelope finds no frame and adds 0, yet still
        // counts in the mean.
        float peak = 0;
        for (long f = std::max(0L, frame - reach); f <= std::min(last, frame + reach); ++f)
            peak = std::max(peak, strength[static_cast<size_t>(f)]);
        sum += peak;
    }
    return sum / static_cast<double>(beats.size());
}

// The 10th and 90th percentile of the tempo over windows of eight beats.
void TempoSpread(const std::vector<double>& beats, double& low, double& high) {
    constexpr size_t kWindow = 8;
    std::vector<double> bpm;
    // Eight gaps need nine beats, so a shorter list has no window and both results stay 0.
    for (size_t i = 0; i + kWindow < beats.size(); ++i) {
        std::vector<double> gaps;
        for (size_t k = i; k < i + kWindow; ++k) gaps.push_back(beats[k + 1] - beats[k]);
        // The median keeps a single missed beat from moving the local tempo: seven gaps of 0.5 s
        // and one of 1.0 s still give 120 BPM. Repeated times can make it 0, and such a window is
        // left out.
        std::nth_element(gaps.begin(), gaps.begin() + kWindow / 2, gaps.end());
        if (gaps[kWindow / 2] > 0) bpm.push_back(60.0 / gaps[kWindow / 2]);
    }
    low = high = 0;
    if (bpm.empty()) return;
    std::sort(bpm.begin(), bpm.end());
    // Integer division keeps both indices inside the list. With 13 windows they are 1 and 11, so
    // the extremes at either end are passed over.
    low = bpm[bpm.size() / 10];
    high = bpm[bpm.size() * 9 / 10];
}

// Results for one recording. If the analysis fails, the fields drawn from it keep their defaults,
// and the row still counts in its group's means and totals.
struct RealRow {
    std::string name;
    double minutes = 0;
    double referenceBpm = 0;
    double f = 0, shiftedF = 0, peersF = 0;  // peersF: aubio's F against Essentia
    double easyOnBeat = 0;                   // share of the easy track's nodes (what the game plays) on a beat
    TempoRatio ratio = TempoRatio::Other;
    double secondsPerMinute = 0;
    // Listen-free evidence for tracks where the peers disagree: how strong the onsets are at each
    // beat list's beats, and the spread of each list's local tempo.
    double onsetAtOurs = 0, onsetAtReference = 0;                             // full band
    double bassAtOurs = 0, bassAtReference = 0;                               // the bass bands (kick drums)
    double fAgainstAubio = 0;                                                 // our F against aubio's beats
    double tempoLow = 0, tempoHigh = 0, referenceLow = 0, referenceHigh = 0;  // BPM, 10th and 90th percentile
    size_t counts[4] = {0, 0, 0, 0};  // nodes of the easy, normal, hard and automatic tracks
    double smallestGap = 0;           // s, over the four tracks

    // Strictly rising, so two tracks with equal node counts are reported as out of order.
    bool TracksInOrder() const { return counts[0] < counts[1] && counts[1] < counts[2] && counts[2] < counts[3]; }

    // True when our beats match the reference better after moving by half a beat, as they do when
    // they fall on the off-beats.
    bool AntiPhase() const { return shiftedF > f; }
    bool PeersAgree() const { return peersF >= kPeersAgree; }
};

std::optional<RealRow> MeasureTrack(const fs::path& audioPath) {
    RealRow row;
    row.name = audioPath.stem().string();
    fs::path reference = audioPath, aubio = audioPath;
    // Only the last extension is swapped, so song.ogg looks for song.essentia.beats and
    // song.aubio.beats.
    reference.replace_extension(".essentia.beats");
    aubio.replace_extension(".aubio.beats");
    const std::vector<double> truth = ReadTimes(reference);
    const std::vector<double> peer = ReadTimes(aubio);
    // ReadTimes gives an empty list for a file it cannot open, so a missing reference ends here
    // too. Below two beats there is no gap, and the reference tempo further down would divide by
    // zero.
    if (truth.size() < 2) return std::nullopt;

    const auto start = std::chrono::steady_clock::now();
    Analysis::MonoAudio audio;
    std::string error;
    if (!Analysis::DecodeMono(audioPath.string(), audio, error)) {
        std::cerr << audioPath.string() << ": " << error << "\n";
        return std::nullopt;
    }
    const std::optional<Analysis::SongAnalysis> song = Analysis::AnalyseSong(audio, {}, error);
    Analysis::BeatTracks tracks;
    if (song) tracks = Analysis::BuildTracks(*song);  // the whole command's work is timed
    // Stops before the scoring, so only decoding, analysis and track building are timed. A
    // four-minute song that takes 6 s is reported as 1.5 s per minute.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    row.minutes = audio.Seconds() / 60.0;
    row.secondsPerMinute = seconds / row.minutes;
    row.referenceBpm = 60.0 / MedianGap(truth);
    // Compares the two reference lists with each other, so it is valid even when our own analysis
    // fails.
    row.peersF = FMeasure(truth, peer, kBeatTolerance).f;
    if (song) {
        row.f = FMeasure(truth, song->beats, kBeatTolerance).f;
        row.shiftedF = FMeasure(truth, HalfBeatShifted(song->beats), kBeatTolerance).f;
        row.ratio = RatioOf(song->beats, truth);
        // Our beats and the reference are measured on the same envelope, which makes the two
        // values directly comparable.
        row.onsetAtOurs = OnsetAtBeats(song->envelope, song->envelope.flux, song->beats);
        row.onsetAtReference = OnsetAtBeats(song->envelope, song->envelope.flux, truth);
        row.bassAtOurs = OnsetAtBeats(song->envelope, song->envelope.lowFlux, song->beats);
        row.bassAtReference = OnsetAtBeats(song->envelope, song->envelope.lowFlux, truth);
        row.fAgainstAubio = FMeasure(peer, song->beats, kBeatTolerance).f;
        TempoSpread(song->beats, row.tempoLow, row.tempoHigh);
        TempoSpread(truth, row.referenceLow, row.referenceHigh);
        std::vector<double> easy;
        for (const Analysis::BeatNode& n : tracks.easy) easy.push_back(n.appear);
        // Precision rather than F, because a track that leaves beats out should not lose score for
        // it, only for nodes that miss a beat.
        row.easyOnBeat = FMeasure(truth, easy, kBeatTolerance).precision;
        // The order must stay easy, normal, hard, automatic, since TracksInOrder and the printed
        // counts go by index.
        const std::vector<Analysis::BeatNode>* all[] = {&tracks.easy, &tracks.normal, &tracks.hard, &tracks.automatic};
        row.smallestGap = 1e9;
        for (size_t k = 0; k < 4; ++k) {
            row.counts[k] = all[k]->size();
            // Gaps are taken within one track, never between nodes of different tracks.
            for (size_t i = 1; i < all[k]->size(); ++i)
                row.smallestGap = std::min(row.smallestGap, (*all[k])[i].appear - (*all[k])[i - 1].appear);
        }
    } else {
        // Unlike a decoding failure this still returns a row, so the recording appears in the
        // tables and is not counted as failed.
        std::cerr << audioPath.string() << ": " << error << "\n";
    }
    return row;
}

// The columns must keep the order of the header that PrintGroup prints.
void PrintRow(const RealRow& r) {
    std::printf(
        "| %-16s | %4.2f | %5.1f | %5.3f | %5.3f | %-5s | %-3s | %5.3f | %5.3f | %6.3f | %-3s %zu/%zu/%zu/%zu | %3.0f "
        "|\n",
        r.name.c_str(), r.minutes, r.referenceBpm, r.f, r.easyOnBeat, RatioText(r.ratio), r.AntiPhase() ? "YES" : "no",
        r.shiftedF, r.peersF, r.secondsPerMinute, r.TracksInOrder() ? "yes" : "NO", r.counts[0], r.counts[1],
        r.counts[2], r.counts[3], r.smallestGap * 1000);
}

void PrintGroup(const char* title, const std::vector<RealRow>& rows) {
    std::printf("\n%s (%zu tracks)\n\n", title, rows.size());
    std::printf(
        "| track | min | ref BPM | F | easy on beat | tempo ratio | anti-phase | F half-beat shifted | aubio F | s/min "
        "|"
        " tracks in order (easy/normal/hard/auto nodes) | smallest gap ms |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    // The lowest F starts at 1, the best possible score, and the gap at a huge value, so the first
    // row replaces them.
    double f = 0, easy = 0, aubio = 0, time = 0, lowest = 1, gap = 1e9;
    int wrongTempo = 0, antiPhase = 0, outOfOrder = 0;
    for (const RealRow& r : rows) {
        PrintRow(r);
        f += r.f;
        easy += r.easyOnBeat;
        aubio += r.peersF;
        time += r.secondsPerMinute;
        lowest = std::min(lowest, r.f);
        wrongTempo += r.ratio != TempoRatio::Same;
        antiPhase += r.AntiPhase();
        outOfOrder += !r.TracksInOrder();
        gap = std::min(gap, r.smallestGap);
    }
    // Leaves before the means, which would divide by zero for an empty group.
    if (rows.empty()) return;
    const auto n = static_cast<double>(rows.size());
    std::printf("| **mean** | | | **%5.3f** | %5.3f | | | | %5.3f | %6.3f | | |\n", f / n, easy / n, aubio / n,
                time / n);
    std::printf(
        "\nlowest F %.3f; tempo ratio other than 1: %d; anti-phase: %d; tracks out of order: %d; smallest gap "
        "%.0f ms\n",
        lowest, wrongTempo, antiPhase, outOfOrder, gap * 1000);
}

}  // namespace

const char* RatioText(TempoRatio ratio) {
    switch (ratio) {
        case TempoRatio::Same: return "1";
        case TempoRatio::Double: return "2";
        case TempoRatio::Half: return "1/2";
        case TempoRatio::Other: break;
    }
    return "other";
}

// Returns 0 for fewer than two beats, which RatioOf takes as no tempo. With an even number of gaps
// it picks the upper middle one: 0.5, 0.5, 0.6 and 0.7 give 0.6.
double MedianGap(const std::vector<double>& beats) {
    std::vector<double> gaps;
    for (size_t i = 1; i < beats.size(); ++i) gaps.push_back(beats[i] - beats[i - 1]);
    if (gaps.empty()) return 0;
    std::nth_element(gaps.begin(), gaps.begin() + static_cast<long>(gaps.size() / 2), gaps.end());
    return gaps[gaps.size() / 2];
}

TempoRatio RatioOf(const std::vector<double>& ours, const std::vector<double>& reference) {
    const double a = MedianGap(ours), b = MedianGap(reference);
    if (a <= 0 || b <= 0) return TempoRatio::Other;
    // The reference gap over ours equals our tempo over the reference tempo. Gaps of 0.25 s
    // against 0.5 s give 2, so we run at double tempo.
    const double r = b / a;
    // Logarithms make the 8% margin equal in both directions. The accepted ranges are about 0.93
    // to 1.08, 1.85 to 2.16 and 0.46 to 0.54, so they cannot overlap and the order of the tests
    // does not matter.
    if (std::fabs(std::log(r)) < std::log(1.08)) return TempoRatio::Same;
    if (std::fabs(std::log(r / 2)) < std::log(1.08)) return TempoRatio::Double;
    if (std::fabs(std::log(r * 2)) < std::log(1.08)) return TempoRatio::Half;
    return TempoRatio::Other;
}

// Uses the midpoints between neighbours instead of a fixed offset, so the shift follows a changing
// tempo. The result is one beat shorter: 0.25, 0.75 and 1.25 become 0.5 and 1.0.
std::vector<double> HalfBeatShifted(const std::vector<double>& beats) {
    std::vector<double> out;
    for (size_t i = 1; i < beats.size(); ++i) out.push_back(0.5 * (beats[i - 1] + beats[i]));
    return out;
}

// Takes the number at the start of each line and ignores what follows it. Sorting matters because
// the gap functions would see negative gaps in an unordered file.
std::vector<double> ReadTimes(const fs::path& path) {
    std::vector<double> times;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) times.push_back(std::strtod(line.c_str(), nullptr));
    std::sort(times.begin(), times.end());
    return times;
}

// For the tracks the peers disagree on: which beats land on what is played, and how the tempo runs.
void PrintEvidence(const std::vector<RealRow>& rows) {
    std::printf(
        "\nTracks below F 0.9 where the peers disagree: onset strength at the beats (full band and bass bands, in "
        "envelope deviations) and the local tempo (10th-90th percentile over 8 beats)\n\n");
    std::printf(
        "| track | F | our F against aubio | onset at ours | onset at Essentia's | bass at ours | bass at Essentia's "
        "| our BPM | Essentia's BPM |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    // The rows passed in are those where the peers disagree. Of these, the ones we already match
    // at 0.9 or better need no further evidence.
    for (const RealRow& r : rows)
        if (r.f < 0.9)
            std::printf("| %-16s | %5.3f | %5.3f | %5.2f | %5.2f | %5.2f | %5.2f | %5.1f-%5.1f | %5.1f-%5.1f |\n",
                        r.name.c_str(), r.f, r.fAgainstAubio, r.onsetAtOurs, r.onsetAtReference, r.bassAtOurs,
                        r.bassAtReference, r.tempoLow, r.tempoHigh, r.referenceLow, r.referenceHigh);
}

int RunRealMusic(const fs::path& folder) {
    std::vector<fs::path> audio;
    // Looks at this folder only, not below it, and throws if the folder cannot be opened.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".ogg") audio.push_back(entry.path());
    // Directory order is unspecified, so sorting keeps the tables the same from run to run.
    std::sort(audio.begin(), audio.end());
    std::vector<RealRow> agree, disagree, all;
    int failed = 0;
    for (const fs::path& path : audio) {
        const std::optional<RealRow> row = MeasureTrack(path);
        if (!row) {
            // Counts recordings that gave no row: too few reference beats, or audio that would not
            // decode.
            ++failed;
            continue;
        }
        (row->PeersAgree() ? agree : disagree).push_back(*row);
        all.push_back(*row);
    }
    std::printf("Real music: beats against Essentia's multi-feature tracker (F within 70 ms)\n");
    PrintGroup("Tracks where Essentia and aubio agree (aubio F >= 0.9): the reference is trusted", agree);
    PrintGroup("Tracks where Essentia and aubio disagree (aubio F < 0.9): reported apart", disagree);
    PrintGroup("All tracks", all);
    PrintEvidence(disagree);
    if (failed > 0) std::printf("\n%d tracks could not be measured\n", failed);
    // The exit code tells whether every recording gave a row and there was at least one. Poor
    // scores do not change it.
    return failed == 0 && !all.empty() ? 0 : 1;
}

}  // namespace Eval
