#pragma once
// A popup's panel that scrolls inside its canvas when the room is shorter than the panel (a notch
// and a home bar on a landscape window): the panel is its own scroll view's content, the popup's
// layer the viewport. While it fits it stands where it was built, still; once it does not, it
// starts with its top (title and close button) in view and follows the finger.
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace Engine {
class RectTransform;
class ScrollRect;
}  // namespace Engine

namespace Tonvale {

class ScrollsWhenTall final : public Engine::Behaviour {
public:
    // Makes panel (a child of the popup's layer) scroll when the layer is shorter than it.
    static ScrollsWhenTall& Install(Engine::RectTransform& panel);

    void OnEnable() override;  // as built each time the popup opens
    void Update() override;

private:
    void Follow(bool reset);

    Engine::Handle<Engine::ScrollRect> scroll_;
    Engine::Vector2 builtAt_{};
    bool tall_ = false;
};

}  // namespace Tonvale
