#include "demo/BeatMap.h"

#include <algorithm>
#include <cmath>

#include "demo/DrumKit.h"

namespace Demo {
namespace {

// Times are compared in whole milliseconds, the precision the file keeps, so a gap that passes
// here still passes after the file is read back.
struct Candidate {
    long ms;
    double duration;
    int note;
    double priority;
    bool onBeat;
};

long ToMs(double seconds) { return std::lround(seconds * 1000.0); }

double RoundMs(double seconds) { return std::nearbyint(seconds * 1000.0) / 1000.0; }

Candidate From(const NoteEvent& e, double priority) { return {ToMs(e.time), e.duration, e.note, priority, e.onBeat}; }

void SortByTime(std::vector<Candidate>& c) {
    std::stable_sort(c.begin(), c.end(), [](const Candidate& a, const Candidate& b) { return a.ms < b.ms; });
}

// Keeps at most one candidate per minGap: of two that crowd each other the more important stays.
std::vector<Candidate> Thin(std::vector<Candidate> candidates, long minGapMs) {
    SortByTime(candidates);
    std::vector<Candidate> out;
    for (const Candidate& c : candidates) {
        if (out.empty() || c.ms - out.back().ms >= minGapMs) {
            out.push_back(c);
        } else if (c.priority > out.back().priority && (out.size() < 2 || c.ms - out[out.size() - 2].ms >= minGapMs)) {
            out.back() = c;
        }
    }
    return out;
}

// Where the chosen beats leave a silence longer than maxGap, hop on the groove instead: anchors
// at least spacing apart, clear of the held note before and the beat after.
std::vector<Candidate> FillGaps(std::vector<Candidate> chosen, const std::vector<Candidate>& anchors, long maxGapMs,
                                long spacingMs, long endMs) {
    SortByTime(chosen);
    std::vector<Candidate> added;
    const size_t count = chosen.size();
    for (size_t i = 0; i <= count; ++i) {
        const long from = i == 0 ? -spacingMs : chosen[i - 1].ms + std::max(spacingMs, ToMs(chosen[i - 1].duration));
        const long to = i == count ? endMs : chosen[i].ms;
        const long gapStart = i == 0 ? 0 : chosen[i - 1].ms;
        if (to - gapStart <= maxGapMs) continue;
        long last = from;
        for (const Candidate& a : anchors) {
            if (a.ms < last + spacingMs || a.ms < from) continue;
            if (a.ms > to - spacingMs) break;
            added.push_back(a);
            last = a.ms;
        }
    }
    chosen.insert(chosen.end(), added.begin(), added.end());
    SortByTime(chosen);
    return chosen;
}

std::vector<BeatNode> ToNodes(const std::vector<Candidate>& chosen, double beatSeconds) {
    std::vector<BeatNode> nodes;
    nodes.reserve(chosen.size());
    for (size_t i = 0; i < chosen.size(); ++i) {
        const Candidate& c = chosen[i];
        BeatNode n;
        n.appear = static_cast<double>(c.ms) / 1000.0;
        n.duration = RoundMs(c.duration);
        n.note = c.note;
        n.isBeat = c.onBeat;
        n.isSpace = i + 1 < chosen.size() && (chosen[i + 1].ms - c.ms) >= ToMs(beatSeconds);
        nodes.push_back(n);
    }
    return nodes;
}

bool IsBackbeat(int note) { return note == kSnare || note == kClap; }
bool IsHit(int note) {
    return note == kKick || IsBackbeat(note) || note == kLowTom || note == kMidTom || note == kHighTom;
}

}  // namespace

BeatTracks BuildBeatTracks(const RenderedSong& song) {
    const auto& drums = song.tracks[static_cast<size_t>(Track::Drums)];
    const auto& bass = song.tracks[static_cast<size_t>(Track::Bass)];
    const auto& chords = song.tracks[static_cast<size_t>(Track::Chords)];
    const auto& melody = song.tracks[static_cast<size_t>(Track::Melody)];
    const double beat = 60.0 / song.bpm;
    const long endMs = ToMs(song.duration) - 1;

    std::vector<Candidate> melodyNotes, backbeats, kicks, anchors, bassNotes, chordHits;
    for (const NoteEvent& e : melody)
        melodyNotes.push_back(From(e, 2.0 + e.velocity + (e.onBeat ? 0.5 : 0.0) + std::min(e.duration, 1.0)));
    for (const NoteEvent& e : drums) {
        if (IsBackbeat(e.note)) backbeats.push_back(From(e, 1.5 + e.velocity));
        if (e.note == kKick) kicks.push_back(From(e, 1.0 + e.velocity));
        if (IsHit(e.note) && e.onBeat && e.velocity > 0.3f) anchors.push_back(From(e, 1.0 + e.velocity));
    }
    for (const NoteEvent& e : bass) bassNotes.push_back(From(e, 0.8 + e.velocity));
    for (const NoteEvent& e : chords)
        if (!e.arp && !e.pad) {
            chordHits.push_back(From(e, 0.6 + e.velocity));
            if (e.onBeat) anchors.push_back(From(e, 0.5 + e.velocity));
        }
    SortByTime(anchors);

    // Easy: the melody a player sings along to, with the groove filling its long rests. The rests
    // and the held notes give long hops; runs of eighths give fast ones.
    const long easyGap = ToMs(kEasyMinimumGap);
    const long spacing = std::max(easyGap, ToMs(beat * std::ceil(0.45 / beat)));
    std::vector<Candidate> easy = Thin(melodyNotes, easyGap);
    easy = Thin(FillGaps(easy, anchors, ToMs(beat * 4), spacing, endMs), easyGap);

    auto keep = [](std::vector<Candidate> chosen) {
        for (Candidate& c : chosen) c.priority += 100;  // a beat of the easier track is never dropped
        return chosen;
    };
    std::vector<Candidate> normal = keep(easy);
    normal.insert(normal.end(), melodyNotes.begin(), melodyNotes.end());
    normal.insert(normal.end(), backbeats.begin(), backbeats.end());
    normal = Thin(FillGaps(Thin(normal, 180), anchors, ToMs(beat * 2), ToMs(beat), endMs), 180);

    std::vector<Candidate> hard = keep(normal);
    for (const auto* more : {&kicks, &bassNotes, &chordHits}) hard.insert(hard.end(), more->begin(), more->end());
    hard = Thin(hard, 120);

    std::vector<Candidate> hits;
    for (const NoteEvent& e : drums)
        if (IsHit(e.note)) hits.push_back(From(e, 1.0 + e.velocity));
    std::vector<Candidate> automatic = Thin(hits, 60);

    BeatTracks tracks;
    tracks.easy = ToNodes(easy, beat);
    tracks.normal = ToNodes(normal, beat);
    tracks.hard = ToNodes(hard, beat);
    tracks.automatic = ToNodes(automatic, beat);
    return tracks;
}

nlohmann::json BeatMapJson(const BeatMapHeader& header, const RenderedSong& song, const BeatTracks& tracks) {
    return Analysis::BeatMapRecord(header, song.duration, song.bpm, tracks);
}

}  // namespace Demo
