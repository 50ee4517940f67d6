/*
 * Wraps a libsndfile handle as a reader of stereo float frames. Open fills in the length, channel
 * count and rate that the later calls depend on: ReadStereo picks its path by the channel count,
 * and Seek clamps to the length. DecodesToItsLength runs the same Open, Seek and ReadStereo on a
 * file object of its own, so it disturbs no reader already playing. With no file open, reads give
 * 0 frames, seeks fail and tags are empty.
 */
#include "platform/audio/SoundFile.h"

#include <sndfile.h>

#include <algorithm>

namespace Engine {

SoundFile::~SoundFile() { Close(); }

bool SoundFile::Open(const std::string& path, std::string& error) {
    // An object can be reopened; the old handle is closed first so it does not leak.
    Close();
    SF_INFO info{};
    file_ = sf_open(path.c_str(), SFM_READ, &info);
    if (!file_) {
        // A failed open leaves no handle to ask, so the library's global error text is read with a
        // null handle.
        error = sf_strerror(nullptr);
        return false;
    }
    // ReadStereo strides by the channel count, so a count below one must not get past here.
    if (info.channels < 1 || info.samplerate < 1) {
        error = "no audio channels";
        Close();
        return false;
    }
    frames_ = info.frames;
    channels_ = info.channels;
    rate_ = info.samplerate;
    return true;
}

bool SoundFile::DecodesToItsLength(const std::string& path, std::string& error) {
    SoundFile file;
    if (!file.Open(path, error)) return false;
    // The decoder notes a chunk that states more bytes than the file has left ("data : 529200
    // (should be 176370)") and then reads only what is there.
    std::string log(4096, '\0');
    sf_command(file.file_, SFC_GET_LOG_INFO, log.data(), static_cast<int>(log.size()));
    // The search starts at the line break so that "data" matches only at the start of a log line,
    // and each hit is judged on its own line alone.
    for (size_t at = log.find("\ndata"); at != std::string::npos; at = log.find("\ndata", at + 1)) {
        const size_t end = log.find('\n', at + 1);
        if (log.substr(at, end - at).find("should be") != std::string::npos) {
            error = "the file is shorter than its header says";
            return false;
        }
    }
    // SF_COUNT_MAX is libsndfile's mark for an unknown length; letting it through would make the
    // tail position below meaningless.
    if (file.frames_ <= 0 || file.frames_ == SF_COUNT_MAX) {
        error = "the file does not state its length";
        return false;
    }
    // The last frames it states, read where it says they are: a cut file has no such end. (The
    // whole file is not decoded: that would hold a long song's level for seconds.)
    constexpr int64_t kTail = 4096;
    // With 10000 frames stated, reading starts at 5904 and must yield 4096; with 1000 it starts at
    // 0 and must yield 1000.
    const int64_t from = std::max<int64_t>(0, file.frames_ - kTail);
    std::vector<float> block(static_cast<size_t>(kTail) * 2);
    int64_t decoded = 0;
    // The block is overwritten on each pass since only the count matters. A failed seek leaves the
    // count at 0, which cannot match because at least one frame is expected.
    if (file.Seek(from))
        for (int64_t n; (n = file.ReadStereo(block.data(), kTail)) > 0;) decoded += n;
    if (decoded != file.frames_ - from) {
        error = "its last frames cannot be decoded (" + std::to_string(from + decoded) + " of the " +
                std::to_string(file.frames_) + " frames it states)";
        return false;
    }
    return true;
}

void SoundFile::Close() {
    if (file_) sf_close(file_);
    file_ = nullptr;
}

int64_t SoundFile::ReadStereo(float* out, int64_t frameCount) {
    if (!file_ || frameCount <= 0) return 0;
    if (channels_ == 2) return sf_readf_float(file_, out, frameCount);
    // The scratch buffer holds whole frames in the file's own layout; it is a member so its
    // storage is reused between reads.
    scratch_.resize(static_cast<size_t>(frameCount) * static_cast<size_t>(channels_));
    const int64_t got = sf_readf_float(file_, scratch_.data(), frameCount);
    for (int64_t i = 0; i < got; ++i) {
        // Steps by the file's channel count: in a six-channel file, frame 2 starts at sample 12,
        // and samples 12 and 13 become left and right.
        const float* in = scratch_.data() + i * channels_;
        out[i * 2] = in[0];
        out[i * 2 + 1] = channels_ == 1 ? in[0] : in[1];
    }
    return got;
}

bool SoundFile::Seek(int64_t frame) {
    if (!file_) return false;
    // Seeking to exactly the length is allowed and makes the next read return 0.
    return sf_seek(file_, std::clamp<int64_t>(frame, 0, frames_), SEEK_SET) >= 0;
}

std::string SoundFile::Title() const {
    const char* text = file_ ? sf_get_string(file_, SF_STR_TITLE) : nullptr;
    return text ? std::string(text) : std::string();
}

std::string SoundFile::Artist() const {
    const char* text = file_ ? sf_get_string(file_, SF_STR_ARTIST) : nullptr;
    return text ? std::string(text) : std::string();
}

bool SoundFile::ResolvePath(std::string_view address, std::string& path) {
    constexpr std::string_view kFileScheme = "file://";
    if (address.substr(0, kFileScheme.size()) == kFileScheme) {
        path = std::string(address.substr(kFileScheme.size()));
        return !path.empty();
    }
    // Reached only without a file scheme, so another scheme is refused with path left untouched,
    // while a plain or relative path passes as it stands.
    if (address.find("://") != std::string_view::npos) return false;
    path = std::string(address);
    return !path.empty();
}

}  // namespace Engine
