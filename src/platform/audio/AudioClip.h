#pragma once
// A piece of sound: decoded fully when short (effects), streamed from its file while it plays when
// long (music). Shared by the sources that play it; a voice keeps it alive until the mixer lets go.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClipLoad;

enum class AudioClipLoadType {
    Auto,              // decode clips up to kDecodeLimitSeconds, stream longer ones
    DecompressOnLoad,  // decode fully at load
    Streaming,         // decode while playing
};

class AudioClip {
    struct Key {};

public:
    static constexpr double kDecodeLimitSeconds = 10.0;

    // Opens a local file ("file://…" or a plain path). Returns null and logs the reason on failure.
    static std::shared_ptr<AudioClip> Load(std::string_view address, AudioClipLoadType type = AudioClipLoadType::Auto);
    // The same on a worker thread; poll the operation (or wait on it in a routine) and take Clip().
    // checkWhole: the file must first decode whole to the length it states (a stored copy that a
    // broken write may have cut short); one that does not fails the load.
    static std::unique_ptr<AudioClipLoad> LoadAsync(std::string address,
                                                    AudioClipLoadType type = AudioClipLoadType::Auto,
                                                    bool checkWhole = false);

    AudioClip(Key, std::string path, int64_t samples, int channels, int frequency, std::vector<float> data);

    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    double Length() const { return frequency_ > 0 ? static_cast<double>(samples_) / frequency_ : 0.0; }  // seconds
    int64_t Samples() const { return samples_; }  // frames at the clip's own rate
    int Channels() const { return channels_; }    // of the file; playback is always stereo
    int Frequency() const { return frequency_; }  // Hz of the file
    bool IsStreaming() const { return data_.empty(); }
    const float* Data() const { return data_.empty() ? nullptr : data_.data(); }  // stereo frames when decoded

private:
    std::string path_;
    std::string name_;
    int64_t samples_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
    std::vector<float> data_;
};

}  // namespace Engine
