/*
 * Takes the game from one scene to another behind an overlay that lives in a scene of its own.
 * LoadScene notes both names in static fields, since the overlay does not exist yet, and Start
 * reads them once it does. When the overlay is opaque, Progress loads the target and raises
 * reached_, the work done, while Update moves shown_, the value on the bar, towards it. The target
 * then calls Hide, which fades the overlay out and unloads its scene, and OnDestroy lets waiting
 * popups through.
 */
#include "frontend/splash/LoadingScreen.h"

#include <algorithm>
#include <string>

#include "frontend/popups/PopupManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Tonvale {

void LoadingScreen::LoadScene(std::string_view from, std::string_view to) {
    fromScene = std::string(from);
    toScene = std::string(to);
    // Start reads this later: a Single load has already removed the old scene, so only the
    // additive case has one left to unload.
    sameScene = fromScene == toScene;
    // A replay throws the old scene away at once; otherwise the overlay goes over it.
    Engine::SceneManager::LoadSceneAsync(SceneName,
                                         sameScene ? Engine::LoadSceneMode::Single : Engine::LoadSceneMode::Additive);
}

LoadingScreen* LoadingScreen::Existing() { return Engine::World::FindObjectOfType<LoadingScreen>(); }

void LoadingScreen::Start() {
    if (!canvasGroup)
        canvasGroup = Engine::Handle<Engine::CanvasGroup>(gameObject().GetComponent<Engine::CanvasGroup>());
    covering_ = true;
    Engine::AdNetwork::LoadInterstitial();
    Engine::AdNetwork::DisplayBanner();
    Engine::Handle<LoadingScreen> self(this);
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        fadedIn_ = true;
    } else if (fromScene == kSplashScene && !sameScene) {
        // From the splash the overlay takes over at once: faded in over it, the two would show
        // their wordmarks, rings and "Loading..." together.
        Engine::Tween::Kill(*group);
        group->SetAlpha(1);
        Engine::SceneManager::UnloadSceneAsync(fromScene);
        fadedIn_ = true;
    } else {
        Engine::Tween::Kill(*group);
        group->SetAlpha(0);
        // The handle comes back empty if the overlay is destroyed during the fade. The restart is
        // needed because the first run of Progress ended at its fadedIn_ test without loading
        // anything.
        Engine::Tween::Fade(*group, 1.0f, kFadeSeconds).OnComplete([self] {
            LoadingScreen* screen = self.Get();
            if (!screen) return;
            if (!sameScene) Engine::SceneManager::UnloadSceneAsync(fromScene);
            screen->fadedIn_ = true;
            screen->RestartProgress();
        });
    }
    RestartProgress();
}

void LoadingScreen::RestartProgress() {
    if (progressRoutine_ != 0) StopRoutine(progressRoutine_);
    progressRoutine_ = StartRoutine(Progress());
}

void LoadingScreen::ShowProgress(float p) {
    p = std::clamp(p, 0.0f, 1.0f);
    if (Engine::Slider* bar = progressBar.Get()) {
        bar->minValue = 0;
        bar->maxValue = 1;
        bar->SetValueWithoutNotify(p);
    }
    // The integer part: "100%" only once the load is done.
    if (Engine::Text* label = progressLabel.Get()) label->SetText(std::to_string(static_cast<int>(p * 100)) + "%");
}

// The cap keeps the last hundredth for Hide: Reach(1) stores 0.99, and a later Reach(0.5) changes
// nothing.
void LoadingScreen::Reach(float p) { reached_ = std::max(reached_, std::min(p, kBeforeDone)); }

void LoadingScreen::ReportPreparation(float fraction) {
    // Half the preparation gives 0.25 + 0.75 * 0.5 = 0.625 of the bar.
    Reach(kSceneShare + (1 - kSceneShare) * std::clamp(fraction, 0.0f, 1.0f));
}

