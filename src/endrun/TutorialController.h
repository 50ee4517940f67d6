#pragma once
// The first-run guide: hint objects that travel with the player from scene to scene until the
// tutorial is completed. The results show a hint (one for three stars, one for fewer) pointing at
// the button it names; arriving at
// a filled song list completes the tutorial for good. In its play scenes the first tiles lie on the
// centre line, and as they run out the play scene's message says to slide.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class GameObject;
}

namespace Tonvale {

class TutorialController final : public Engine::Behaviour {
public:
    // First tiles of a tutorial run laid on the centre line (GenMap::tutorialTiles); the slide
    // message shows this many landings before they end.
    static constexpr int kCentredTiles = 8;
    static constexpr int kSlideHintLead = 3;
    static constexpr int kTextSlide = 95;

    std::vector<Engine::Handle<Engine::GameObject>> hints;
    int shownHint = -1;  // -1: none
    int landings = 0;    // in this scene

    // A tutorial run: the tutorial is not completed and the player came in through the first
    // launch (a beat map previewed straight in the play scene is not the player's first run).
    static bool IsTutorialRun();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Hint j is active exactly when j = index.
    void ShowHint(int index);
    void CloseTutorial();

private:
    void OnLanded();
    // Hint 0 (three stars, try another song) names the next-song button, or home without one;
    // hint 1 (play again) names the replay button, which the results then offer.
    void PointAtResults(int index);
    Engine::EventToken sceneToken_ = 0, resultsToken_ = 0, listToken_ = 0, landingToken_ = 0;
};

}  // namespace Tonvale
