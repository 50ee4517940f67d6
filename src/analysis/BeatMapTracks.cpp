#include "analysis/BeatMapTracks.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Analysis {
namespace {

// Times are kept in whole milliseconds, the precision the file keeps, so a gap that passes here
// still passes once the file is read back.
struct Candidate {
    long ms;
    double priority;
    int note;
    bool onBeat;
};

enum Note : int { kBeatNote = 60, kOffBeatNote = 64, kOnsetNote = 67 };

constexpr double kSustainDropDb = 6.0;  // a hold lasts while the sound stays within this of its start
constexpr double kHoldBeats = 2.0;      // a sustained stretch at least this long becomes a hold
constexpr double kLongestHoldBeats = 4.0;

long ToMs(double seconds) { return std::lround(seconds * 1000.0); }

// The bass bands' rise at a beat counts this much beside its onset's strength when the easy track
// picks its parity (measured over the evaluation's sets: the louder parity is often the hi-hats').
constexpr float kKickWeight = 1.0f;

// The bass bands' strongest rise within a few frames of a time.
float LowPeak(const OnsetEnvelope& env, double time) {
    const long n = static_cast<long>(env.lowFlux.size()), frame = std::lround(env.Frame(time));
    float peak = 0;
    for (long f = std::max(0L, frame - 3); f <= std::min(n - 1, frame + 3); ++f)
        peak = std::max(peak, env.lowFlux[static_cast<size_t>(f)]);
    return peak;
}

void SortByTime(std::vector<Candidate>& c) {
    std::stable_sort(c.begin(), c.end(), [](const Candidate& a, const Candidate& b) { return a.ms < b.ms; });
}

// Keeps at most one candidate per gap: of two that crowd each other the more important stays.
std::vector<Candidate> Thin(std::vector<Candidate> candidates, long gapMs) {
    SortByTime(candidates);
    std::vector<Candidate> out;
    for (const Candidate& c : candidates) {
        if (out.empty() || c.ms - out.back().ms >= gapMs) {
            out.push_back(c);
        } else if (c.priority > out.back().priority && (out.size() < 2 || c.ms - out[out.size() - 2].ms >= gapMs)) {
            out.back() = c;
        }
    }
    return out;
}

std::vector<Candidate> Kept(std::vector<Candidate> chosen) {
    for (Candidate& c : chosen) c.priority += 100;  // a node of the easier track is never dropped
    return chosen;
}

float Median(std::vector<float> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Strongest onset within the window around a time, or nullptr.
const Onset* OnsetNear(const std::vector<Onset>& onsets, double time, double window) {
    auto it = std::lower_bound(onsets.begin(), onsets.end(), time - window,
                               [](const Onset& o, double t) { return o.time < t; });
    const Onset* best = nullptr;
    for (; it != onsets.end() && it->time <= time + window; ++it)
        if (!best || it->strength > best->strength) best = &*it;
    return best;
}

// Where the sound that starts at a node is held: until the level falls kSustainDropDb below its
// start or a strong onset comes. Returns the end in seconds.
double SustainEnd(const SongAnalysis& song, double start, float strong) {
    const OnsetEnvelope& env = song.envelope;
    const auto first = static_cast<size_t>(std::clamp(env.Frame(start + 0.03), 0.0, static_cast<double>(env.Size())));
    if (first >= env.Size()) return start;
    const float floor = env.level[first] - static_cast<float>(kSustainDropDb);
    auto next = std::upper_bound(song.onsets.begin(), song.onsets.end(), start + 0.05,
                                 [](double t, const Onset& o) { return t < o.time; });
    while (next != song.onsets.end() && next->strength < strong) ++next;
    const double breakAt = next == song.onsets.end() ? song.seconds : next->time;
    size_t f = first;
    while (f < env.Size() && env.level[f] >= floor && env.Time(static_cast<double>(f)) < breakAt) ++f;
    return env.Time(static_cast<double>(f));
}

// Drops the nodes a sustained sound covers, so the node before them holds.
std::vector<Candidate> Holds(const std::vector<Candidate>& nodes, const SongAnalysis& song, double period,
                             float strong) {
    std::vector<Candidate> out;
    for (size_t i = 0; i < nodes.size();) {
        out.push_back(nodes[i]);
        const double start = static_cast<double>(nodes[i].ms) / 1000.0;
        const double end = std::min(SustainEnd(song, start, strong), start + kLongestHoldBeats * period);
        size_t j = i + 1;
        if (end - start >= kHoldBeats * period)
            while (j < nodes.size() && static_cast<double>(nodes[j].ms) / 1000.0 < end - 0.5 * period) ++j;
        i = j;
    }
    return out;
}

std::vector<BeatNode> ToNodes(const std::vector<Candidate>& chosen, double period, double seconds) {
    std::vector<BeatNode> nodes;
    nodes.reserve(chosen.size());
    const long endMs = ToMs(seconds);
    for (size_t i = 0; i < chosen.size(); ++i) {
        const Candidate& c = chosen[i];
        const long nextMs = i + 1 < chosen.size() ? chosen[i + 1].ms : std::min(endMs, c.ms + ToMs(period));
        BeatNode n;
        n.appear = static_cast<double>(c.ms) / 1000.0;
        n.duration = static_cast<double>(std::max(0L, nextMs - c.ms)) / 1000.0;
        n.note = c.note;
        n.isBeat = c.onBeat;
        n.isSpace = nextMs - c.ms >= ToMs(period);
        nodes.push_back(n);
    }
    return nodes;
}

}  // namespace

BeatTracks BuildTracks(const SongAnalysis& song) {
    const double period = 60.0 / song.bpm;
    const long gap = ToMs(kSmallestGap);
    std::vector<float> beatStrength;
    std::vector<Candidate> beats;
    for (double t : song.beats) {
        const Onset* o = OnsetNear(song.onsets, t, 0.05);
        const float s = o ? o->strength : 0.0f;
        beatStrength.push_back(s);
        beats.push_back({ToMs(t), 3.0 + s, kBeatNote, true});
    }
    std::vector<float> onsetStrength;
    for (const Onset& o : song.onsets) onsetStrength.push_back(o.strength);
    const float strong = Median(onsetStrength);
    const float breaking = 0.5f * Median(beatStrength);

    // Easy: the beats; above kHalvedAboveBpm every other one, on the stronger of the two parities.
    const bool halved = song.bpm > kHalvedAboveBpm;
    std::vector<Candidate> easy, skipped;
    std::vector<float> skippedStrength;
    if (halved) {
        // The parity that carries the kick drum (the bass bands' onsets), with the onsets' own
        // strength breaking a tie: every other beat of a fast song is its stronger beat.
        double parity[2] = {0, 0};
        for (size_t i = 0; i < beatStrength.size(); ++i)
            parity[i % 2] += beatStrength[i] + kKickWeight * LowPeak(song.envelope, song.beats[i]);
        const size_t keep = parity[1] > parity[0] ? 1 : 0;
        for (size_t i = 0; i < beats.size(); ++i) {
            if (i % 2 == keep) {
                easy.push_back(beats[i]);
            } else {
                skipped.push_back(beats[i]);
                skippedStrength.push_back(beatStrength[i]);
            }
        }
    } else {
        easy = beats;
    }
    easy = Holds(Thin(easy, gap), song, period, breaking);

    // Normal: the stronger half of what the music plays between the easy nodes: the beats easy
    // leaves out, or else the off-beats on the grid between two beats. Hard adds the rest of them
    // and the strong onsets wherever they fall, so each track has more to hop than the one before.
    std::vector<Candidate> between;
    std::vector<float> betweenStrength;
    if (halved) {
        for (size_t i = 0; i < skipped.size(); ++i) {
            if (skippedStrength[i] <= 0) continue;
            between.push_back(skipped[i]);
            betweenStrength.push_back(skippedStrength[i]);
        }
    } else {
        for (size_t i = 0; i + 1 < song.beats.size(); ++i) {
            const double middle = 0.5 * (song.beats[i] + song.beats[i + 1]);
            const Onset* o = OnsetNear(song.onsets, middle, std::min(0.05, period / 6));
            if (!o || o->strength < breaking) continue;
            between.push_back({ToMs(middle), 2.0 + o->strength, kOffBeatNote, false});
            betweenStrength.push_back(o->strength);
        }
    }
    const float stronger = std::max(breaking, Median(betweenStrength));
    std::vector<Candidate> normal = Kept(easy);
    for (size_t i = 0; i < between.size(); ++i)
        if (betweenStrength[i] >= stronger) normal.push_back(between[i]);
    normal = Holds(Thin(normal, gap), song, period, breaking);

    std::vector<Candidate> hard = Kept(normal);
    hard.insert(hard.end(), between.begin(), between.end());
    for (const Onset& o : song.onsets)
        if (o.strength >= strong) hard.push_back({ToMs(o.time), 1.0 + o.strength, kOnsetNote, false});
    hard = Thin(hard, gap);

    // Automatic: the hard track, every beat and every onset, as dense as the gap allows.
    std::vector<Candidate> automatic = Kept(hard);
    automatic.insert(automatic.end(), beats.begin(), beats.end());
    for (const Onset& o : song.onsets) automatic.push_back({ToMs(o.time), 1.0 + o.strength, kOnsetNote, false});
    automatic = Thin(automatic, gap);

    BeatTracks tracks;
    tracks.easy = ToNodes(easy, period, song.seconds);
    tracks.normal = ToNodes(normal, period, song.seconds);
    tracks.hard = ToNodes(hard, period, song.seconds);
    tracks.automatic = ToNodes(automatic, period, song.seconds);
    return tracks;
}

nlohmann::json MapJson(const MapHeader& header, const SongAnalysis& song, const BeatTracks& tracks) {
    nlohmann::json map = BeatMapRecord(header, song.seconds, std::nearbyint(song.bpm * 100) / 100, tracks);
    map["BPM_offset"] = std::nearbyint(song.firstBeat * 1000) / 1000;
    return map;
}

}  // namespace Analysis
