#pragma once
// The play scene's settings: the cog of the tap-to-start overlay opens the in-play settings popup
// (made on first use, with the settings menu popup beside it), and while any of those popups is up
// the overlay's taps do not start the run.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Tonvale {

class PopupSetting;
class TapToStart;

class InPlaySettings final : public Engine::Behaviour {
public:
    Engine::Handle<TapToStart> tapToStart;
    Engine::Handle<PopupSetting> popup;  // made on first use, under this object

    void Open();
    bool AnyPopupUp() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::EventToken token_ = 0;
};

}  // namespace Tonvale
