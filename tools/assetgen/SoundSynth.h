#pragma once
// Offline synthesiser of the packaged sounds: tones with envelopes, FM and noise, written as WAV.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Tonvale::AssetGen {

constexpr int kSampleRate = 48000;

// Interleaved float samples; `wrap` makes every voice that runs past the end continue at the start,
// so a buffer rendered with wrap on loops without a seam.
struct SoundBuffer {
    int channels = 1;
    bool wrap = false;
    std::vector<float> samples;  // frames × channels

    SoundBuffer(int channelCount, double seconds, bool wrapAround);
    size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
    void Add(size_t frame, float left, float right);
};

enum class Wave { Sine, Triangle, SoftSquare, Fm };

struct Tone {
    double start = 0;     // s
    double length = 0.2;  // s until the release starts
    double freq = 440;    // Hz at the start
    double endFreq = 0;   // Hz at the end of `length` (0 = no glide)
    float amp = 0.5f;     // peak amplitude
    Wave wave = Wave::Sine;
    double attack = 0.004;  // s, linear rise
    double decay = 10;      // s, time constant of the exponential fall while held (large = sustain)
    double release = 0.03;  // s, fall to silence after `length`
    double fmRatio = 2;     // modulator / carrier frequency (Wave::Fm)
    double fmIndex = 0;     // modulation depth at the start, fading with the envelope (Wave::Fm)
    float pan = 0;          // -1 left .. 1 right
    double detune = 0;      // cents of a second, slightly detuned copy (0 = none)
};

struct NoiseBurst {
    double start = 0;      // s
    double length = 0.05;  // s
    float amp = 0.2f;
    double attack = 0.001;  // s
    double decay = 0.02;    // s, exponential time constant
    double lowpass = 8000;  // Hz, one-pole cut-off
    double highpass = 500;  // Hz, one-pole cut-off
    float pan = 0;
    uint32_t seed = 1;
};

void AddTone(SoundBuffer& out, const Tone& tone);
void AddNoise(SoundBuffer& out, const NoiseBurst& noise);
// Adds a circular feedback echo (a small room), seamless for wrapped buffers.
void AddEcho(SoundBuffer& out, double delaySeconds, float feedback, float wet);
// Scales the peak to `peak`; fades the first and last `edgeSeconds` of a one-shot (not of a loop).
void Finish(SoundBuffer& out, float peak, double edgeSeconds);
bool WriteWav(const std::string& path, const SoundBuffer& buffer);

double MidiToHz(double midi);

}  // namespace Tonvale::AssetGen
