/*
 * Sums tones and noise bursts sample by sample into a float buffer, then echoes, normalises and
 * saves it as a WAV file. AddTone and AddNoise only add to what is there, so voices may overlap
 * and come in any order. AddEcho reads the finished mix and belongs after them; Finish comes last,
 * since it scales by the loudest sample it finds.
 */
#include "SoundSynth.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tonvale::AssetGen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double Oscillator(Wave wave, double phase, double modPhase, double fmIndex) {
    switch (wave) {
        case Wave::Sine: return std::sin(phase);
        // asin(sin(phase)) folds the phase into a straight zigzag between -π/2 and π/2; the factor
        // 2/π brings it to -1..1.
        case Wave::Triangle: return (2.0 / std::numbers::pi) * std::asin(std::sin(phase));
        case Wave::SoftSquare:  // the first odd harmonics only: round, never harsh
            return (std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 6) * 0.85;
        case Wave::Fm: return std::sin(phase + fmIndex * std::sin(modPhase));
    }
    return 0;
}

}  // namespace

// Rounds to whole frames before multiplying by the channel count, so a stereo buffer never ends in
// half a frame: 0.09 s gives 4320 frames, or 8640 floats in stereo.
SoundBuffer::SoundBuffer(int channelCount, double seconds, bool wrapAround)
    : channels(channelCount),
      wrap(wrapAround),
      samples(static_cast<size_t>(std::lround(seconds * kSampleRate)) * static_cast<size_t>(channelCount), 0.0f) {}

// A frame past the end is dropped in a one-shot and wrapped in a loop. Mono keeps the average of
// both sides.
void SoundBuffer::Add(size_t frame, float left, float right) {
    size_t frames = Frames();
    if (frame >= frames) {
        if (!wrap) return;
        frame %= frames;
    }
    if (channels == 1) {
        samples[frame] += 0.5f * (left + right);
    } else {
        samples[frame * 2] += left;
        samples[frame * 2 + 1] += right;
    }
}

// Note 69 is 440 Hz and twelve notes double the frequency, so note 57 gives 220 Hz.
double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

void AddTone(SoundBuffer& out, const Tone& tone) {
    const double total = tone.length + tone.release;
    const size_t first = static_cast<size_t>(std::lround(tone.start * kSampleRate));
    const size_t count = static_cast<size_t>(std::lround(total * kSampleRate));
    const double endFreq = tone.endFreq > 0 ? tone.endFreq : tone.freq;
    // Equal-power panning: the squares of both gains add up to amp squared at every position. The
    // centre gives each side about 0.707 of amp, and -1 puts all of it on the left.
    const float gainL = tone.amp * static_cast<float>(std::sqrt(0.5 * (1.0 - tone.pan)));
    const float gainR = tone.amp * static_cast<float>(std::sqrt(0.5 * (1.0 + tone.pan)));
    const double detuneFactor = std::pow(2.0, tone.detune / 1200.0);
    double phase = 0, modPhase = 0, phase2 = 0.7, levelAtRelease = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double env;
        if (t < tone.attack) {
            env = t / tone.attack;
        } else if (t < tone.length) {
            env = std::exp(-(t - tone.attack) / tone.decay);
            // Remembers the last held level, so that the release falls from there without a jump.
            levelAtRelease = env;
        } else {
            const double r = (t - tone.length) / tone.release;
            env = levelAtRelease * std::max(0.0, 1.0 - r) * std::max(0.0, 1.0 - r);
        }
        // The pitch moves by equal ratios in equal times: from 1900 to 900 Hz it passes about 1308
        // Hz halfway. The cap at 1 holds endFreq through the release.
        const double glide = std::min(1.0, t / tone.length);
        const double freq = tone.freq * std::pow(endFreq / tone.freq, glide);
        double v = Oscillator(tone.wave, phase, modPhase, tone.fmIndex * env);
        if (tone.detune != 0) v = 0.6 * v + 0.6 * Oscillator(tone.wave, phase2, modPhase, tone.fmIndex * env);
        // Phases are accumulated rather than computed as frequency times time, so a gliding pitch
        // has no jumps; fmod keeps them below one turn.
        phase = std::fmod(phase + kTwoPi * freq / kSampleRate, kTwoPi);
        phase2 = std::fmod(phase2 + kTwoPi * freq * detuneFactor / kSampleRate, kTwoPi);
        modPhase = std::fmod(modPhase + kTwoPi * freq * tone.fmRatio / kSampleRate, kTwoPi);
        const float s = static_cast<float>(v * env);
        out.Add(first + i, s * gainL, s * gainR);
    }
}

