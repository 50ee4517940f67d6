#pragma once
// The first-run guide: hint objects that travel with the player from scene to scene until the
// tutorial is completed. The results show a hint (one for three stars, one for fewer); arriving at
// a filled song list completes the tutorial for good.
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
    std::vector<Engine::Handle<Engine::GameObject>> hints;
    int shownHint = -1;  // -1: none

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Hint j is active exactly when j = index.
    void ShowHint(int index);
    void CloseTutorial();

private:
    Engine::EventToken sceneToken_ = 0, resultsToken_ = 0, listToken_ = 0;
};

}  // namespace Tonvale
