/*
 * Writes a whole song as a time-sorted list of notes from a genre template, a seed and a target
 * length. A Composer draws tempo, key and sounds, lays out the sections in bars, draws two chord
 * progressions and two motifs, then fills section after section with drums, bass, chords and
 * melody. The parts share the score and place their notes through StepTime and Emit. Random
 * choices all come from one generator, so adding, removing or moving a draw changes whatever is
 * drawn after it.
 */
#include "demo/Composer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include "demo/Rng.h"

namespace Demo {
namespace {

// Sixteenths in a bar of four beats; this is why step % 4 == 0 means "on the beat" throughout.
constexpr int kStepsPerBar = 16;

// Semitones above the key for each of the seven degrees. DegreeToMidi indexes the rows by the
// value of Scale, so their order must follow that enum.
constexpr std::array<std::array<int, 7>, 5> kScaleSteps = {{
    {0, 2, 4, 5, 7, 9, 11},  // Major
    {0, 2, 3, 5, 7, 8, 10},  // Minor
    {0, 2, 3, 5, 7, 9, 10},  // Dorian
    {0, 2, 4, 5, 7, 9, 10},  // Mixolydian
    {0, 2, 3, 5, 7, 8, 11},  // HarmonicMinor
}};

// Chord roots as scale degrees (0 = tonic), four chords a cycle.
using Progression = std::array<int, 4>;
// Also used for Mixolydian; the other three scales draw from the minor table below.
constexpr Progression kMajorProgressions[] = {
    {0, 4, 5, 3}, {0, 5, 3, 4}, {5, 3, 0, 4}, {0, 3, 4, 3}, {3, 0, 4, 5}, {0, 2, 3, 4}, {1, 4, 0, 5}, {0, 3, 5, 4},
};
constexpr Progression kMinorProgressions[] = {
    {0, 5, 2, 6}, {0, 6, 5, 6}, {0, 3, 6, 2}, {0, 5, 3, 4}, {5, 6, 0, 0}, {0, 3, 4, 0}, {0, 2, 5, 6}, {5, 3, 0, 6},
};

// What each kind of section plays. Drum level: 0 none, 1 verse kit, 2 chorus kit, 3 kick and hats only.
struct SectionRole {
    int drums;
    int bass;    // 0 none, 1 verse pattern, 2 chorus pattern
    int chords;  // 1 verse rhythm, 2 chorus rhythm
    int melody;  // 0 none, 1 verse motif, 2 chorus motif
    // Permissions rather than orders: arp also needs a genre with an arpChorus pattern and pad one
    // with padInChorus set. The crash falls on the section's first bar only.
    bool arp, pad, crash;
    float melodyVelocity;
};
// RoleOf indexes this by the value of SectionKind, so a row moved or inserted here must match the
// enum. Rows with melody 0 never use their melodyVelocity.
constexpr std::array<SectionRole, 6> kRoles = {{
    {3, 0, 1, 0, false, false, false, 0.0f},   // Intro
    {1, 1, 1, 1, false, false, false, 0.75f},  // Verse
    {1, 1, 2, 1, false, false, false, 0.8f},   // Build
    {2, 2, 2, 2, true, true, true, 0.9f},      // Chorus
    {0, 0, 1, 2, false, true, false, 0.6f},    // Break
    {3, 1, 1, 0, false, true, true, 0.0f},     // Outro
}};

// Pitch is stored as a move, not as a note, so the same motif can be played over different chords,
// keys and starting degrees.
struct MotifNote {
    int step;    // 16th within the motif
    int length;  // 16ths
    int move;    // scale steps from the previous note
};
using Motif = std::vector<MotifNote>;

struct Chord {
    int rootDegree = 0;
    std::vector<int> notes;  // voiced MIDI notes, ascending
    int bassRoot = 36;
};

const SectionRole& RoleOf(SectionKind kind) { return kRoles[static_cast<size_t>(kind)]; }

// Rounds down for negative a too, where plain division would round towards zero: FloorDiv(-1, 7)
// is -1, not 0. It needs a positive b.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

class Composer {
public:
    Composer(const GenreTemplate& g, uint64_t seed) : genre(g), rng(seed) {}

