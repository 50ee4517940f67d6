/*
 * Turns the header's disc each frame and swaps its cover by fading a temporary image in over the
 * old one.
 */
#include "frontend/music/ItemTopMusic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Tonvale {

void ItemTopMusic::LateUpdate() {
    // Scaled by the frame's time, so a full turn takes 360 / 25 = 14.4 seconds at any frame rate.
    if (Engine::GameObject* d = disc.Get())
        d->transform().Rotate({0, 0, kDiscDegreesPerSecond * Engine::Time::deltaTime()});
}

void ItemTopMusic::CrossFadeCover(const Engine::UiSprite& picture) {
    Engine::Image* base = cover.Get();
    if (!base) return;
    Engine::GameObject& fade = Engine::GameObject::Create("Cover Fade", &base->transform());
    fade.AddComponent<Engine::RectTransform>().Stretch();
    Engine::Image& next = fade.AddComponent<Engine::Image>();
    next.sprite = picture;
    next.preserveAspect = base->preserveAspect;
    next.raycastTarget = false;
    // It starts transparent in the cover's own colour and ends at the cover's alpha, so handing
    // over the picture at the end causes no visible jump.
    next.SetColor(base->color().WithAlpha(0));
    Engine::Handle<Engine::Image> target(base);
    Engine::Handle<Engine::GameObject> fading(&fade);
    Engine::Tween::Fade(next, base->color().a, kCoverFadeSeconds).OnComplete([target, fading, picture] {
        if (Engine::Image* image = target.Get()) image->sprite = picture;
        if (Engine::GameObject* o = fading.Get()) Engine::GameObject::Destroy(*o);
    });
}

}  // namespace Tonvale
