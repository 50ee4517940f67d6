/*
 * Processes whole stereo buffers in place, sample by sample, for the mixing stage of a song.
 * Reverb and echo overwrite a send with the wet signal alone, so the dry sound has to be kept and
 * mixed elsewhere. Ducking and limiting instead scale what is already in the buffer, and the level
 * meter only reads it. Delay lines and filters are created anew in each call, so nothing carries
 * over between calls and a buffer must hold the whole signal.
 */
#include "demo/Effects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "demo/Filters.h"

namespace Demo {
namespace {

// A delay line that feeds a low-passed copy of its output back into itself. The length must not be
// zero, because the index wraps by a modulo of the buffer size.
class Comb {
public:
    explicit Comb(size_t length) : buffer(length, 0.0f) {}
    // The slot is read before it is overwritten, which makes the delay exactly the buffer length.
    // With feedback 0.7 and damp 0, an impulse of 1 returns as 1, 0.7, 0.49 on successive passes;
    // a higher damp dulls each pass further.
    float Process(float in, float feedback, float damp) {
        const float out = buffer[index];
        filtered = out * (1 - damp) + filtered * damp;
        buffer[index] = in + filtered * feedback;
        index = (index + 1) % buffer.size();
        return out;
    }

private:
    std::vector<float> buffer;
    size_t index = 0;
    float filtered = 0;
};

class AllPass {
public:
    explicit AllPass(size_t length) : buffer(length, 0.0f) {}
    // Thickens the comb output with closely spaced repeats: an impulse of 1 leaves at once as -1,
    // then as 1, 0.5, 0.25, one buffer length apart.
    float Process(float in) {
        const float delayed = buffer[index];
        buffer[index] = in + delayed * 0.5f;
        index = (index + 1) % buffer.size();
        return delayed - in;
    }

private:
    std::vector<float> buffer;
    size_t index = 0;
};

void ReverbChannel(std::vector<float>& signal, int spread, float feedback, float damp) {
    // Delay lengths in samples, all different so that the repeats do not pile up on the same
    // instants. The spread is added to each one: 1116 becomes 1139 on the right side.
    constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    constexpr std::array<int, 4> kAllPasses = {556, 441, 341, 225};
    std::vector<Comb> combs;
    std::vector<AllPass> allPasses;
    combs.reserve(kCombs.size());
    allPasses.reserve(kAllPasses.size());
    for (int c : kCombs) combs.emplace_back(static_cast<size_t>(c + spread));
    for (int a : kAllPasses) allPasses.emplace_back(static_cast<size_t>(a + spread));
    // 20 ms pre-delay keeps the dry attack clear of the room.
    const size_t preDelay = kSampleRate / 50;
    // A separate copy is needed because the loop overwrites the signal while still reading samples
    // from one pre-delay earlier. The output keeps the original length, so a tail running past the
    // end is cut.
    std::vector<float> input(signal.size() + preDelay, 0.0f);
    std::copy(signal.begin(), signal.end(), input.begin() + static_cast<long>(preDelay));
    for (size_t i = 0; i < signal.size(); ++i) {
        const float in = input[i] * 0.015f;
        float out = 0;
        for (Comb& c : combs) out += c.Process(in, feedback, damp);
        for (AllPass& a : allPasses) out = a.Process(out);
        signal[i] = out;
    }
}

}  // namespace

void ApplyReverb(StereoBuffer& send, float roomSize, float damping) {
    // Feedback spans 0.7 to 0.98, for example 0.84 for a room size of 0.5. It has to stay below 1
    // or the combs would never die away.
    const float feedback = 0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f);
    const float damp = 0.4f * std::clamp(damping, 0.0f, 1.0f);
    ReverbChannel(send.left, 0, feedback, damp);
    ReverbChannel(send.right, 23, feedback, damp);
}

void ApplyEcho(StereoBuffer& send, double delaySeconds, float feedback) {
    // At least one sample, since the lines are indexed modulo this length.
    const size_t delay = std::max<size_t>(1, static_cast<size_t>(delaySeconds * kSampleRate));
    const size_t frames = send.Frames();
    std::vector<float> lineL(delay, 0.0f), lineR(delay, 0.0f);
    OnePole toneL, toneR;
    toneL.SetCutoff(3500, kSampleRate);
    toneR.SetCutoff(3500, kSampleRate);
    size_t index = 0;
    for (size_t i = 0; i < frames; ++i) {
        // The input enters the left line only. Leaving the filters aside, an impulse of 1 with
        // feedback 0.5 sounds left at 1 after one delay, right at 0.5 after two and left at 0.25
        // after three.
        const float inMono = (send.left[i] + send.right[i]) * 0.5f;
        const float outL = lineL[index];
        const float outR = lineR[index];
        // Left repeats feed the right line and back: the echo walks across the stereo field.
        lineL[index] = toneL.Low(inMono + outR * feedback);
        lineR[index] = toneR.Low(outL * feedback);
        index = (index + 1) % delay;
        send.left[i] = outL;
        send.right[i] = outR;
    }
}

