#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <atomic>

namespace Engine {
namespace {

// Read by the mixing thread every block; atomics so neither side waits.
std::atomic<float> listenerVolume{1.0f};
std::atomic<bool> listenerPaused{false};

}  // namespace

void AudioListener::SetVolume(float volume) { listenerVolume.store(std::max(0.0f, volume), std::memory_order_relaxed); }
float AudioListener::Volume() { return listenerVolume.load(std::memory_order_relaxed); }
void AudioListener::SetPause(bool paused) { listenerPaused.store(paused, std::memory_order_relaxed); }
bool AudioListener::IsPaused() { return listenerPaused.load(std::memory_order_relaxed); }

}  // namespace Engine
