#include "endrun/EndRunAutopilot.h"

#include <algorithm>

#include "endrun/DeadPopup.h"
#include "endrun/PopupGameOver.h"
#include "platform/ads/AdOverlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"

namespace Tonvale {

namespace {

// A tap on the button; false (nothing tapped) while it is hidden or not interactable.
bool Tap(Engine::Button* button) {
    if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return false;
    Engine::PointerEventData tap;
    tap.pressed = Engine::Handle<Engine::GameObject>(&button->gameObject());
    tap.hit = tap.pressed;
    tap.eligibleForClick = true;
    button->OnPointerClick(tap);
    return true;
}

}  // namespace

std::optional<EndRunAutopilot::ContinueAnswer> EndRunAutopilot::ParseContinueAnswer(std::string_view text) {
    if (text == "watch") return ContinueAnswer::Watch;
    if (text == "decline") return ContinueAnswer::Decline;
    return std::nullopt;
}

void EndRunAutopilot::Configure(std::optional<Options> o) {
    configured_ = std::move(o);
    resultsHandled_ = 0;
}

void EndRunAutopilot::Update() {
    // A watched ad is closed by its close button as soon as that shows.
    if (Engine::AdOverlay* ad = Engine::World::FindObjectOfType<Engine::AdOverlay>(); ad && ad->closable())
        if (Engine::GameObject* close = ad->closeButton().Get()) Tap(close->GetComponent<Engine::Button>());

    const float dt = Engine::Time::unscaledDeltaTime();
    if (DeadPopup* offer = continuePopup.Get(); offer && offer->isOpen) {
        waited_ += dt;
        if (waited_ >= options.thinkSeconds) AnswerContinue(*offer);
        return;
    }
    PopupGameOver* results = resultsPopup.Get();
    if (!results || !results->isOpen || resultsDone_) {
        waited_ = 0;
        return;
    }
    waited_ += dt;
    if (waited_ >= options.resultsSeconds) LeaveResults(*results);
}

void EndRunAutopilot::AnswerContinue(DeadPopup& popup) {
    waited_ = 0;
    if (options.continueAnswer == ContinueAnswer::Watch) {
        // With no ad ready this is only a click; it is pressed again a moment later.
        if (Tap(popup.continueButton.Get())) Engine::Debug::Log("[Autopilot] continue: watch");
        return;
    }
    Engine::GameObject* noThanks = popup.noThanksButton.Get();
    if (noThanks && Tap(noThanks->GetComponent<Engine::Button>()))
        Engine::Debug::Log("[Autopilot] continue: no thanks");
}

void EndRunAutopilot::LeaveResults(PopupGameOver& popup) {
    if (options.resultsActions.empty()) {
        resultsDone_ = true;
        return;
    }
    const size_t turn = std::min(static_cast<size_t>(resultsHandled_), options.resultsActions.size() - 1);
    ResultsAction action = options.resultsActions[turn];
    const Engine::Button* next = popup.nextSongButton.Get();
    if (action == ResultsAction::NextSong && (!next || !next->gameObject().activeInHierarchy()))
        action = ResultsAction::Replay;
    // One table row per way on: the button a finger presses and the log line.
    struct Way {
        ResultsAction action;
        Engine::Button* button;
        const char* line;
    };
    const Way ways[] = {
        {ResultsAction::Home, popup.homeButton.Get(), "[Autopilot] results: home"},
        {ResultsAction::Replay, popup.replayButton.Get(), "[Autopilot] results: replay"},
        {ResultsAction::NextSong, popup.nextSongButton.Get(), "[Autopilot] results: next song"},
    };
    for (const Way& way : ways) {
        // A button not pressable yet (the popup still showing itself) is tried again next frame.
        if (way.action != action || !Tap(way.button)) continue;
        Engine::Debug::Log(way.line);
        resultsDone_ = true;
        ++resultsHandled_;
    }
}

}  // namespace Tonvale
