#pragma once
// A thin bar along the top of the screen filling with the run's progress through the song, with
// the three star thresholds marked.
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace Engine {
class Image;
}

namespace Tonvale {

class RunProgressBar final : public Engine::Behaviour {
public:
    Engine::Handle<Engine::Image> fill;

    void Update() override;
};

}  // namespace Tonvale
