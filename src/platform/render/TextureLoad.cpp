/*
 * Loads a texture on a worker thread and publishes it through an atomic flag.
 */
#include "platform/render/TextureLoad.h"

namespace Engine {

TextureLoad::TextureLoad(std::string path)
    : worker_([this, path = std::move(path)] {
          texture_ = Engine::Texture::LoadPng(path);
          done_.store(true, std::memory_order_release);
      }) {}

// The worker writes to this object's members, so it must finish first.
TextureLoad::~TextureLoad() { worker_.join(); }

}  // namespace Engine