void LoadingScreen::Update() {
    const float dt = Engine::Time::unscaledDeltaTime();
    // A Hide at 0.7 leaves 0.3 to fill in 0.3 s, so the bar then moves at 1.0 per second instead
    // of following reached_.
    if (hiding_) {
        // Full exactly as the fade-out ends.
        shown_ = std::min(1.0f, shown_ + (1 - fillAtHide_) / kFadeSeconds * dt);
    } else {
        shown_ = std::min(reached_, shown_ + kFillPerSecond * dt);
    }
    ShowProgress(shown_);
    progressShown.Raise(shown_);
}

Engine::Routine LoadingScreen::Progress() {
    ShowProgress(shown_);
    Engine::Debug::LogVerbose(std::to_string(Engine::Time::time()));
    // The target loads as soon as the overlay covers the screen (the routine restarts then): no
    // fixed wait, so the bar never stands at 0 % while nothing is being done.
    if (!fadedIn_) co_return;
    Engine::Debug::LogVerbose(std::to_string(Engine::Time::time()));
    // Additive, since a Single load would take the overlay's own scene away with it.
    loadOperation = Engine::SceneManager::LoadSceneAsync(toScene, Engine::LoadSceneMode::Additive);
    Engine::Handle<LoadingScreen> self(this);
    loadOperation->completed = [self](Engine::SceneOperation& operation) {
        if (LoadingScreen* screen = self.Get()) screen->OnComplete(operation);
    };
    while (!loadOperation->IsDone()) {
        Reach(kSceneShare * std::clamp(loadOperation->Progress(), 0.0f, 1.0f));
        co_await Engine::NextFrame{};
    }
    Reach(kSceneShare);
}

void LoadingScreen::OnComplete(Engine::SceneOperation&) {
    if (Engine::Scene* scene = Engine::SceneManager::GetSceneByName(toScene))
        Engine::SceneManager::SetActiveScene(*scene);
}

void LoadingScreen::Hide(std::function<void(Engine::SceneOperation&)> callback) {
    if (Engine::Camera* camera = loadingCamera.Get()) camera->enabled = false;
    if (progressRoutine_ != 0) StopRoutine(progressRoutine_);
    progressRoutine_ = 0;
    // A second call must not take a new starting point, or the fill rate would change halfway
    // through the fade.
    if (!hiding_) {
        hiding_ = true;
        fillAtHide_ = shown_;
    }
    // Meant to run once, in whichever branch below ends the overlay: the callback is moved out of
    // it into the operation.
    auto unload = [callback = std::move(callback)]() mutable {
        auto operation = Engine::SceneManager::UnloadSceneAsync(SceneName);
        if (callback) operation->completed = std::move(callback);
        return operation;
    };
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        unloadOperation = unload();
        return;
    }
    // A fade-in may still be running; killed first, it cannot work against the fade-out.
    Engine::Tween::Kill(*group);
    group->SetAlpha(1);
    Engine::Handle<LoadingScreen> self(this);
    Engine::Tween::Fade(*group, 0.0f, kFadeSeconds).OnComplete([self, unload]() mutable {
        if (LoadingScreen* screen = self.Get()) {
            // Full as it goes, whatever the frames' timing left of the glide.
            screen->shown_ = 1;
            screen->ShowProgress(1);
            progressShown.Raise(1);
        }
        // The unload goes ahead even if the component is gone, so the caller's callback is still
        // attached. The handle is asked again afterwards instead of reusing the earlier pointer.
        auto operation = unload();
        if (LoadingScreen* screen = self.Get()) screen->unloadOperation = operation;
    });
}

void LoadingScreen::OnDestroy() {
    // Stop listening for the target scene's completion.
    if (loadOperation) loadOperation->completed = nullptr;
    // Cleared before ShowNext, because popups are held back while IsCovering is true.
    covering_ = false;
    if (PopupManager* popups = PopupManager::Existing()) popups->ShowNext();
}

}  // namespace Tonvale
