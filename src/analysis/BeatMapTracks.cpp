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
    bool kept = false;  // a node of the easier track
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

// Added to the priority of a node of the easier track, so Thin never drops it; every candidate's own
// priority is below it.
constexpr double kKeptPriority = 100;

std::vector<Candidate> Kept(std::vector<Candidate> chosen) {
    for (Candidate& c : chosen) {
        c.priority += kKeptPriority;
        c.kept = true;
    }
    return chosen;
}

// In Densest a node of the easier track weighs this much more than another, so it gives way only where
// that gains a node (two for one, three for two: a dotted figure across the beats).
constexpr double kKeptWeight = 0.25;
constexpr double kPriorityWeight = 0.01;  // per unit of priority, so strong onsets win among equals

// The most nodes that keep the gap, by dynamic programming over the candidates in time: between
// about 117 and 150 BPM a node on every beat leaves no room for one between, and a harder track is
// only denser where it trades beats for the notes played across them.
std::vector<Candidate> Densest(std::vector<Candidate> candidates, long gapMs) {
    SortByTime(candidates);
    const size_t n = candidates.size();
    std::vector<double> best(n);      // the heaviest chain ending at i
    std::vector<long> before(n, -1);  // its previous node
    std::vector<size_t> top;          // top[k]: the heaviest chain end among the first k + 1
    size_t reach = 0;                 // candidates before this one are at least the gap before i
    for (size_t i = 0; i < n; ++i) {
        while (reach < i && candidates[i].ms - candidates[reach].ms >= gapMs) ++reach;
        const Candidate& c = candidates[i];
        const double weight = 1.0 + (c.kept ? kKeptWeight : 0.0) +
                              kPriorityWeight * std::fmod(c.priority, kKeptPriority);
        best[i] = weight;
        if (reach > 0) {
            best[i] += best[top[reach - 1]];
            before[i] = static_cast<long>(top[reach - 1]);
        }
        top.push_back(i == 0 || best[i] > best[top[i - 1]] ? i : top[i - 1]);
    }
    std::vector<Candidate> out;
    if (n == 0) return out;
    for (auto i = static_cast<long>(top[n - 1]); i >= 0; i = before[static_cast<size_t>(i)])
        out.push_back(candidates[static_cast<size_t>(i)]);
    std::reverse(out.begin(), out.end());
    return out;
}

// The harder track made from the easier one: the easier one with whatever of `more` fits between its
// nodes or, where nothing fits, the densest choice of the easier one, `more` and `around`.
std::vector<Candidate> Harder(const std::vector<Candidate>& easier, const std::vector<Candidate>& more,
                              const std::vector<Candidate>& around, long gapMs) {
    std::vector<Candidate> all = Kept(easier);
    all.insert(all.end(), more.begin(), more.end());
    std::vector<Candidate> superset = Thin(all, gapMs);
    all.insert(all.end(), around.begin(), around.end());
    std::vector<Candidate> densest = Densest(std::move(all), gapMs);
    return superset.size() <= easier.size() && densest.size() > superset.size() ? densest : superset;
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
    // Where nothing fits between the easy nodes, normal may trade beats for onsets at least as strong
    // as the off-beats must be, and hard for onsets of half that strength.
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
    std::vector<Candidate> more, onsetsAround;
    for (size_t i = 0; i < between.size(); ++i)
        if (betweenStrength[i] >= stronger) more.push_back(between[i]);
    for (const Onset& o : song.onsets)
        if (o.strength >= breaking) onsetsAround.push_back({ToMs(o.time), 1.0 + o.strength, kOnsetNote, false});
    std::vector<Candidate> normal = Holds(Harder(easy, more, onsetsAround, gap), song, period, breaking);

    more = between;
    for (const Onset& o : song.onsets)
        if (o.strength >= strong) more.push_back({ToMs(o.time), 1.0 + o.strength, kOnsetNote, false});
    onsetsAround.clear();
    for (const Onset& o : song.onsets)
        if (o.strength >= 0.5f * breaking) onsetsAround.push_back({ToMs(o.time), 1.0 + o.strength, kOnsetNote, false});
    std::vector<Candidate> hard = Harder(normal, more, onsetsAround, gap);

    // Automatic: the hard track, every beat and every onset, as dense as the gap allows.
    more = beats;
    for (const Onset& o : song.onsets) more.push_back({ToMs(o.time), 1.0 + o.strength, kOnsetNote, false});
    std::vector<Candidate> automatic = Harder(hard, more, {}, gap);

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
