#include "platform/audio/Audio.h"

#include "platform/audio/AudioSystem.h"

namespace Engine {
namespace {

std::unique_ptr<AudioSystem> liveSystem;
const std::vector<float> noOutput;

}  // namespace

AudioSystem* AudioSystem::Current() { return liveSystem.get(); }

void Audio::Init(AudioMode mode) {
    Shutdown();
    if (mode != AudioMode::Off) liveSystem = std::make_unique<AudioSystem>(mode);
}

void Audio::Shutdown() { liveSystem.reset(); }

void Audio::Update() {
    if (liveSystem) liveSystem->Update();
}

void Audio::AdvanceVirtual(double seconds) {
    if (liveSystem) liveSystem->Advance(seconds);
}

AudioMode Audio::Mode() { return liveSystem ? liveSystem->Mode() : AudioMode::Off; }
int Audio::OutputRate() { return Mixer::kSampleRate; }
int Audio::OutputBufferFrames() { return liveSystem ? liveSystem->BufferFrames() : 0; }
double Audio::OutputLatency() { return static_cast<double>(OutputBufferFrames()) / Mixer::kSampleRate; }
double Audio::ClockRate() {
    const AudioDeviceClock* clock = liveSystem ? liveSystem->DeviceClock() : nullptr;
    return clock ? clock->RateRatio() : 1.0;
}

double Audio::ClockJitter() {
    const AudioDeviceClock* clock = liveSystem ? liveSystem->DeviceClock() : nullptr;
    return clock ? clock->LargestJitter() : 0.0;
}

int64_t Audio::VirtualFramesPlayed() { return liveSystem ? liveSystem->VirtualFramesPlayed() : 0; }

void Audio::SetVirtualCapture(bool capture) {
    if (liveSystem) liveSystem->SetCapture(capture);
}

const std::vector<float>& Audio::VirtualOutput() { return liveSystem ? liveSystem->Output() : noOutput; }

void Audio::ClearVirtualOutput() {
    if (liveSystem) liveSystem->Output().clear();
}

AudioStats Audio::Stats() { return liveSystem ? liveSystem->Stats() : AudioStats{}; }

}  // namespace Engine