    // The order matters: the tempo from DrawProperties sets the bar length PlanForm divides by,
    // and the scale decides which table DrawProgression reads. The score is moved out at the end,
    // so a Composer serves for one run.
    Score Run(double targetSeconds) {
        DrawProperties();
        PlanForm(targetSeconds);
        verseProgression = DrawProgression();
        chorusProgression = DrawProgression();
        // Gives verse and chorus different chords where it can. After four redraws an equal pair
        // is accepted, so the loop is bounded.
        for (int tries = 0; tries < 4 && chorusProgression == verseProgression; ++tries)
            chorusProgression = DrawProgression();
        // At a scale of 2 the 32-step motif spreads over four bars instead of two.
        stepScale = score.bpm >= 150 ? 2 : 1;  // fast songs carry their melody at half time
        verseMotif = MakeMotif(genre.melodyDensity - 0.1);
        chorusMotif = MakeMotif(genre.melodyDensity + 0.15);
        for (const Section& s : score.sections) ComposeSection(s);
        // The parts were written section by section and instrument by instrument, so the list is
        // out of order until here. Events with equal times end up in no particular order.
        std::sort(score.events.begin(), score.events.end(),
                  [](const NoteEvent& a, const NoteEvent& b) { return a.time < b.time; });
        return std::move(score);
    }

private:
    const GenreTemplate& genre;
    Rng rng;
    Score score;
    Progression verseProgression{}, chorusProgression{};
    Motif verseMotif, chorusMotif;
    int stepScale = 1;
    // The chord chosen last, kept across bars and sections so that MakeChord can stay close to it;
    // empty before the first one.
    std::vector<int> lastVoicing;

    void DrawProperties() {
        score.genre = &genre;
        // Rounded to a whole number of beats per minute before anything is timed, so bar lengths
        // and step times all use the rounded tempo.
        score.bpm = std::round(rng.Uniform(genre.bpmMin, genre.bpmMax));
        score.swing = rng.Uniform(genre.swingMin, genre.swingMax);
        score.key = rng.Range(0, 11);
        // Picks one of three scales, and below one of two patches for each voice, so a genre has
        // to fill all those entries. Repeating an entry makes it more likely.
        score.scale = genre.scales[static_cast<size_t>(rng.Range(0, 2))];
        score.bassPatch = genre.bassPatches[static_cast<size_t>(rng.Range(0, 1))];
        score.chordPatch = genre.chordPatches[static_cast<size_t>(rng.Range(0, 1))];
        score.leadPatch = genre.leadPatches[static_cast<size_t>(rng.Range(0, 1))];
    }

    void PlanForm(double targetSeconds) {
        const double barSeconds = score.SecondsPerBar();
        // The target length in whole bars, at least one, so that even a tiny target gets a
        // section.
        const int budget = std::max(1, static_cast<int>(std::lround(targetSeconds / barSeconds)));
        auto add = [&](SectionKind kind, int bars) {
            // Each section starts where the one before ends, so bars run on without gaps or
            // overlaps.
            const int first = score.sections.empty() ? 0 : score.sections.back().firstBar + score.sections.back().bars;
            score.sections.push_back({kind, first, bars});
        };
        // A short target has no room for a form, so the whole budget becomes one chorus.
        if (targetSeconds < 30) {
            add(SectionKind::Chorus, budget);
        } else {
            const int unit = genre.sectionBars;
            const int outro = 4;
            add(SectionKind::Intro, unit / 2);
            constexpr SectionKind kCycle[] = {SectionKind::Verse,  SectionKind::Build,  SectionKind::Chorus,
                                              SectionKind::Verse,  SectionKind::Build,  SectionKind::Chorus,
                                              SectionKind::Break,  SectionKind::Chorus, SectionKind::Verse,
                                              SectionKind::Chorus, SectionKind::Break,  SectionKind::Chorus};
            int used = unit / 2;
            // Adds sections while the next one and the outro still fit, starting the cycle again
            // for long songs. With 8-bar sections and a budget of 57 bars, the intro to the first
            // break take 48; another chorus would need 48 + 8 + 4 = 60, so the loop stops adding.
            // It ends only because sections use up bars, which needs a positive sectionBars.
            for (size_t i = 0;; i = (i + 1) % std::size(kCycle)) {
                const SectionKind kind = kCycle[i];
                const int bars = (kind == SectionKind::Build || kind == SectionKind::Break) ? unit / 2 : unit;
                if (used + bars + outro <= budget) {
                    add(kind, bars);
                    used += bars;
                    continue;
                }
                // Fills what is left with a chorus in whole groups of four bars. In the 57-bar
                // case, (57 - 48 - 4) / 4 * 4 gives 4, and the song has 56 bars with its outro.
                const int rest = (budget - used - outro) / 4 * 4;
                if (rest >= 4) {
                    add(SectionKind::Chorus, rest);
                    used += rest;
                }
                break;
            }
            add(SectionKind::Outro, outro);
        }
        const Section& last = score.sections.back();
        const double tail = targetSeconds < 30 ? 1.0 : 2.5;  // room for the last chord and the reverb
        score.length = (last.firstBar + last.bars) * barSeconds + tail;
    }

