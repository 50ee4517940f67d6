#pragma once
// The overlay every change of scene goes through: it fades in over the scene being left, that
// scene is unloaded, the target is loaded behind it with a progress bar, and the target scene
// dismisses it with Hide once its content is ready. The overlay is its own scene, "LoadingScreen".
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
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
    static constexpr std::string_view kSplashScene = "SplashScreen";
    static constexpr float kFadeSeconds = 0.3f;
    // The bar follows the work that is done: loading the target scene fills its first part, the
    // scene's own preparation (ReportPreparation) the rest. It glides there at a bounded speed,
    // never back, and shows 100% only once the target dismisses it, filling up during the fade-out.
    static constexpr float kSceneShare = 0.25f;    // of the bar: loading the scene itself
    static constexpr float kBeforeDone = 0.99f;    // the most it shows before Hide
    static constexpr float kFillPerSecond = 2.0f;  // fastest glide (the whole bar in half a second)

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
    // While the overlay of a change of scene is up: queued popups wait meanwhile,
    // so none comes up under (or half behind) the overlay.
    static bool IsCovering() { return covering_; }

    // Dismisses the overlay; callback (may be empty) gets the completion of the overlay's unload.
    void Hide(std::function<void(Engine::SceneOperation&)> callback);
    // Makes toScene the active scene.
    void OnComplete(Engine::SceneOperation& operation);
    // The target scene's preparation after its load (audio, beat map, level, warm-up…), 0..1.
    void ReportPreparation(float fraction);
    // What the bar shows now, 0..1.
    float shownProgress() const { return shown_; }
    // Raised each frame the overlay is up with the value the bar shows (tools record it).
    static inline Engine::Event<float> progressShown;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline bool covering_ = false;
    Engine::Routine Progress();
    void RestartProgress();
    void Reach(float p);  // real progress so far; never lowers it
    void ShowProgress(float p);
    Engine::RoutineId progressRoutine_ = 0;
    float reached_ = 0, shown_ = 0;
    bool fadedIn_ = false;  // the overlay covers the screen: the target may load
    bool hiding_ = false;
    float fillAtHide_ = 0;  // the bar when Hide came: it fills from there during the fade
};

}  // namespace Tonvale
