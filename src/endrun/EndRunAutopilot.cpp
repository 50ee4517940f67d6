#include "endrun/EndRunAutopilot.h"

#include "endrun/DeadPopup.h"
#include "endrun/PopupGameOver.h"
#include "platform/ads/AdOverlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace Tonvale {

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
    // A watched ad is closed as soon as it lets itself be closed.
    if (Engine::AdOverlay* ad = Engine::World::FindObjectOfType<Engine::AdOverlay>(); ad && ad->closable()) ad->Close();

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
        Engine::Debug::Log("[Autopilot] continue: watch");
        popup.OnClickBtnContinue();
        return;
    }
    Engine::GameObject* noThanks = popup.noThanksButton.Get();
    if (noThanks && noThanks->activeInHierarchy()) {
        Engine::Debug::Log("[Autopilot] continue: no thanks");
        popup.OnClickBtnNoThank();
    }
}

void EndRunAutopilot::LeaveResults(PopupGameOver& popup) {
    resultsDone_ = true;
    if (options.resultsActions.empty()) return;
    const size_t turn = static_cast<size_t>(resultsHandled_++) % options.resultsActions.size();
    ResultsAction action = options.resultsActions[turn];
    const Engine::Button* next = popup.nextSongButton.Get();
    if (action == ResultsAction::NextSong && (!next || !next->gameObject().activeInHierarchy()))
        action = ResultsAction::Replay;
    switch (action) {
        case ResultsAction::Home:
            Engine::Debug::Log("[Autopilot] results: home");
            popup.OnClickHome();
            break;
        case ResultsAction::Replay:
            Engine::Debug::Log("[Autopilot] results: replay");
            popup.OnClickReplay();
            break;
        case ResultsAction::NextSong:
            Engine::Debug::Log("[Autopilot] results: next song");
            popup.OnClickNextSong();
            break;
    }
}

}  // namespace Tonvale