    Progression DrawProgression() {
        const bool major = score.scale == Scale::Major || score.scale == Scale::Mixolydian;
        if (major) return kMajorProgressions[static_cast<size_t>(rng.Range(0, std::size(kMajorProgressions) - 1))];
        return kMinorProgressions[static_cast<size_t>(rng.Range(0, std::size(kMinorProgressions) - 1))];
    }

    // --- pitch helpers ---
    int DegreeToMidi(int degree, int base) const {
        const auto& steps = kScaleSteps[static_cast<size_t>(score.scale)];
        // Degrees below 0 or above 6 move to another octave. With key 0, the major scale and base
        // 60, degree 9 is octave 1, index 2, so 60 + 4 + 12 = 76; degree -1 is octave -1, index 6,
        // so 60 + 11 - 12 = 59.
        const int octave = FloorDiv(degree, 7);
        const int index = degree - octave * 7;
        return base + score.key + steps[static_cast<size_t>(index)] + 12 * octave;
    }
    int PitchClass(int degree) const { return ((DegreeToMidi(degree, 0) % 12) + 12) % 12; }

    Chord MakeChord(int rootDegree) {
        Chord c;
        c.rootDegree = rootDegree;
        const int rootPc = PitchClass(rootDegree);
        // Together with the next line this keeps the bass root between 32 and 43: pitch class 7
        // stays at 43, while 8 would be 44 and drops to 32.
        c.bassRoot = 36 + rootPc;
        if (c.bassRoot > 43) c.bassRoot -= 12;
        if (genre.voicing == Voicing::Power) {
            // Power chords are root, fifth and octave with the root held between 44 and 55. They
            // return before the search below and leave lastVoicing alone.
            const int root = 48 + rootPc > 55 ? 36 + rootPc : 48 + rootPc;
            c.notes = {root, root + 7, root + 12};
            return c;
        }
        // Stacks every second scale degree, so the scale itself decides whether a chord comes out
        // major, minor or diminished.
        std::vector<int> pcs = {rootPc, PitchClass(rootDegree + 2), PitchClass(rootDegree + 4)};
        if (genre.voicing == Voicing::Seventh) pcs.push_back(PitchClass(rootDegree + 6));
        // Pick the inversion nearest to the previous chord, so the chords move smoothly.
        std::vector<int> best;
        double bestCost = 1e9;
        for (size_t inv = 0; inv < pcs.size(); ++inv) {
            // Tries each inversion from two starting heights, 52 and 64. For pitch classes 0, 4, 7
            // the first try gives 60, 64, 67: its middle is 63.5, so it costs 0.75. As an opening
            // chord that beats the other five.
            for (int low = 52; low <= 64; low += 12) {
                std::vector<int> notes;
                int prev = -1;
                for (size_t k = 0; k < pcs.size(); ++k) {
                    // The lowest note of this pitch class at or above low; the loop after it lifts
                    // the note by octaves until it is above the previous one, which keeps the
                    // voicing ascending.
                    int n = low + ((pcs[(inv + k) % pcs.size()] - low % 12) + 12) % 12;
                    while (n <= prev) n += 12;
                    notes.push_back(n);
                    prev = n;
                }
                double cost = 0;
                const double mean = (notes.front() + notes.back()) * 0.5;
                cost += std::abs(mean - 62.0) * 0.5;
                // The first chord has nothing to compare with, so only its height counts. Later
                // ones also pay a point for each semitone a voice moves.
                if (lastVoicing.size() == notes.size())
                    for (size_t k = 0; k < notes.size(); ++k) cost += std::abs(notes[k] - lastVoicing[k]);
                // A penalty rather than a ban, so one of the candidates is still chosen if they
                // all reach high.
                if (notes.back() > 76) cost += 20;
                if (cost < bestCost) {
                    bestCost = cost;
                    best = notes;
                }
            }
        }
        lastVoicing = best;
        c.notes = best;
        return c;
    }

    // --- time helpers ---
    double StepTime(int bar, double step) const {
        const double stepSeconds = score.SecondsPerBar() / kStepsPerBar;
        const int whole = static_cast<int>(std::floor(step));
        // Swing delays only the odd sixteenths, by a fraction of a step: with swing 0.2, step 3
        // sounds at 3.2 and step 2 stays put. Beats and eighths therefore keep to the grid.
        const double late = (whole % 2 == 1) ? score.swing * stepSeconds : 0.0;
        return (bar * kStepsPerBar + step) * stepSeconds + late;
    }
    double StepSeconds() const { return score.SecondsPerBar() / kStepsPerBar; }

