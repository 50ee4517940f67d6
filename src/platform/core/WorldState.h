#pragma once
// Internal state shared by the world's source files. Not for use outside platform/core.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace Engine::detail {

struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
    bool removed;
};

struct WorldState {
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded scenes in load order
    std::unique_ptr<Scene> persistent;           // "DontDestroyOnLoad"
    Scene* active = nullptr;
    std::vector<std::pair<std::string, SceneManager::Builder>> builders;
    std::vector<std::shared_ptr<SceneOperation>> operations;
    std::vector<Handle<GameObject>> pendingDestroy;
    std::vector<Handle<Component>> pendingComponentDestroy;
    std::vector<Handle<Behaviour>> startQueue;
    std::vector<Handle<Behaviour>> startBatch;
    std::vector<Handle<Behaviour>> constructionQueue;
    std::vector<std::unique_ptr<Hook>> hooks;  // on the heap: a running hook may add hooks
    int hookWalks = 0;
    int nextHookId = 1;
    int constructionDepth = 0;
    bool stepping = false;

    WorldState() {
        persistent = std::make_unique<Scene>();
        persistent->name_ = "DontDestroyOnLoad";
        persistent->loaded_ = true;
        persistent->persistent_ = true;
        pendingDestroy.reserve(256);
        pendingComponentDestroy.reserve(64);
        startQueue.reserve(1024);
        startBatch.reserve(1024);
        constructionQueue.reserve(1024);
    }
};

WorldState& State();

}  // namespace Engine::detail
