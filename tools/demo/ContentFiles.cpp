/*
 * Encodes PCM to OGG/Vorbis and tests whether output from an earlier run can be used again. Audio
 * goes to a temporary sibling of the target, which is renamed only after every frame was written
 * and the encoder closed without error. Text takes another route, through
 * Engine::Files::WriteText.
 */
#include "demo/ContentFiles.h"

#include <sndfile.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace Demo {
namespace {

namespace fs = std::filesystem;

// Unique per process and write, so parallel workers never share a temporary file.
fs::path TempPathFor(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    const auto thread = std::hash<std::thread::id>{}(std::this_thread::get_id());
    return path.string() + ".part" + std::to_string(thread % 100000) + "_" + std::to_string(counter++);
}

// Takes ownership of temp: after a failed rename it is deleted, so the caller has nothing left to
// tidy up.
bool MoveIntoPlace(const fs::path& temp, const fs::path& path) {
    std::error_code error;
    fs::rename(temp, path, error);
    if (error) {
        // Logged before the remove below, which reuses the same error code and would overwrite the
        // reason.
        Engine::Debug::LogError("demo: cannot move " + temp.string() + " to " + path.string() + ": " + error.message());
        fs::remove(temp, error);
        return false;
    }
    return true;
}

}  // namespace

bool WriteOggVorbis(const fs::path& path, const std::vector<float>& interleaved, int sampleRate, int channels,
                    double quality) {
    const fs::path temp = TempPathFor(path);
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(temp.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        Engine::Debug::LogError("demo: cannot write " + temp.string() + ": " + sf_strerror(nullptr));
        return false;
    }
    double vbr = quality;
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &vbr, sizeof(vbr));
    // A frame is one sample per channel, so channels must not be zero. Samples at the end that
    // don't fill a frame are dropped.
    const sf_count_t frames = static_cast<sf_count_t>(interleaved.size() / static_cast<size_t>(channels));
    constexpr sf_count_t kChunk = 8192;
    sf_count_t written = 0;
    // 20000 frames go out as 8192, 8192 and 3616. The offset is in samples, hence written *
    // channels.
    while (written < frames) {
        const sf_count_t n = std::min(kChunk, frames - written);
        const sf_count_t done = sf_writef_float(file, interleaved.data() + written * channels, n);
        if (done != n) break;
        written += n;
    }
    // Closing flushes the encoder's last data, so its result counts too. It also runs after a
    // short write, releasing the handle before the file is removed.
    const bool closed = sf_close(file) == 0;
    if (written != frames || !closed) {
        Engine::Debug::LogError("demo: encoding failed for " + path.string());
        std::error_code error;
        fs::remove(temp, error);
        return false;
    }
    return MoveIntoPlace(temp, path);
}

bool WriteTextFile(const fs::path& path, const std::string& text) { return Engine::Files::WriteText(path, text); }

bool IsCompleteOgg(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error) || fs::file_size(path, error) == 0) return false;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    // The open parses the headers, so a file that isn't audio is rejected here although it has a
    // size.
    if (file == nullptr) return false;
    sf_close(file);
    return info.frames > 0;
}

bool IsCompleteText(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error) && fs::file_size(path, error) > 0;
}

}  // namespace Demo