    void Emit(Track track, double time, double duration, int note, float velocity, bool onBeat, bool arp = false,
              bool pad = false) {
        // Small random shifts can push a note in the first bar below zero. A start at or past the
        // end of the song is dropped, but a note that begins in time may ring beyond it.
        if (time < 0) time = 0;
        if (time >= score.length) return;
        NoteEvent e;
        e.time = time;
        // Guarantees at least 20 ms, and the clamp below keeps each velocity between 0.05 and 1,
        // so callers may pass products slightly over 1.
        e.duration = std::max(0.02, duration);
        e.note = note;
        e.velocity = std::clamp(velocity, 0.05f, 1.0f);
        e.track = track;
        e.onBeat = onBeat;
        e.arp = arp;
        e.pad = pad;
        score.events.push_back(e);
    }

    // --- sections ---
    const Progression& ProgressionOf(SectionKind kind) const {
        // The break has the chorus motif in kRoles, so it needs the chorus chords under it as
        // well.
        return (kind == SectionKind::Chorus || kind == SectionKind::Break || kind == SectionKind::Outro)
                   ? chorusProgression
                   : verseProgression;
    }

    void ComposeSection(const Section& s) {
        const SectionRole& role = RoleOf(s.kind);
        const Progression& progression = ProgressionOf(s.kind);
        std::vector<Chord> chords;
        for (int b = 0; b < s.bars; ++b) {
            const int chordIndex = (b / genre.barsPerChord) % 4;
            // A new chord comes every barsPerChord bars and the cycle repeats after four. With 2
            // bars per chord, bars 0 and 1 share the first chord and bar 8 returns to it, perhaps
            // in another voicing, since that depends on the chord before. All bars are voiced
            // first, because the bass looks one bar ahead and the melody reads the whole list.
            if (b % genre.barsPerChord == 0)
                chords.push_back(MakeChord(progression[static_cast<size_t>(chordIndex)]));
            else
                chords.push_back(chords.back());
        }
        const bool nextIsBigger = IsBeforeChorus(s);
        for (int b = 0; b < s.bars; ++b) {
            const int bar = s.firstBar + b;
            const Chord& chord = chords[static_cast<size_t>(b)];
            // The last bar has no successor within the section, so it counts as its own next
            // chord.
            const Chord& next = b + 1 < s.bars ? chords[static_cast<size_t>(b + 1)] : chord;
            const bool lastBar = b == s.bars - 1;
            const bool finalBar = lastBar && s.kind == SectionKind::Outro;
            const bool fillBar = lastBar && nextIsBigger;
            // The closing bar holds one struck chord in place of all the patterns.
            if (finalBar) {
                FinalChord(bar, chord);
                continue;
            }
            Drums(role, s, b, bar, fillBar);
            Bass(role, bar, chord, next);
            Chords(role, bar, b, chord);
        }
        if (role.melody > 0) Melody(role, s, chords);
    }

    bool IsBeforeChorus(const Section& s) const {
        // Sections are told apart by their first bar. What counts is only the kind that follows,
        // so a verse, a break or even a chorus in front of a chorus gets a fill as well.
        for (size_t i = 0; i + 1 < score.sections.size(); ++i)
            if (score.sections[i].firstBar == s.firstBar) return score.sections[i + 1].kind == SectionKind::Chorus;
        return false;
    }

    void FinalChord(int bar, const Chord& chord) {
        const double t = StepTime(bar, 0);
        // Longer than the bar on purpose: the chord rings on into the tail that PlanForm added to
        // the length.
        const double hold = score.SecondsPerBar() * 1.5;
        for (int n : chord.notes) Emit(Track::Chords, t, hold, n, 0.75f, true);
        Emit(Track::Bass, t, hold, chord.bassRoot, 0.85f, true);
        Emit(Track::Drums, t, 0.5, kKick, 0.9f, true);
        Emit(Track::Drums, t, 2.0, kCrash, 0.7f, true);
    }