void AddNoise(SoundBuffer& out, const NoiseBurst& noise) {
    const size_t first = static_cast<size_t>(std::lround(noise.start * kSampleRate));
    const size_t count = static_cast<size_t>(std::lround(noise.length * kSampleRate));
    const double lpA = 1.0 - std::exp(-kTwoPi * noise.lowpass / kSampleRate);
    const double hpA = 1.0 - std::exp(-kTwoPi * noise.highpass / kSampleRate);
    const float gainL = noise.amp * static_cast<float>(std::sqrt(0.5 * (1.0 - noise.pan)));
    const float gainR = noise.amp * static_cast<float>(std::sqrt(0.5 * (1.0 + noise.pan)));
    // The seed fixes the whole sequence, so the same burst renders the same samples each time.
    // Unsigned arithmetic wraps by definition.
    uint32_t state = noise.seed * 2654435761u + 1u;
    double low = 0, slow = 0;
    for (size_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        const double white = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        // Two one-pole filters in a row: low follows the noise up to the lowpass cut-off, slow
        // follows low up to the highpass one, and their difference is the band between.
        low += lpA * (white - low);
        slow += hpA * (low - slow);
        const double t = static_cast<double>(i) / kSampleRate;
        double env = t < noise.attack ? t / noise.attack : std::exp(-(t - noise.attack) / noise.decay);
        const double tail = noise.length - t;
        if (tail < 0.004) env *= tail / 0.004;  // no click at the cut
        const float s = static_cast<float>((low - slow) * env);
        out.Add(first + i, s * gainL, s * gainR);
    }
}

void AddEcho(SoundBuffer& out, double delaySeconds, float feedback, float wet) {
    const size_t frames = out.Frames();
    const size_t delay = static_cast<size_t>(std::lround(delaySeconds * kSampleRate));
    const size_t ch = static_cast<size_t>(out.channels);
    // A zero delay would feed each frame into itself, and one above the buffer length would take
    // the unsigned index below zero.
    if (delay == 0 || delay >= frames) return;
    std::vector<float> echo(out.samples.size(), 0.0f);
    // Passes over the whole buffer let the circular tail settle; each pass adds one more repeat.
    const int passes = out.wrap ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t f = 0; f < frames; ++f) {
            if (!out.wrap && f < delay) continue;
            const size_t from = (f + frames - delay) % frames;
            for (size_t c = 0; c < ch; ++c) {
                const size_t cross = (c + 1) % ch;  // ping-pong in stereo
                echo[f * ch + c] = wet * out.samples[from * ch + cross] + feedback * echo[from * ch + cross];
            }
        }
    }
    // Mixed in only after the last pass: the passes need the dry samples, or the echo would feed
    // on itself twice.
    for (size_t i = 0; i < echo.size(); ++i) out.samples[i] += echo[i];
}

void Finish(SoundBuffer& out, float peak, double edgeSeconds) {
    float maxAbs = 0;
    for (float s : out.samples) maxAbs = std::max(maxAbs, std::fabs(s));
    // A silent buffer keeps a gain of 1 instead of dividing by zero.
    const float gain = maxAbs > 0 ? peak / maxAbs : 1.0f;
    for (float& s : out.samples) s *= gain;
    if (out.wrap) return;
    const size_t frames = out.Frames();
    // At most half the buffer, so that the two fades never overlap.
    const size_t edge = std::min(frames / 2, static_cast<size_t>(edgeSeconds * kSampleRate));
    const size_t ch = static_cast<size_t>(out.channels);
    for (size_t f = 0; f < edge; ++f) {
        const float g = static_cast<float>(f) / static_cast<float>(edge);
        for (size_t c = 0; c < ch; ++c) {
            out.samples[f * ch + c] *= g;
            out.samples[(frames - 1 - f) * ch + c] *= g;
        }
    }
}

bool WriteWav(const std::string& path, const SoundBuffer& buffer) {
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = buffer.channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    // Makes libsndfile clamp samples beyond full scale instead of letting the 16-bit values wrap
    // round.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const sf_count_t frames = static_cast<sf_count_t>(buffer.Frames());
    const bool ok = sf_writef_float(file, buffer.samples.data(), frames) == frames;
    // sf_close stands first so that it also runs after a short write; its own failure counts as
    // well.
    return sf_close(file) == 0 && ok;
}

}  // namespace Tonvale::AssetGen
