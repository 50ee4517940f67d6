/*
 * Passes a click on to onClick while the control is interactable, and swallows it otherwise.
 */
#include "platform/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace Engine
