#pragma once
// A bot player for the end of a run in unattended runs (--autoplay): it answers the continue offer
// (watch the ad, or no thanks once that button shows), closes a finished ad, and picks a way on
// from the results, in turn from a list that carries over from scene to scene. It acts only by
// tapping the popups' buttons, as a player's finger would.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace Tonvale {

class DeadPopup;
class PopupGameOver;

class EndRunAutopilot final : public Engine::Behaviour {
public:
    enum class ContinueAnswer { Watch, Decline };
    enum class ResultsAction { Home, Replay, NextSong };
    struct Options {
        ContinueAnswer continueAnswer = ContinueAnswer::Watch;
        // Used in turn; the last one repeats once the list is used up. Empty: stay on the results.
        std::vector<ResultsAction> resultsActions{ResultsAction::Home, ResultsAction::NextSong};
        float thinkSeconds = 1;    // real seconds before each press on the continue offer
        float resultsSeconds = 3;  // real seconds the results stay before the way on is picked
    };

    // "watch" or "decline"; nothing for anything else.
    static std::optional<ContinueAnswer> ParseContinueAnswer(std::string_view text);
    // Installed by the play scene's popups from now on; nullopt turns it off.
    static void Configure(std::optional<Options> options);
    static const std::optional<Options>& Configured() { return configured_; }
    static int resultsHandled() { return resultsHandled_; }

    Options options;
    Engine::Handle<DeadPopup> continuePopup;
    Engine::Handle<PopupGameOver> resultsPopup;

    void Update() override;

private:
    void AnswerContinue(DeadPopup& popup);
    void LeaveResults(PopupGameOver& popup);

    float waited_ = 0;
    bool resultsDone_ = false;
    static inline std::optional<Options> configured_;
    static inline int resultsHandled_ = 0;
};

}  // namespace Tonvale
