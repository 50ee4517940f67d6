#include "analysis/OnsetEnvelope.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace Analysis {
namespace {

constexpr int kWindow = 1024;
constexpr int kHop = 128;
constexpr int kBands = 40;
constexpr double kLowHz = 40.0;
// Bands below about 200 Hz: kick drum and bass, which mostly mark the beat. Their flux is added to
// the full band's at this weight in the envelope the beat tracker follows (measured over the
// evaluation's known-grid and real-music sets: more of it follows bass lines off the beat).
constexpr int kBassBands = 12;
constexpr float kLowWeight = 0.25f;
// About 1 to 6 kHz: the rattle of a snare drum or a clap, above the chords' fundamentals.
constexpr int kSnareFrom = 20;
constexpr int kSnareTo = 32;

// Divides by the standard deviation, so thresholds read in deviations whatever the song's level.
void Normalise(std::vector<float>& values) {
    double sum = 0, squares = 0;
    for (float f : values) {
        sum += f;
        squares += static_cast<double>(f) * f;
    }
    const auto count = static_cast<double>(values.size());
    const double mean = sum / count;
    const double deviation = std::sqrt(std::max(1e-12, squares / count - mean * mean));
    for (float& f : values) f = static_cast<float>(f / deviation);
}

struct FftFree {
    void operator()(kiss_fftr_state* state) const { kiss_fftr_free(state); }
};

// Bin -> band: bands equally spaced in log frequency from kLowHz to the top, so a bass drum and a
// hi-hat weigh alike.
std::vector<int> BandOfBin(int rate) {
    std::vector<int> band(kWindow / 2 + 1, -1);
    const double top = rate / 2.0;
    for (int bin = 1; bin <= kWindow / 2; ++bin) {
        const double hz = bin * static_cast<double>(rate) / kWindow;
        if (hz < kLowHz) continue;
        const int b = static_cast<int>(std::log(hz / kLowHz) / std::log(top / kLowHz) * kBands);
        band[static_cast<size_t>(bin)] = std::min(b, kBands - 1);
    }
    return band;
}

}  // namespace

OnsetEnvelope ComputeOnsetEnvelope(const MonoAudio& audio) {
    OnsetEnvelope env;
    env.frameSeconds = static_cast<double>(kHop) / audio.rate;
    // The window slides over a new sound from its end: the rise is largest where the Hann window
    // climbs fastest, three quarters in, half a hop late (measured against clicks at known times).
    env.firstSeconds = (kWindow * 0.75 + kHop * 0.5) / audio.rate;
    const size_t count = audio.samples.size() >= kWindow ? (audio.samples.size() - kWindow) / kHop + 1 : 0;
    env.flux.assign(count, 0.0f);
    env.lowFlux.assign(count, 0.0f);
    env.snareFlux.assign(count, 0.0f);
    env.level.assign(count, 0.0f);
    if (count == 0) return env;

    float peak = 0;
    for (float s : audio.samples) peak = std::max(peak, std::fabs(s));
    const float gain = peak > 0 ? 1.0f / peak : 1.0f;

    std::vector<float> window(kWindow);
    for (int i = 0; i < kWindow; ++i)
        window[static_cast<size_t>(i)] = static_cast<float>(0.5 -
                                                            0.5 * std::cos(2.0 * std::numbers::pi * i / kWindow)) *
                                         gain;
    const std::vector<int> bandOf = BandOfBin(audio.rate);
    std::unique_ptr<kiss_fftr_state, FftFree> fft(kiss_fftr_alloc(kWindow, 0, nullptr, nullptr));
    std::vector<float> frame(kWindow);
    std::vector<kiss_fft_cpx> spectrum(kWindow / 2 + 1);
    std::vector<float> bands(kBands), previous(kBands, 0.0f);

    for (size_t m = 0; m < count; ++m) {
        const float* in = audio.samples.data() + m * kHop;
        for (int i = 0; i < kWindow; ++i) frame[static_cast<size_t>(i)] = in[i] * window[static_cast<size_t>(i)];
        kiss_fftr(fft.get(), frame.data(), spectrum.data());
        std::fill(bands.begin(), bands.end(), 0.0f);
        double total = 0;
        for (size_t bin = 1; bin < spectrum.size(); ++bin) {
            const float power = spectrum[bin].r * spectrum[bin].r + spectrum[bin].i * spectrum[bin].i;
            total += power;
            if (bandOf[bin] >= 0) bands[static_cast<size_t>(bandOf[bin])] += power;
        }
        float rise = 0, lowRise = 0, snareRise = 0;
        for (int b = 0; b < kBands; ++b) {
            // log(1 + C·magnitude): loud and quiet passages count by their relative change.
            const float value = std::log1p(100.0f * std::sqrt(bands[static_cast<size_t>(b)]));
            const float up = m > 0 ? std::max(0.0f, value - previous[static_cast<size_t>(b)]) : 0.0f;
            rise += up;
            if (b < kBassBands) lowRise += up;
            if (b >= kSnareFrom && b < kSnareTo) snareRise += up;
            previous[static_cast<size_t>(b)] = value;
        }
        env.flux[m] = rise;
        env.lowFlux[m] = lowRise;
        env.snareFlux[m] = snareRise;
        env.level[m] = static_cast<float>(10.0 * std::log10(total + 1e-10));
    }

    Normalise(env.flux);
    Normalise(env.lowFlux);
    Normalise(env.snareFlux);
    env.beatFlux.resize(count);
    for (size_t m = 0; m < count; ++m) env.beatFlux[m] = env.flux[m] + kLowWeight * env.lowFlux[m];
    return env;
}

}  // namespace Analysis
