/*
 * Switches a root object on and fades its canvas group in, or fades it out and then switches the
 * root off; without a group the switch happens at once.
 */
#include "frontend/popups/PopupFade.h"

#include "frontend/popups/PopupManager.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

namespace Tonvale::PopupFade {

void In(Engine::GameObject& root, const Engine::Handle<Engine::CanvasGroup>& group, float seconds) {
    PopupManager::popupShown.Raise(root.name);
    root.SetActive(true);
    Engine::CanvasGroup* g = group.Get();
    if (!g) return;
    // Ends a fade-out still running, which would otherwise switch the root off after it has come
    // back.
    Engine::Tween::Kill(*g);
    g->SetAlpha(0);
    Engine::Tween::Fade(*g, 1.0f, seconds);
}

void Out(Engine::GameObject& root, const Engine::Handle<Engine::CanvasGroup>& group, float seconds) {
    Engine::CanvasGroup* g = group.Get();
    if (!g) {
        root.SetActive(false);
        return;
    }
    Engine::Tween::Kill(*g);
    Engine::Handle<Engine::GameObject> target(&root);
    Engine::Tween::Fade(*g, 0.0f, seconds).OnComplete([target] {
        if (Engine::GameObject* o = target.Get()) o->SetActive(false);
    });
}

}  // namespace Tonvale::PopupFade
