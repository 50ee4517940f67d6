#pragma once
// Base of every dialog box: the root object comes up with a dimming overlay and a content panel
// that scales and/or slides in; hiding plays the reverse and deactivates them. Open() goes through
// the PopupManager queue so only one queued popup is on screen at a time.
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

namespace Engine {
class RectTransform;
}

namespace Tonvale {

class Popup : public Engine::Behaviour {
public:
    using Callback = std::function<void()>;

    bool isOpen = false;                            // true from Show until Hide starts
    bool keepActiveWhenHidden = false;              // root stays active after hiding
    bool ignoreTimeScale = true;                    // tweens run on real time
    Engine::Handle<Engine::RectTransform> overlay;  // dimming background
    Engine::Handle<Engine::RectTransform> panel;    // moving content
    float showDuration = 0.25f;                     // seconds
    float hideDuration = 0.25f;                     // seconds
    bool useScale = true;
    Engine::Vector3 hiddenScale{0, 0, 0};
    Engine::Vector3 shownScale{1, 1, 1};
    Engine::Ease showScaleEase = Engine::Ease::OutBack;
    bool useSlide = false;
    Engine::Vector3 hiddenPosition{-500, 0, 0};  // anchored position (x, y used)
    Engine::Vector3 shownPosition{0, 0, 0};
    Engine::Ease showSlideEase = Engine::Ease::Linear;
    Engine::Ease hideSlideEase = Engine::Ease::Linear;

    virtual void Show(Callback onShown);
    virtual void Hide(Callback onHidden);
    virtual void OnHidden();
    virtual void Open();
    virtual void OnCreated();
    // The Back key reached this popup as the topmost open thing: by default it closes as its close
    // button does. Popups whose close means a choice (decline, go home) answer with that choice.
    virtual void OnBack() { Hide(); }
    void Hide() { Hide(nullptr); }

    // Authoring: capture the panel's current pose as the hidden or shown one.
    void SaveHiddenPosition();
    void SaveShownPosition();
    void SaveHiddenScale();
    void SaveShownScale();

    void Awake() final { OnCreated(); }

protected:
    // Open from here on, and on top of what Back closes: for a Show of its own that skips the base.
    void MarkOpened();

private:
    void KillPanelTweens();
    int pendingHideTweens_ = 0;
};

}  // namespace Tonvale
