#pragma once
// The overlay every change of scene goes through: it fades in over the scene being left, that
// scene is unloaded, the target is loaded behind it with a progress bar, and the target scene
// dismisses it with Hide once its content is ready. The overlay is its own scene, "LoadingScreen".
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"

namespace Engine {
class Camera;
class CanvasGroup;
class SceneOperation;
class Slider;
class Text;
}  // namespace Engine

namespace Tonvale {

class LoadingScreen final : public Engine::Singleton<LoadingScreen> {
public:
    static constexpr std::string_view SceneName = "LoadingScreen";
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kHoldSeconds = 3.0f;  // scaled seconds before the target starts loading

    Engine::Handle<Engine::Camera> loadingCamera;     // none: the overlay canvas needs no camera
    Engine::Handle<Engine::CanvasGroup> canvasGroup;  // the object's own when left empty
    Engine::Handle<Engine::Text> progressLabel;       // "<whole percent>%"
    Engine::Handle<Engine::Slider> progressBar;       // 0..1
    std::shared_ptr<Engine::SceneOperation> loadOperation;
    std::shared_ptr<Engine::SceneOperation> unloadOperation;

    static inline std::string fromScene;
    static inline std::string toScene;
    static inline bool sameScene = false;

    // Starts a change of scene.
    static void LoadScene(std::string_view from, std::string_view to);
    // The overlay in the loaded scenes, if any (no error when there is none).
    static LoadingScreen* Existing();

    // Dismisses the overlay; callback (may be empty) gets the completion of the overlay's unload.
    void Hide(std::function<void(Engine::SceneOperation&)> callback);
    // Makes toScene the active scene.
    void OnComplete(Engine::SceneOperation& operation);

    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine Progress();
    void RestartProgress();
    void ShowProgress(float p);
    Engine::RoutineId progressRoutine_ = 0;
};

}  // namespace Tonvale
