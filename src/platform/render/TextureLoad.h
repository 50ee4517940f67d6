#pragma once
// An asynchronous PNG load: the file is read and decoded on a worker thread; the GL texture is
// made on the game thread at first use, as for every texture. Awaitable by routines.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/AsyncOperation.h"
#include "platform/render/Texture.h"

namespace Engine {

class TextureLoad final : public AsyncOperation {
public:
    explicit TextureLoad(std::string pathOrPackagedPath);
    ~TextureLoad() override;  // waits for the worker
    TextureLoad(const TextureLoad&) = delete;
    TextureLoad& operator=(const TextureLoad&) = delete;

    bool IsDone() const override { return done_.load(std::memory_order_acquire); }
    float Progress() const override { return IsDone() ? 1.0f : 0.0f; }
    // The texture once done; null while loading and after a failure (the failure is logged).
    std::shared_ptr<Engine::Texture> Texture() const { return IsDone() ? texture_ : nullptr; }

private:
    std::shared_ptr<Engine::Texture> texture_;  // written by the worker before done_ is set
    std::atomic<bool> done_{false};
    std::thread worker_;
};

}  // namespace Engine
