/*
 * Reads a sound file through one reused stereo buffer and averages each frame, or each pair of
 * frames at high rates, into one mono sample.
 */
#include "analysis/MonoAudio.h"

#include "platform/audio/SoundFile.h"

namespace Analysis {

bool DecodeMono(const std::string& path, MonoAudio& out, std::string& error, const Progress& progress) {
    Engine::SoundFile file;
    if (!file.Open(path, error)) return false;
    // 44100 Hz gives step 2 and an output rate of 22050; 22050 Hz gives step 1 and keeps its rate.
    const int step = file.Rate() >= 32000 ? 2 : 1;
    out.rate = file.Rate() / step;
    out.samples.clear();
    out.samples.reserve(static_cast<size_t>(file.Frames() / step + 1));
    constexpr int64_t kChunk = 1 << 16;  // frames; an even count keeps the pairs whole
    std::vector<float> stereo(static_cast<size_t>(kChunk) * 2);
    int64_t done = 0;
    double reported = 0;
    while (true) {
        const int64_t got = file.ReadStereo(stereo.data(), kChunk);
        if (got <= 0) break;
        // A last frame without a partner is dropped: 5 frames at step 2 give two samples.
        for (int64_t i = 0; i + step <= got; i += step) {
            float sum = 0;
            for (int k = 0; k < step; ++k) sum += stereo[(i + k) * 2] + stereo[(i + k) * 2 + 1];
            out.samples.push_back(sum / static_cast<float>(2 * step));
        }
        done += got;
        if (progress && file.Frames() > 0) {
            const double fraction = static_cast<double>(done) / static_cast<double>(file.Frames());
            // At least a quarter of the file passes between calls, except before the one made on
            // reaching the frame count.
            if (fraction - reported >= 0.25 || (done >= file.Frames() && reported < 1.0)) {
                reported = fraction;
                progress(fraction);
            }
        }
    }
    // A lone frame at step 2 also ends here, having no pair to average.
    if (out.samples.empty()) {
        error = "the file holds no audio frames";
        return false;
    }
    return true;
}

}  // namespace Analysis