void ApplyDucking(StereoBuffer& stem, const std::vector<double>& kickTimes, float depth) {
    if (depth <= 0 || kickTimes.empty()) return;
    const size_t frames = stem.Frames();
    // This cursor only moves forward, so kickTimes must be in ascending order, in seconds from the
    // start of the stem.
    size_t next = 0;
    // Far enough in the past that the recovery curve is practically zero and the gain is 1 until
    // the first kick.
    double lastKick = -10;
    constexpr double kAttack = 0.004, kRecovery = 0.11;  // s
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        while (next < kickTimes.size() && kickTimes[next] <= t) lastKick = kickTimes[next++];
        const double since = t - lastKick;
        double duck = 0;
        if (since < kAttack)
            duck = since / kAttack;
        else
            duck = std::exp(-(since - kAttack) / kRecovery);
        // With depth 0.5 the gain is 1 at the kick, 0.5 after 4 ms and about 0.82 after 114 ms.
        const float gain = 1.0f - depth * static_cast<float>(duck);
        stem.left[i] *= gain;
        stem.right[i] *= gain;
    }
}

float ActiveLevel(const StereoBuffer& stem) {
    constexpr size_t kWindow = 2048;
    std::vector<float> levels;
    // Only full windows count, so a stem shorter than 2048 frames yields 0, as silence does.
    for (size_t start = 0; start + kWindow <= stem.Frames(); start += kWindow) {
        double sum = 0;
        for (size_t i = start; i < start + kWindow; ++i)
            sum += stem.left[i] * stem.left[i] + stem.right[i] * stem.right[i];
        const float rms = static_cast<float>(std::sqrt(sum / (2.0 * kWindow)));
        if (rms > 1e-5f) levels.push_back(rms);
    }
    if (levels.empty()) return 0;
    // Near-silent windows are already gone, so rests do not pull the level down. With 8 levels
    // this picks index 6, the seventh quietest; the index stays below the size even for a single
    // level.
    const size_t upper = levels.size() * 3 / 4;
    std::nth_element(levels.begin(), levels.begin() + static_cast<long>(upper), levels.end());
    return levels[upper];
}

void MasterLimit(StereoBuffer& mix) {
    const size_t frames = mix.Frames();
    if (frames == 0) return;
    // Normalise on a high percentile of the peaks rather than the single loudest sample, then let a
    // soft knee take the few peaks above it.
    std::vector<float> peaks;
    constexpr size_t kBlock = 512;
    for (size_t start = 0; start < frames; start += kBlock) {
        float peak = 0;
        for (size_t i = start; i < std::min(frames, start + kBlock); ++i)
            peak = std::max({peak, std::abs(mix.left[i]), std::abs(mix.right[i])});
        peaks.push_back(peak);
    }
    // With 200 blocks this is index 196, which leaves the three loudest blocks to the knee.
    const size_t rank = peaks.size() * 98 / 100;
    std::nth_element(peaks.begin(), peaks.begin() + static_cast<long>(rank), peaks.end());
    const float reference = std::max(peaks[rank], 1e-6f);
    double sum = 0;
    for (size_t i = 0; i < frames; ++i) sum += mix.left[i] * mix.left[i] + mix.right[i] * mix.right[i];
    const float rms = static_cast<float>(std::sqrt(sum / (2.0 * static_cast<double>(frames))));
    // Dense mixes (lo-fi, saturated rock) would come out louder than the rest: cap the loudness too.
    constexpr float kTargetRms = 0.17f;  // about -15 dBFS
    // The smaller gain wins: a reference of 0.9 allows 0.8, but an RMS of 0.3 allows only about
    // 0.57. The floors avoid a division by zero on a silent mix.
    const float gain = std::min(0.72f / reference, kTargetRms / std::max(rms, 1e-6f));
    constexpr float kKnee = 0.7f;
    auto soft = [](float x) {
        const float a = std::abs(x);
        if (a <= kKnee) return x;
        // The curve joins the straight part with the same slope, so there is no kink at 0.7; an
        // input of 1 comes out at about 0.93.
        const float over = (a - kKnee) / (1 - kKnee);
        return std::copysign(kKnee + (1 - kKnee) * std::tanh(over), x);
    };
    float finalPeak = 0;
    for (size_t i = 0; i < frames; ++i) {
        mix.left[i] = soft(mix.left[i] * gain);
        mix.right[i] = soft(mix.right[i] * gain);
        finalPeak = std::max({finalPeak, std::abs(mix.left[i]), std::abs(mix.right[i])});
    }
    // The knee never reaches 1, but the encoder's ringing can; leave a little headroom.
    if (finalPeak > 0.94f) {
        // One factor for both channels and the whole song keeps the stereo balance and the
        // dynamics.
        const float trim = 0.94f / finalPeak;
        for (size_t i = 0; i < frames; ++i) {
            mix.left[i] *= trim;
            mix.right[i] *= trim;
        }
    }
}

}  // namespace Demo
