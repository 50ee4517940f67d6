#pragma once
// The fade the two small menu questions share: activate and fade in, fade out and deactivate.
#include "platform/core/Handle.h"

namespace Engine {
class CanvasGroup;
class GameObject;
}  // namespace Engine

namespace Tonvale::PopupFade {

void In(Engine::GameObject& root, const Engine::Handle<Engine::CanvasGroup>& group, float seconds);
void Out(Engine::GameObject& root, const Engine::Handle<Engine::CanvasGroup>& group, float seconds);

}  // namespace Tonvale::PopupFade
