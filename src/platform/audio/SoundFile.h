#pragma once
// A decoder over libsndfile that always hands out interleaved stereo float frames, whatever the
// file holds (mono is doubled, extra channels are dropped), so the mixer has one layout to read.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

typedef struct sf_private_tag SNDFILE;

namespace Engine {

class SoundFile {
public:
    SoundFile() = default;
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    // Opens a local file for reading; on failure returns false and fills error with the decoder's text.
    bool Open(const std::string& path, std::string& error);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

    int64_t Frames() const { return frames_; }
    int Channels() const { return channels_; }
    int Rate() const { return rate_; }

    // Reads up to frameCount frames into out (2 floats per frame); returns the frames read (0 at the end).
    int64_t ReadStereo(float* out, int64_t frameCount);
    bool Seek(int64_t frame);
    // The file's title and artist tags (Vorbis comments, RIFF INFO, ID3 where the decoder reads
    // them); "" when the file carries none.
    std::string Title() const;
    std::string Artist() const;

    // Whether the file at path decodes to the length it states: a header that promises more than
    // the file holds, a length it cannot state (a cut Ogg stream) or a last stretch that cannot be
    // decoded where the length puts it all fail, with the reason in error. Reads the file's end:
    // for a worker thread.
    static bool DecodesToItsLength(const std::string& path, std::string& error);

    // "file:///a/b.ogg" and "/a/b.ogg" both give "/a/b.ogg"; other schemes are refused.
    static bool ResolvePath(std::string_view address, std::string& path);

private:
    SNDFILE* file_ = nullptr;
    int64_t frames_ = 0;
    int channels_ = 0;
    int rate_ = 0;
    std::vector<float> scratch_;  // file-layout frames before they are folded to stereo
};

}  // namespace Engine
