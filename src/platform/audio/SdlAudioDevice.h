#pragma once
// The SDL audio device, driven by SDL's audio thread, which calls straight into the mixer.
#include <string>

#include <SDL_audio.h>

#include "platform/audio/AudioDeviceClock.h"

namespace Engine {

class Mixer;

class SdlAudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens and starts the default output device at 48 kHz float stereo with a small buffer.
    bool Open(Mixer& mixer, std::string& error);
    void Close();
    int BufferFrames() const { return bufferFrames_; }
    // The device's play clock, smoothed over its callbacks.
    const AudioDeviceClock& Clock() const { return clock_; }

private:
    static void Callback(void* userdata, Uint8* stream, int length);

    Mixer* mixer_ = nullptr;
    bool priorityAsked_ = false;  // device thread only, once the device runs
    AudioDeviceClock clock_;
    SDL_AudioDeviceID device_ = 0;
    bool subsystemStarted_ = false;
    int bufferFrames_ = 0;
};

}  // namespace Engine