    void Drums(const SectionRole& role, const Section& s, int barInSection, int bar, bool fillBar) {
        // Without a kit, the only drums are a roll over the second half of the bar that leads into
        // a chorus.
        if (role.drums == 0) {
            if (fillBar) SnareRise(bar, 8);
            return;
        }
        const DrumPatterns& p = role.drums == 2 ? genre.chorusDrums : genre.verseDrums;
        // Level 3 reads the verse patterns but blanks the snare and clap lanes below.
        const bool sparse = role.drums == 3;
        int fillFrom = kStepsPerBar;
        if (fillBar) {
            // The step where the groove stops and the fill takes over: the whole bar in a build,
            // otherwise the second half. A drop-out genre overrides both and keeps the groove
            // until the last beat.
            fillFrom = s.kind == SectionKind::Build ? 0 : 8;
            if (genre.fill == FillStyle::DropOut) fillFrom = 12;
        }
        struct Lane {
            const char* pattern;
            int note;
            float gain;
        };
        const Lane lanes[] = {{p.kick, kKick, 1.0f},
                              {sparse ? "" : p.snare, kSnare, 0.9f},
                              {sparse ? "" : p.clap, kClap, 0.8f},
                              {p.hat, kClosedHat, 0.55f},
                              {p.openHat, kOpenHat, 0.5f}};
        for (const Lane& lane : lanes) {
            const size_t length = std::strlen(lane.pattern);
            if (length == 0) continue;
            for (int step = 0; step < std::min(fillFrom, kStepsPerBar); ++step) {
                // A pattern may have any length and wraps around, counted from the start of the
                // section: 32 characters alternate between two bars.
                const char c = lane.pattern[(static_cast<size_t>(barInSection) * kStepsPerBar + step) % length];
                // X is an accent, x a normal hit and g a ghost note; any other character is silent
                // and is skipped before a random number is drawn for it.
                float velocity = c == 'X' ? 1.0f : c == 'x' ? 0.8f : c == 'g' ? 0.38f : 0.0f;
                if (velocity == 0) continue;
                velocity *= lane.gain * static_cast<float>(rng.Uniform(0.9, 1.05));
                // The kick stays exactly on the grid as the anchor, while the other drums wander
                // by up to 2 ms.
                const double jitter = lane.note == kKick ? 0.0 : rng.Uniform(-0.002, 0.002);
                Emit(Track::Drums, StepTime(bar, step) + jitter, StepSeconds(), lane.note, velocity, step % 4 == 0);
            }
        }
        if (barInSection == 0 && role.crash) Emit(Track::Drums, StepTime(bar, 0), 2.0, kCrash, 0.75f, true);
        if (!fillBar) return;
        // A build ends in a roll whatever fill the genre names.
        if (s.kind == SectionKind::Build || genre.fill == FillStyle::SnareRoll)
            SnareRise(bar, fillFrom);
        else if (genre.fill == FillStyle::Toms)
            TomFill(bar, fillFrom);
        else
            Emit(Track::Drums, StepTime(bar, 14), StepSeconds(), kSnare, 0.6f, false);  // drop-out: one pickup hit
    }

    // Snare roll from fromStep to the bar end: eighths, then sixteenths, getting louder.
    void SnareRise(int bar, int fromStep) {
        for (int step = fromStep; step < kStepsPerBar; ++step) {
            const bool sixteenths = step >= 8;
            if (!sixteenths && step % 2 == 1) continue;
            // Grows with the position in the bar, not in the fill: 0.35 at step 0, 0.65 at step 8
            // and about 0.91 at step 15. A shorter roll therefore starts louder but ends at the
            // same level.
            const float rise = 0.35f + 0.6f * static_cast<float>(step) / kStepsPerBar;
            Emit(Track::Drums, StepTime(bar, step), StepSeconds(), kSnare, rise, step % 4 == 0);
        }
    }

    void TomFill(int bar, int fromStep) {
        constexpr int kToms[] = {kHighTom, kHighTom, kMidTom, kMidTom, kLowTom, kLowTom, kLowTom, kLowTom};
        for (int step = fromStep; step < kStepsPerBar; ++step) {
            // Spreads the eight toms over the steps that are left. From step 8, hits fall on 8,
            // 10, 12, 13, 14 and 15, which play one high, one mid and four low toms.
            const int slot = (step - fromStep) * 8 / (kStepsPerBar - fromStep);
            if (step % 2 == 1 && step < 12) continue;
            Emit(Track::Drums, StepTime(bar, step), StepSeconds() * 2, kToms[slot], 0.85f, step % 4 == 0);
        }
        // The groove's own kick has already stopped at the fill, so the middle of the bar gets one
        // here.
        Emit(Track::Drums, StepTime(bar, 8), StepSeconds(), kKick, 0.8f, true);
    }

