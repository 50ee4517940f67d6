/*
 * Static front for the one AudioSystem held in liveSystem, which is null before Init, after
 * Shutdown and in Off mode. Calls that need a system then do nothing or answer with a neutral
 * value, so callers need no check of their own. Init replaces the system as a whole, and sources
 * reach the live one through AudioSystem::Current.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/AudioSystem.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {
namespace {

std::unique_ptr<AudioSystem> liveSystem;
// VirtualOutput returns a reference, so it needs a lasting empty vector to refer to when no system
// runs.
const std::vector<float> noOutput;
double reportedLatency = 0;  // seconds

}  // namespace

AudioSystem* AudioSystem::Current() { return liveSystem.get(); }

void Audio::Init(AudioMode mode) {
    // The old system must be gone before the new one is built; assigning over it would keep both
    // alive during construction.
    Shutdown();
    reportedLatency = 0;
    if (mode != AudioMode::Off) liveSystem = std::make_unique<AudioSystem>(mode);
}

void Audio::Shutdown() { liveSystem.reset(); }

void Audio::Update() {
    if (!liveSystem) return;
    liveSystem->Update();
#ifdef __EMSCRIPTEN__
    // The page's audio context adds its own output path past SDL's buffer; it knows its latency
    // once it runs (after the first gesture), so it is read again each frame.
    if (liveSystem->Mode() == AudioMode::Device) {
        // clang-format off
        reportedLatency = EM_ASM_DOUBLE({
            const context = Module.SDL2 && Module.SDL2.audioContext;
            if (!context || context.state !== 'running') return 0;
            return (context.outputLatency || 0) + (context.baseLatency || 0);
        });
        // clang-format on
    }
#endif
}

void Audio::AdvanceVirtual(double seconds) {
    if (liveSystem) liveSystem->Advance(seconds);
}

AudioMode Audio::Mode() { return liveSystem ? liveSystem->Mode() : AudioMode::Off; }
int Audio::OutputRate() { return Mixer::kSampleRate; }
int Audio::OutputBufferFrames() { return liveSystem ? liveSystem->BufferFrames() : 0; }
double Audio::OutputLatency() {
    if (!liveSystem) return 0;
    // One buffer as time plus the reported part: 480 frames at 48000 Hz give 0.01 s, and a
    // reported 0.02 s makes 0.03 s.
    return static_cast<double>(OutputBufferFrames()) / Mixer::kSampleRate + reportedLatency;
}

// Negative values and NaN both fail the comparison and become 0.
void Audio::SetReportedOutputLatency(double seconds) { reportedLatency = seconds > 0 ? seconds : 0; }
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

// The vector belongs to the live system, so the reference must not be kept across Init or
// Shutdown.
const std::vector<float>& Audio::VirtualOutput() { return liveSystem ? liveSystem->Output() : noOutput; }

void Audio::ClearVirtualOutput() {
    if (liveSystem) liveSystem->Output().clear();
}

AudioStats Audio::Stats() { return liveSystem ? liveSystem->Stats() : AudioStats{}; }

}  // namespace Engine
