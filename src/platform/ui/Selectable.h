#pragma once
// Base of the controls: interactable flag, pressed and disabled tints and a pressed scale that ease
// in and out. A canvas group above with interactable off disables the control too.
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;  // tinted; the object's own graphic when left empty
    Color normalTint = Color::White();
    Color pressedTint{0.78f, 0.78f, 0.85f, 1};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.5f};
    float pressedScale = 0.94f;  // scale while held, relative to the scale at Awake
    float transitionSpeed = 18;  // per second, for tint and scale easing

    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

protected:
    Graphic* Target();

private:
    bool pressed_ = false;
    float pressAmount_ = 0;  // 0 released … 1 fully pressed
    Vector3 baseScale_{1, 1, 1};
};

}  // namespace Engine
