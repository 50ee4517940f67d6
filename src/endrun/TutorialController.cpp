/*
 * Drives the guide from three events and scene loads: landings lead to the slide message, the
 * opening results pick and aim a hint, and a ready song list ends the tutorial. The object
 * outlives scene changes, so each load hides the hints and restarts the landing count. The
 * handlers hold handles because the events they subscribe to are static and may outlast this
 * object.
 */
#include "endrun/TutorialController.h"

#include "endrun/HintBubble.h"
#include "endrun/PopupGameOver.h"
#include "frontend/music/Menu_TabMusic.h"
#include "level/GenMap.h"
#include "level/LandingEvents.h"
#include "level/ScoreControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/Localization.h"
#include "player/PlayerStore.h"
#include "services/Logger.h"

namespace Tonvale {

void TutorialController::Awake() {
    if (PlayerStore::IsTutorialCompleted()) {
        Engine::GameObject::Destroy(gameObject());
        return;
    }
    Engine::GameObject::DontDestroyOnLoad(gameObject());
    Engine::Handle<TutorialController> self(this);
    sceneToken_ = Engine::SceneManager::sceneLoaded.Subscribe([self](Engine::Scene&, Engine::LoadSceneMode) {
        if (TutorialController* t = self.Get()) {
            t->ShowHint(-1);
            t->landings = 0;
        }
    });
}

bool TutorialController::IsTutorialRun() {
    return !PlayerStore::IsTutorialCompleted() && !PlayerStore::IS_1st_PLAYGAME();
}

void TutorialController::Start() {
    Engine::Handle<TutorialController> self(this);
    resultsToken_ = PopupGameOver::ResultsShown.Subscribe([self](int bestStars) {
        if (TutorialController* t = self.Get()) {
            // Three best stars give hint 0, anything less gives hint 1; the bubble is aimed before
            // ShowHint activates it.
            const int index = bestStars == 3 ? 0 : 1;
            t->PointAtResults(index);
            t->ShowHint(index);
        }
    });
    listToken_ = Menu_TabMusic::ListReady.Subscribe([self] {
        if (TutorialController* t = self.Get()) t->CloseTutorial();
    });
    landingToken_ = LandingEvents::Subscribe([self](bool) {
        if (TutorialController* t = self.Get()) t->OnLanded();
    });
}

// Only aims the bubble: when the hint, its bubble or the results are not found it returns, and the
// caller still shows the hint as it stands.
void TutorialController::PointAtResults(int index) {
    if (index < 0 || index >= static_cast<int>(hints.size())) return;
    Engine::GameObject* hint = hints[index].Get();
    HintBubble* bubble = hint ? hint->GetComponent<HintBubble>() : nullptr;
    PopupGameOver* results = Engine::World::FindObjectOfType<PopupGameOver>();
    if (!bubble || !results) return;
    Engine::Button* named = nullptr;
    if (index == 1) {
        // OfferReplay comes first so that the button is in its final place when the bubble is
        // placed against it.
        results->OfferReplay();
        named = results->replayButton.Get();
    } else {
        Engine::Button* next = results->nextSongButton.Get();
        // A next-song button that exists but is hidden cannot be pointed at, so home takes over.
        named = next && next->gameObject().activeInHierarchy() ? next : results->homeButton.Get();
    }
    bubble->target = named ? Engine::RectTransform::Of(named->gameObject()) : nullptr;
    bubble->Place();
}

// With 8 centred tiles and a lead of 3 the fifth landing passes the equality test; the first four
// and those from the sixth on return at once.
void TutorialController::OnLanded() {
    // Landings count from the tile after the first; the message shows once, as the centred tiles
    // run out, and later landings cost nothing.
    if (++landings != kCentredTiles - kSlideHintLead) return;
    const GenMap* map = Engine::World::FindObjectOfType<GenMap>();
    if (!map || map->tutorialTiles <= 0) return;
    if (ScoreControl* score = Engine::World::FindObjectOfType<ScoreControl>())
        score->ShowMessage(Localization::Text(kTextSlide));
}

void TutorialController::OnDestroy() {
    Engine::SceneManager::sceneLoaded.Unsubscribe(sceneToken_);
    PopupGameOver::ResultsShown.Unsubscribe(resultsToken_);
    Menu_TabMusic::ListReady.Unsubscribe(listToken_);
    LandingEvents::Unsubscribe(landingToken_);
    sceneToken_ = resultsToken_ = listToken_ = landingToken_ = 0;
}

// An index of -1 matches no hint, so it hides them all.
void TutorialController::ShowHint(int index) {
    shownHint = index;
    for (int j = 0; j < static_cast<int>(hints.size()); ++j)
        if (Engine::GameObject* hint = hints[j].Get()) hint->SetActive(j == index);
}

// Completion is stored before the object goes, so IsTutorialRun turns false and the next guide to
// wake destroys itself.
void TutorialController::CloseTutorial() {
    if (shownHint >= 0 && shownHint < static_cast<int>(hints.size()))
        if (Engine::GameObject* hint = hints[shownHint].Get()) hint->SetActive(false);
    shownHint = -1;
    Logger::LogError("Complete Tutorial");
    PlayerStore::SetTutorialCompleted(true);
    Engine::GameObject::Destroy(gameObject());
}

}  // namespace Tonvale
