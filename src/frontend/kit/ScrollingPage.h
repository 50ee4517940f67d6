#pragma once
// A menu page that scrolls when its room is shorter than the layout it was made for (a notch and
// a home bar on a landscape window take that height away). The page keeps at least the height it
// has on the reference screen and hangs from the top of its tab, which clips it as the scroll
// view's viewport; with room to spare it fills the room, as before. Each time it shows it is back
// at its top.
#include "platform/core/Behaviour.h"

namespace Tonvale {

class ScrollingPage final : public Engine::Behaviour {
public:
    float minHeight = 0;  // canvas units: the page's height on the reference screen
    float topInset = 0;   // canvas units from the tab's top to the page's top at rest

    void OnEnable() override;
    void Update() override;

private:
    void Fit(bool reset);
};

}  // namespace Tonvale
