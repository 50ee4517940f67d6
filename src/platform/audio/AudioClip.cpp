/*
 * Turns an address into a shared clip that either holds all its stereo samples or just describes a
 * file to stream. Load resolves the path, opens the file, picks the form from the type and length,
 * and logs and returns null on failure. Empty data_ is what marks a clip as streaming, so a
 * decoded clip must have at least one frame.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioClipLoad.h"
#include "platform/audio/SoundFile.h"
#include "platform/core/Log.h"

namespace Engine {

AudioClip::AudioClip(Key, std::string path, int64_t samples, int channels, int frequency, std::vector<float> data)
    : path_(std::move(path)), samples_(samples), channels_(channels), frequency_(frequency), data_(std::move(data)) {
    // The name is the last path part without its extension: "music/a.b.ogg" gives "a.b". A leading
    // dot does not count as an extension, so ".ogg" stays whole.
    const size_t slash = path_.find_last_of('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    const size_t dot = name_.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name_.resize(dot);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view address, AudioClipLoadType type) {
    std::string path;
    if (!SoundFile::ResolvePath(address, path)) {
        Debug::LogError("[Audio] Cannot load " + std::string(address) + ": only local file addresses are supported");
        return nullptr;
    }
    SoundFile file;
    std::string error;
    if (!file.Open(path, error)) {
        Debug::LogError("[Audio] Cannot load " + path + ": " + error);
        return nullptr;
    }
    const double seconds = static_cast<double>(file.Frames()) / file.Rate();
    // Auto compares strictly: a clip of exactly 10 seconds is still decoded.
    const bool stream = type == AudioClipLoadType::Streaming ||
                        (type == AudioClipLoadType::Auto && seconds > kDecodeLimitSeconds);
    std::vector<float> data;
    int64_t frames = file.Frames();
    if (!stream) {
        // Some decoders only estimate their length; the decoded count is the truth.
        data.resize(static_cast<size_t>(frames) * 2);
        int64_t got = 0;
        for (;;) {
            // A full buffer does not prove the file has ended, so it grows by one second and reads
            // on. At 48000 Hz, a stated 96000 frames become room for 144000; only a read that
            // yields nothing ends the loop.
            if (got == frames) {
                frames += file.Rate();
                data.resize(static_cast<size_t>(frames) * 2);
            }
            const int64_t n = file.ReadStereo(data.data() + got * 2, frames - got);
            if (n <= 0) break;
            got += n;
        }
        // Cuts off the spare room, so samples_ matches what was really decoded.
        frames = got;
        data.resize(static_cast<size_t>(frames) * 2);
        if (frames == 0) {
            Debug::LogError("[Audio] Cannot load " + path + ": no frames decoded");
            return nullptr;
        }
    } else if (frames <= 0) {
        Debug::LogError("[Audio] Cannot load " + path + ": unknown length, cannot stream");
        return nullptr;
    }
    return std::make_shared<AudioClip>(Key{}, path, frames, file.Channels(), file.Rate(), std::move(data));
}

std::unique_ptr<AudioClipLoad> AudioClip::LoadAsync(std::string address, AudioClipLoadType type, bool checkWhole) {
    return std::make_unique<AudioClipLoad>(std::move(address), type, checkWhole);
}

}  // namespace Engine
