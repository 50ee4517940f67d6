/*
 * Builds test audio by adding short computed waveforms to a sample buffer. ClickTrack makes the
 * buffer; the Add functions mix into one that exists, never clearing or growing it, so sounds can
 * be layered and whatever runs past the end is dropped. Positions are computed from kRate rather
 * than the buffer's own rate, so the two must agree. Times must not be negative, because they
 * become unsigned indices. Sums are not clamped.
 */
#include "analysis/TestSignals.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace TestSignals {

void AddClicks(Analysis::MonoAudio& audio, const std::vector<double>& times, float loudness) {
    // 220 samples. The 2 ms decay has brought the click to e^-5, under 1 % of its loudness, by the
    // cut at 10 ms.
    const auto length = static_cast<size_t>(0.01 * kRate);
    for (double t : times) {
        const auto start = static_cast<size_t>(std::lround(t * kRate));
        for (size_t i = 0; i < length && start + i < audio.samples.size(); ++i) {
            const double x = static_cast<double>(i) / kRate;
            audio.samples[start + i] += loudness * static_cast<float>(std::sin(2 * std::numbers::pi * 1000 * x) *
                                                                      std::exp(-x / 0.002));
        }
    }
}

void AddKicks(Analysis::MonoAudio& audio, const std::vector<double>& times, float loudness) {
    const auto length = static_cast<size_t>(0.15 * kRate);
    for (double t : times) {
        const auto start = static_cast<size_t>(std::lround(t * kRate));
        for (size_t i = 0; i < length && start + i < audio.samples.size(); ++i) {
            const double x = static_cast<double>(i) / kRate;
            audio.samples[start + i] += loudness * static_cast<float>(std::sin(2 * std::numbers::pi * 60 * x) *
                                                                      std::exp(-x / 0.05));
        }
    }
}

void AddNoiseBursts(Analysis::MonoAudio& audio, const std::vector<double>& times, float loudness, double fromHz,
                    double toHz, double decay) {
    // Many partials at scattered frequencies and phases sound as noise, and are the same on every run.
    constexpr int kPartials = 48;
    double hz[kPartials], phase[kPartials];
    uint32_t state = 12345;
    // A generator with a fixed seed, relying on unsigned wrap-around. Dropping the low 8 bits
    // leaves 24, so the result lies in [0, 1).
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
    };
    for (int p = 0; p < kPartials; ++p) {
        hz[p] = fromHz + (toHz - fromHz) * next();
        phase[p] = 2 * std::numbers::pi * next();
    }
    const auto length = static_cast<size_t>(5 * decay * kRate);
    for (double t : times) {
        const auto start = static_cast<size_t>(std::lround(t * kRate));
        for (size_t i = 0; i < length && start + i < audio.samples.size(); ++i) {
            const double x = static_cast<double>(i) / kRate;
            double sum = 0;
            for (int p = 0; p < kPartials; ++p) sum += std::sin(2 * std::numbers::pi * hz[p] * x + phase[p]);
            // Partials with scattered phases add up in power, so dividing by the square root of
            // their number keeps the level independent of kPartials. Single peaks may exceed
            // loudness.
            audio.samples[start + i] += loudness *
                                        static_cast<float>(sum / std::sqrt(kPartials) * std::exp(-x / decay));
        }
    }
}

Analysis::MonoAudio ClickTrack(double bpm, double offset, double seconds, float accent) {
    Analysis::MonoAudio audio;
    audio.rate = kRate;
    audio.samples.assign(static_cast<size_t>(seconds * kRate), 0.0f);
    std::vector<double> plain, accented;
    int k = 0;
    // Each time is computed from k instead of adding the period repeatedly, so rounding does not
    // build up. The first click, k = 0, is an accented one.
    for (double t = offset; t < seconds - 0.01; t = offset + 60.0 / bpm * ++k)
        (k % 4 == 0 ? accented : plain).push_back(t);
    AddClicks(audio, plain, 0.4f);
    AddClicks(audio, accented, 0.4f * accent);
    return audio;
}

void AddTone(Analysis::MonoAudio& audio, double from, double to, float loudness) {
    for (auto i = static_cast<size_t>(from * kRate); i < static_cast<size_t>(to * kRate) && i < audio.samples.size();
         ++i) {
        // The phase counts from the start of the buffer, so the chord sets in at `from` without a
        // fade.
        const double x = static_cast<double>(i) / kRate;
        double sum = 0;
        for (double hz : {220.0, 277.2, 329.6}) sum += std::sin(2 * std::numbers::pi * hz * x);
        audio.samples[i] += loudness * static_cast<float>(sum / 3);
    }
}

}  // namespace TestSignals