    // Parses one bar of a step pattern into onsets with their length in steps.
    struct Hit {
        int step;
        char symbol;
        double length;
    };
    // Any character other than '-' and '.' starts a note and is passed on as its symbol. A '-'
    // lengthens the note before it, but not across the bar line: one at the start of a bar is
    // ignored.
    static std::vector<Hit> ParseBar(std::string_view pattern, int barInPattern) {
        std::vector<Hit> hits;
        if (pattern.empty()) return hits;
        const size_t length = pattern.size();
        for (int step = 0; step < kStepsPerBar; ++step) {
            const char c = pattern[(static_cast<size_t>(barInPattern) * kStepsPerBar + step) % length];
            if (c == '-' || c == '.') continue;
            double steps = 1;
            int k = step + 1;
            while (k < kStepsPerBar &&
                   pattern[(static_cast<size_t>(barInPattern) * kStepsPerBar + k) % length] == '-') {
                steps += 1;
                ++k;
            }
            // A note followed by a rest rings half a step into it, so "x--." lasts 3.5 steps,
            // while in "x-x-" the first note lasts exactly 2.
            if (k < kStepsPerBar && pattern[(static_cast<size_t>(barInPattern) * kStepsPerBar + k) % length] == '.')
                steps += 0.5;
            hits.push_back({step, c, steps});
        }
        return hits;
    }

    void Bass(const SectionRole& role, int bar, const Chord& chord, const Chord& next) {
        if (role.bass == 0) return;
        const char* pattern = role.bass == 2 ? genre.bassChorus : genre.bassVerse;
        for (const Hit& h : ParseBar(pattern, bar)) {
            int note = chord.bassRoot;
            // O is the root an octave up, F the fifth and N the root of the next bar's chord,
            // which leads into the change. The fifth goes up only while it stays at or below 47:
            // root 40 gives 47, root 41 gives 36. Other symbols play the root.
            if (h.symbol == 'O')
                note += 12;
            else if (h.symbol == 'F')
                note += note + 7 <= 47 ? 7 : -5;
            else if (h.symbol == 'N')
                note = next.bassRoot;
            const float velocity = (h.step % 4 == 0 ? 0.9f : 0.75f) * static_cast<float>(rng.Uniform(0.93, 1.0));
            Emit(Track::Bass, StepTime(bar, h.step), h.length * StepSeconds() * 0.92, note, velocity, h.step % 4 == 0);
        }
    }

    void Chords(const SectionRole& role, int bar, int barInSection, const Chord& chord) {
        const char* pattern = role.chords == 2 ? genre.chordChorus : genre.chordVerse;
        int arpIndex = 0;
        auto arpNote = [&](int i) {
            // Up and down through the chord, an octave above the voicing.
            const int n = static_cast<int>(chord.notes.size());
            // Leaves out the repeated end notes: three chord notes have a cycle of 4 and run 0, 1,
            // 2, 1. A single note would make the cycle 0, so it is forced to 1 to keep the
            // remainder defined.
            const int cycle = 2 * n - 2 > 0 ? 2 * n - 2 : 1;
            int k = i % cycle;
            if (k >= n) k = cycle - k;
            return chord.notes[static_cast<size_t>(k)] + 12;
        };
        for (const Hit& h : ParseBar(pattern, barInSection)) {
            const double t = StepTime(bar, h.step);
            const double gate = h.length * StepSeconds() * 0.95;
            const bool strong = h.step % 4 == 0;
            if (h.symbol == 'a') {
                // Taking 12 off cancels the octave arpNote adds, so these broken chords sound at
                // the height of the voicing. The index is shared with the arpeggio layer below and
                // starts again in each bar.
                Emit(Track::Chords, t, gate, arpNote(arpIndex++) - 12, strong ? 0.75f : 0.6f, strong);
                continue;
            }
            const float velocity = (role.chords == 2 ? 0.8f : 0.7f) * (strong ? 1.0f : 0.9f);
            for (size_t k = 0; k < chord.notes.size(); ++k) {
                // Spreads the notes of a chord like a strum: 0, 4 and 8 ms for power chords, and a
                // random 1.8 to 6 ms per position for the others.
                const double strum = genre.voicing == Voicing::Power ? 0.004 * k : 0.006 * k * rng.Uniform(0.3, 1.0);
                Emit(Track::Chords, t + strum, gate, chord.notes[k], velocity, strong);
            }
        }
        if (role.arp && std::strlen(genre.arpChorus) > 0) {
            for (const Hit& h : ParseBar(genre.arpChorus, barInSection))
                Emit(Track::Chords, StepTime(bar, h.step), StepSeconds() * 0.8, arpNote(arpIndex++), 0.55f,
                     h.step % 4 == 0, true);
        }
        // Struck only in the bar where the chord changes and held until the next change. The last
        // argument marks it as pad; BuildBeatTracks skips pad and arpeggio notes, so neither
        // becomes a beat to hit.
        if (role.pad && genre.padInChorus && barInSection % genre.barsPerChord == 0) {
            const double hold = score.SecondsPerBar() * genre.barsPerChord;
            for (int n : chord.notes) Emit(Track::Chords, StepTime(bar, 0), hold, n, 0.6f, true, false, true);
        }
    }

