#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

#include <algorithm>

#include "platform/audio/Mixer.h"

namespace Engine {
namespace {

constexpr int kRequestedFrames = 256;  // 5.3 ms at 48 kHz; SDL may grant more

}  // namespace

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open(Mixer& mixer, std::string& error) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    subsystemStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = Mixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = kRequestedFrames;
    want.callback = &SdlAudioDevice::Callback;
    mixer_ = &mixer;
    priorityAsked_ = false;
    clock_.Reset();
    clock_.nominalRate = Mixer::kSampleRate;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Rate, format and channels stay ours (SDL converts if the hardware differs); only the buffer may grow.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) {
        error = SDL_GetError();
        Close();
        return false;
    }
    bufferFrames_ = have.samples;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // returns once the callback has finished
    device_ = 0;
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
    bufferFrames_ = 0;
}

void SdlAudioDevice::Callback(void* userdata, Uint8* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(userdata);
#ifdef __linux__
    if (!device->priorityAsked_) {
        // SDL runs its desktop audio thread at ordinary priority, so on a busy machine it comes
        // late for its buffers. Real-time scheduling where the system grants it (else unchanged).
        device->priorityAsked_ = true;
        sched_param param{};
        param.sched_priority = std::min(sched_get_priority_min(SCHED_RR) + 10, sched_get_priority_max(SCHED_RR));
        pthread_setschedparam(pthread_self(), SCHED_RR, &param);
    }
#endif
    const int frames = length / static_cast<int>(sizeof(float) * Mixer::kChannels);
    device->clock_.OnBuffer(frames, AudioDeviceClock::Now());
    device->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace Engine
