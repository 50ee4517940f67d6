/*
 * Builds and unloads named scenes, using the builders, scene list, active scene and pending
 * operations kept in the shared State. LoadScene builds at once between frames; during a step it
 * queues an operation, as the async calls do, and World::ProcessSceneOperations works through that
 * queue. Loads end in BuildScene, which in Single mode first sends every listed scene through
 * UnloadScene. Names are matched without regard to case.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <cctype>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/WorldState.h"

namespace Engine {

using detail::State;

// "Menu" equals "MENU". Sizes are compared first so std::equal can't read past b, and the casts
// are there because tolower is undefined for negative char values.
bool SceneManager::NamesEqual(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

void SceneManager::Register(std::string name, Builder builder) {
    auto& builders = State().builders;
    for (auto& [n, b] : builders)
        if (NamesEqual(n, name)) {
            // The entry keeps its first spelling, which is also the name a built scene gets.
            b = std::move(builder);
            return;
        }
    builders.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(std::string_view name) {
    for (auto& [n, b] : State().builders)
        if (NamesEqual(n, name)) return true;
    return false;
}

namespace {

const std::pair<std::string, SceneManager::Builder>* FindBuilder(std::string_view name) {
    for (auto& entry : State().builders)
        if (SceneManager::NamesEqual(entry.first, name)) return &entry;
    return nullptr;
}

}  // namespace

void SceneManager::UnloadScene(Scene& scene) {
    auto& s = State();
    // The roots are gathered before any is destroyed, so the walk doesn't depend on a set that
    // shrinks under it.
    std::vector<GameObject*> roots;
    scene.GetRootGameObjects(roots);
    for (GameObject* root : roots) World::DestroyObjectNow(*root);
    // Cleared before the event, so a listener can't make this scene active again through
    // SetActiveScene. During the event the scene is still listed and may still be the active one.
    scene.loaded_ = false;
    SceneManager::sceneUnloaded.Raise(scene);
    bool wasActive = s.active == &scene;
    auto it = std::find_if(s.scenes.begin(), s.scenes.end(), [&](const auto& p) { return p.get() == &scene; });
    std::unique_ptr<Scene> keep;  // keep the scene alive until the active one is chosen again
    if (it != s.scenes.end()) {
        keep = std::move(*it);
        s.scenes.erase(it);
    }
    if (wasActive) {
        // The oldest remaining scene takes over: with A, B, C loaded and A active, unloading A
        // activates B.
        s.active = s.scenes.empty() ? nullptr : s.scenes.front().get();
        if (s.active) SceneManager::activeSceneChanged.Raise(*s.active);
    }
}

// Builds a scene. Returns nullptr (and logs) when no builder has the name.
Scene* SceneManager::BuildScene(std::string_view name, LoadSceneMode mode) {
    auto& s = State();
    const auto* builder = FindBuilder(name);
    // Checked before anything is unloaded, so an unknown name leaves the current scenes as they
    // were.
    if (!builder) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded because it has not been registered with SceneManager::Register");
        return nullptr;
    }
    // Going from the back means an active scene at the front stays active until it goes itself,
    // with no scene in between taking its place.
    if (mode == LoadSceneMode::Single) {
        while (!s.scenes.empty()) UnloadScene(*s.scenes.back());
    }
    auto scene = std::make_unique<Scene>();
    scene->name_ = builder->first;
    // The list owns the scene through a unique_ptr, so this pointer stays good when the list's
    // storage moves.
    Scene* raw = scene.get();
    s.scenes.push_back(std::move(scene));
    Scene* previousActive = s.active;
    // Objects a builder creates go into the scene being built.
    s.active = raw;
    World::BeginConstruction();
    builder->second(*raw);
    raw->loaded_ = true;
    // Put back before EndConstruction, so code run from there sees the earlier active scene. If
    // none was active, the new scene stays active even in Additive mode, and the level time and
    // activeSceneChanged below follow.
    if (mode == LoadSceneMode::Additive && previousActive) s.active = previousActive;
    World::EndConstruction();
    if (s.active == raw) {
        Time::MarkLevelLoaded();
        SceneManager::activeSceneChanged.Raise(*raw);
    }
    SceneManager::sceneLoaded.Raise(*raw, mode);
    return raw;
}

void World::ProcessSceneOperations() {
    auto& s = State();
    // Operations started while these run wait for the next frame.
    size_t count = s.operations.size();
    for (size_t i = 0; i < count; ++i) {
        // The pointer is copied because a builder or callback may queue another operation and move
        // the list's storage. Nothing is erased until the loop ends, so the indexes hold.
        std::shared_ptr<SceneOperation> op = s.operations[i];
        if (op->done) continue;
        if (op->unload) {
            Scene* scene = SceneManager::GetSceneByName(op->sceneName);
            if (scene) SceneManager::UnloadScene(*scene);
            // Unloading a scene that isn't loaded still completes, marked as failed.
            op->failed = scene == nullptr;
            op->progress = 1;
            op->done = true;
        } else if (op->progress < 0.9f) {
            // First frame: the scene's content is "read"; activation follows.
            op->progress = 0.9f;
            // An unknown name ends the operation in this first pass, without waiting for
            // allowSceneActivation.
            if (!FindBuilder(op->sceneName)) {
                SceneManager::BuildScene(op->sceneName, op->mode);  // logs the error
                op->failed = true;
                op->done = true;
            }
        } else if (op->allowSceneActivation) {
            // Reached at the earliest one pass after progress became 0.9 in an async load. Until
            // allowSceneActivation is set, the operation stays queued at 0.9.
            SceneManager::BuildScene(op->sceneName, op->mode);
            op->progress = 1;
            op->done = true;
        }
        // The callback sees the final progress, done and failed values, and runs while the
        // operation is still in the list.
        if (op->done && op->completed) op->completed(*op);
    }
    std::erase_if(s.operations, [](const auto& op) { return op->done; });
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    // Building in Single mode during a step would destroy objects whose updates may still be
    // running.
    if (World::IsStepping()) {
        auto op = LoadSceneAsync(name, mode);
        op->progress = 0.9f;  // a plain load activates at the start of the next frame
        return;
    }
    BuildScene(name, mode);
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<SceneOperation>();
    op->sceneName = std::string(name);
    op->mode = mode;
    State().operations.push_back(op);
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    auto op = std::make_shared<SceneOperation>();
    op->sceneName = std::string(name);
    op->unload = true;
    State().operations.push_back(op);
    return op;
}

Scene* SceneManager::GetActiveScene() { return State().active; }

bool SceneManager::SetActiveScene(Scene& scene) {
    auto& s = State();
    // A scene still being built isn't loaded yet, so its builder can't activate it through this
    // call.
    if (!scene.loaded_ || scene.persistent_) return false;
    // Choosing the scene that is already active succeeds without raising the event.
    if (s.active != &scene) {
        s.active = &scene;
        activeSceneChanged.Raise(scene);
    }
    return true;
}

// Searches loaded scenes, not builders; of several with the same name, the one loaded first is
// returned.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& scene : State().scenes)
        if (NamesEqual(scene->name_, name)) return scene.get();
    return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(State().scenes.size()); }

Scene* SceneManager::GetSceneAt(int index) {
    auto& scenes = State().scenes;
    return index >= 0 && index < static_cast<int>(scenes.size()) ? scenes[index].get() : nullptr;
}

}  // namespace Engine
