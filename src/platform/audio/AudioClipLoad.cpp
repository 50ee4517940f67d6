#include "platform/audio/AudioClipLoad.h"

namespace Engine {

AudioClipLoad::AudioClipLoad(std::string address, AudioClipLoadType type)
    : worker_([this, address = std::move(address), type] {
          clip_ = AudioClip::Load(address, type);
          done_.store(true, std::memory_order_release);
      }) {}

AudioClipLoad::~AudioClipLoad() { worker_.join(); }

}  // namespace Engine