    // --- melody ---
    // Rhythm of one beat: 'x' onset, '-' hold, '.' rest.
    Motif MakeMotif(double density) {
        // Keeps every weight below above zero; at 0.95 the smallest is still about 0.2. Higher
        // density favours the cells with more onsets.
        density = std::clamp(density, 0.1, 0.95);
        struct Cell {
            const char* steps;
            double weight;
        };
        // The order is fixed: the rules in the loop below pick cells 0, 1, 6 and 7 by number.
        const Cell cells[] = {
            {"x---", 1.2 - density},
            {"x-x-", 0.8 + 0.5 * density},
            {"..x-", 0.4},
            {"x--x", 0.2 + 0.5 * density},
            {"x-xx", 0.6 * density},
            {"xxx-", 0.3 * density},
            {"----", 0.5 - 0.3 * density},
            {"....", 0.3},
        };
        std::vector<double> weights;
        for (const Cell& c : cells) weights.push_back(c.weight);
        std::string rhythm;
        for (int beat = 0; beat < 8; ++beat) {
            // Drawn for each beat even when a rule below replaces it. The rules run in order and
            // the last one that applies wins, so the check for a hold with nothing before it has
            // to stay last.
            int pick = rng.Weighted(weights);
            if (beat == 0) pick = rng.Chance(0.5) ? 0 : 1;                        // a phrase starts on the beat
            if (beat == 7) pick = rng.Chance(0.6) ? 7 : 6;                        // and breathes at its end
            if (beat == 3 && rng.Chance(0.35)) pick = 6;                          // a held note mid-phrase
            if (pick == 6 && (rhythm.empty() || rhythm.back() == '.')) pick = 0;  // nothing to hold
            rhythm += cells[pick].steps;
        }
        Motif motif;
        int direction = 1;
        for (size_t i = 0; i < rhythm.size(); ++i) {
            if (rhythm[i] != 'x') continue;
            size_t end = i + 1;
            while (end < rhythm.size() && rhythm[end] == '-') ++end;
            // Mostly steps, sometimes a leap, rising in the first half and falling back after.
            if (i == 16) direction = -1;
            // Repeats act as weights: of eight entries three are a single step and two are a
            // double step, while staying put, a leap of 3 and a leap of 4 have one each.
            const int moves[] = {0, 1, 1, 1, 2, 2, 3, 4};
            int move = moves[rng.Range(0, 7)] * direction;
            if (rng.Chance(0.25)) move = -move;
            // Melody puts its cursor on the centre for each phrase, so the first move is really an
            // offset from there, at most two degrees either way.
            if (motif.empty()) move = rng.Range(-2, 2);
            motif.push_back({static_cast<int>(i), static_cast<int>(end - i), move});
        }
        return motif;
    }

    // Changes pitches only and leaves the rhythm as it is. As moves are relative, one changed move
    // also shifts the notes after it, until a chord tone or the range limit pulls them back.
    Motif Vary(const Motif& source, double amount) {
        Motif m = source;
        for (MotifNote& n : m)
            if (rng.Chance(amount)) n.move += rng.Chance(0.5) ? 1 : -1;
        if (m.size() > 2 && rng.Chance(amount)) {
            // A different answer at the end of the motif.
            MotifNote& last = m.back();
            last.move = rng.Range(-3, 3);
        }
        return m;
    }

    // Cadence: the motif's opening, then one long note on a chord tone.
    Motif Cadence(const Motif& source) {
        Motif m;
        // Notes from step 12 on are left out and earlier ones are cut to end there: a note at step
        // 10 with length 4 becomes 2 long. That clears the way for the closing note, which covers
        // steps 12 to 27.
        for (const MotifNote& n : source)
            if (n.step < 12) m.push_back({n.step, std::min(n.length, 12 - n.step), n.move});
        m.push_back({12, 16, rng.Range(-2, 1)});
        return m;
    }

