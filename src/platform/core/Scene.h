#pragma once
// Scenes are registered builder functions loaded by name (letter case ignored), replacing the
// loaded scenes or added beside them, at once or asynchronously with progress.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Event.h"

namespace Engine {

class GameObject;
class SceneOperation;
enum class LoadSceneMode;
namespace detail {
struct WorldState;
}

class Scene {
public:
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    bool IsPersistent() const { return persistent_; }
    void GetRootGameObjects(std::vector<GameObject*>& out) const;
    size_t objectCount() const { return objects_.size(); }
    // Every object of the scene, roots and children, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

private:
    friend class World;
    friend class GameObject;
    friend class SceneManager;
    friend struct detail::WorldState;
    std::string name_;
    bool loaded_ = false;
    bool persistent_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;  // every object of the scene, roots and children
};

enum class LoadSceneMode { Single, Additive };

// Completion record of a scene load or unload.
class SceneOperation final : public AsyncOperation {
public:
    bool IsDone() const override { return done; }
    float Progress() const override { return progress; }

    std::string sceneName;
    bool unload = false;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool allowSceneActivation = true;  // false holds the load at 0.9 until set
    bool done = false;
    bool failed = false;
    float progress = 0;
    std::function<void(SceneOperation&)> completed;  // called once, on the main thread
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);

    // Outside a frame the load happens at once; during a frame it happens at the start of the next.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene& scene);
    static Scene* GetSceneByName(std::string_view name);
    static int sceneCount();  // loaded scenes, the persistent one not counted
    static Scene* GetSceneAt(int index);

    static inline Event<Scene&, LoadSceneMode> sceneLoaded;
    static inline Event<Scene&> sceneUnloaded;
    static inline Event<Scene&> activeSceneChanged;

    static bool NamesEqual(std::string_view a, std::string_view b);

private:
    friend class World;
    static void UnloadScene(Scene& scene);
    static Scene* BuildScene(std::string_view name, LoadSceneMode mode);
};

}  // namespace Engine
