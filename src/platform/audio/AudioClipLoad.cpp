/*
 * Runs AudioClip::Load on a worker thread that starts with the object, after an optional check of
 * the whole file.
 */
#include "platform/audio/AudioClipLoad.h"

#include "platform/audio/SoundFile.h"
#include "platform/core/Log.h"

namespace Engine {

// worker_ is the last member declared, so the results and done_ exist before the thread can touch
// them.
AudioClipLoad::AudioClipLoad(std::string address, AudioClipLoadType type, bool checkWhole)
    : worker_([this, address = std::move(address), type, checkWhole] {
          std::string path;
          if (checkWhole && SoundFile::ResolvePath(address, path) &&
              !SoundFile::DecodesToItsLength(path, checkFailure_)) {
              Debug::LogError("Audio: " + path + " is damaged: " + checkFailure_);
          } else {
              // An empty text here means that no check failed, even when the load itself does.
              checkFailure_.clear();
              clip_ = AudioClip::Load(address, type);
          }
          // Pairs with the acquire in IsDone: a reader that sees true also sees both results.
          done_.store(true, std::memory_order_release);
      }) {}

// The worker writes into this object, so it must finish before the members go.
AudioClipLoad::~AudioClipLoad() { worker_.join(); }

}  // namespace Engine