    int NearestChordTone(int degree, int rootDegree) const {
        int best = degree;
        int bestDistance = 99;
        for (int d = degree - 3; d <= degree + 3; ++d) {
            const int rel = ((d - rootDegree) % 7 + 7) % 7;
            // Root, third and fifth in any octave count, a seventh does not. The search runs
            // upwards and takes only a strictly smaller distance, so a tie goes to the lower note:
            // over root 0, degree 1 becomes 0, and degree 6 becomes 7.
            if (rel != 0 && rel != 2 && rel != 4) continue;
            if (std::abs(d - degree) < bestDistance) {
                bestDistance = std::abs(d - degree);
                best = d;
            }
        }
        return best;
    }

    void Melody(const SectionRole& role, const Section& s, const std::vector<Chord>& chords) {
        const Motif& base = role.melody == 2 ? chorusMotif : verseMotif;
        const int center = role.melody == 2 ? 7 : 4;  // degrees above the tonic of octave 4
        const int motifBars = 2 * stepScale;
        // Whole motifs only, so bars left over at the end have no melody. A section shorter than
        // one motif still gets a slot and is cut off by the bar check below.
        const int slots = std::max(1, s.bars / motifBars);
        int cursor = center;
        for (int slot = 0; slot < slots; ++slot) {
            Motif m;
            const bool lastSlot = slot == slots - 1 && slots > 1;
            if (lastSlot)
                m = Cadence(base);
            else if (slot % 4 == 0)
                m = base;
            else if (slot % 4 == 2)
                m = role.melody == 2 ? base : Vary(base, 0.25);
            else
                m = Vary(base, 0.4);
            // Tested after the phrase is chosen, so a silent slot still uses up the random draws
            // of Vary or Cadence; moving the test up would change the rest of the song.
            if (s.kind == SectionKind::Break && slot % 2 == 1) continue;  // the break answers itself with silence
            // Starting each phrase from the centre stops the line from drifting away. In a chorus
            // every third phrase of four starts one degree higher.
            cursor = center + (slot % 4 == 2 && role.melody == 2 ? 1 : 0);
            for (size_t i = 0; i < m.size(); ++i) {
                const MotifNote& n = m[i];
                const int step = n.step * stepScale;
                // At half time, motif step 20 becomes step 40: the third bar of the slot, step 8.
                // Stopping at the section's last bar also keeps the index into chords valid.
                const int barInSection = slot * motifBars + step / kStepsPerBar;
                if (barInSection >= s.bars) break;
                const int stepInBar = step % kStepsPerBar;
                const Chord& chord = chords[static_cast<size_t>(barInSection)];
                int degree = cursor + n.move;
                // Reflects notes that leave the range instead of clamping them, so the line turns
                // around and does not stick at the edge. With centre 7 the range is 2 to 13, and
                // degree 15 comes back as 11. Snapping to a chord tone afterwards can go one
                // degree past it.
                if (degree > center + 6) degree = 2 * (center + 6) - degree;
                if (degree < center - 5) degree = 2 * (center - 5) - degree;
                // Notes on the first and third beat and long notes must fit the chord; short ones
                // in between may pass through other scale tones.
                const bool strong = stepInBar % 8 == 0 || n.length >= 6;
                if (strong) degree = NearestChordTone(degree, chord.rootDegree);
                if (lastSlot && i + 1 == m.size()) degree = NearestChordTone(degree, chord.rootDegree);
                cursor = degree;
                const double t = StepTime(s.firstBar + barInSection, stepInBar) + rng.Uniform(-0.004, 0.004);
                const double gate = n.length * stepScale * StepSeconds() * 0.9;
                const float velocity = role.melodyVelocity * (stepInBar % 4 == 0 ? 1.0f : 0.88f) *
                                       static_cast<float>(rng.Uniform(0.92, 1.0));
                // Keys from 6 up start an octave lower, which holds the tonic between 54 and 65 in
                // every key.
                Emit(Track::Melody, t, gate, DegreeToMidi(degree, score.key >= 6 ? 48 : 60), velocity,
                     stepInBar % 4 == 0);
            }
        }
    }
};

}  // namespace

// The score keeps a pointer to genre, so the template must outlive the returned Score, not just
// this call.
Score Compose(const GenreTemplate& genre, uint64_t seed, double targetSeconds) {
    return Composer(genre, seed).Run(targetSeconds);
}

std::string ScaleName(Scale scale) {
    // Indexed by the value of Scale, in the same order as kScaleSteps.
    constexpr const char* kNames[] = {"major", "minor", "dorian", "mixolydian", "harmonic minor"};
    return kNames[static_cast<size_t>(scale)];
}

}  // namespace Demo
