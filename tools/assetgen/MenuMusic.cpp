// The menu track: a calm minor-key loop of pads, a plucked arpeggio, a small bell melody, soft bass and
// light percussion, rendered into a wrapped buffer so that its last beat runs straight into its first.
#include <array>

#include "SoundTable.h"

namespace Tonvale::AssetGen {

namespace {

constexpr double kBpm = 96;
constexpr double kBeat = 60.0 / kBpm;  // s
constexpr int kBars = 16;              // 64 beats = 40 s
constexpr int kBeatsPerBar = 4;

struct Chord {
    std::array<int, 3> notes;  // MIDI, the pad voicing
    int root;                  // MIDI, the bass
};

// Two bars per chord, the progression played twice.
constexpr std::array<Chord, 4> kProgression = {{
    {{57, 60, 64}, 45},  // A minor
    {{57, 60, 65}, 41},  // F major
    {{55, 60, 64}, 48},  // C major
    {{55, 59, 62}, 43},  // G major
}};

// One bell note every two beats over the second pass (A minor pentatonic), 0 = rest.
constexpr std::array<int, 32> kMelody = {76, 0, 79, 76, 74, 0, 72, 0, 72, 0,  74, 76, 79, 0, 76, 0,
                                         76, 0, 81, 79, 76, 0, 74, 0, 74, 76, 72, 0,  71, 0, 74, 0};

}  // namespace

std::unique_ptr<SoundBuffer> RenderMenuMusic() {
    const double length = kBars * kBeatsPerBar * kBeat;
    auto out = std::make_unique<SoundBuffer>(2, length, true);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kProgression[static_cast<size_t>(bar / 2) % kProgression.size()];
        const double barStart = bar * kBeatsPerBar * kBeat;
        if (bar % 2 == 0) {  // pad, held for two bars with a long overlap into the next chord
            for (size_t i = 0; i < chord.notes.size(); ++i) {
                Tone pad;
                pad.start = barStart;
                pad.freq = MidiToHz(chord.notes[i]);
                pad.length = 2 * kBeatsPerBar * kBeat;
                pad.attack = 0.9;
                pad.decay = 30;
                pad.release = 1.4;
                pad.amp = 0.11f;
                pad.wave = Wave::Triangle;
                pad.detune = 8;
                pad.pan = static_cast<float>(i) * 0.5f - 0.5f;
                AddTone(*out, pad);
            }
        }
        for (int beat = 0; beat < kBeatsPerBar; beat += 2) {  // bass on beats 1 and 3
            Tone bass;
            bass.start = barStart + beat * kBeat;
            bass.freq = MidiToHz(chord.root);
            bass.length = 1.6 * kBeat;
            bass.attack = 0.02;
            bass.decay = 0.9;
            bass.release = 0.2;
            bass.amp = 0.3f;
            AddTone(*out, bass);
            Tone kick;
            kick.start = bass.start;
            kick.freq = 110;
            kick.endFreq = 45;
            kick.length = 0.16;
            kick.attack = 0.002;
            kick.decay = 0.07;
            kick.release = 0.04;
            kick.amp = 0.35f;
            AddTone(*out, kick);
        }
        const std::array<int, 8> arp = {0, 1, 2, 4, 3, 2, 1, 2};  // steps through chord tones an octave up
        for (int step = 0; step < 8; ++step) {
            const bool secondPass = bar >= kBars / 2;
            if (!secondPass && step % 2 == 1) continue;  // quarter notes first, eighths in the second pass
            const int index = arp[static_cast<size_t>(step)];
            const int midi = chord.notes[static_cast<size_t>(index % 3)] + 12 + (index >= 3 ? 12 : 0);
            Tone pluck;
            pluck.start = barStart + step * kBeat / 2;
            pluck.freq = MidiToHz(midi);
            pluck.length = 0.14;
            pluck.attack = 0.003;
            pluck.decay = 0.16;
            pluck.release = 0.25;
            pluck.amp = 0.09f;
            pluck.wave = Wave::Fm;
            pluck.fmRatio = 2;
            pluck.fmIndex = 1.1;
            pluck.pan = step % 2 == 0 ? -0.35f : 0.35f;
            AddTone(*out, pluck);
            NoiseBurst hat;
            hat.start = pluck.start + kBeat / 4;
            hat.length = 0.05;
            hat.amp = 0.035f;
            hat.decay = 0.015;
            hat.lowpass = 12000;
            hat.highpass = 7000;
            hat.pan = 0.25f;
            hat.seed = static_cast<uint32_t>(bar * 8 + step + 1);
            AddNoise(*out, hat);
        }
        if (bar >= kBars / 2) {
            for (int half = 0; half < 2; ++half) {
                const int midi = kMelody[static_cast<size_t>((bar - kBars / 2) * 4 + half * 2) % kMelody.size()];
                if (midi == 0) continue;
                Tone bell;
                bell.start = barStart + half * 2 * kBeat;
                bell.freq = MidiToHz(midi);
                bell.length = 1.2;
                bell.attack = 0.004;
                bell.decay = 0.45;
                bell.release = 0.4;
                bell.amp = 0.13f;
                bell.wave = Wave::Fm;
                bell.fmRatio = 3.5;
                bell.fmIndex = 1.4;
                AddTone(*out, bell);
            }
        }
    }
    AddEcho(*out, 0.75 * kBeat, 0.32f, 0.22f);
    Finish(*out, 0.8f, 0);
    return out;
}

}  // namespace Tonvale::AssetGen
