/*
 * When the camera's or the picture's aspect changes, LateUpdate refits the view. It sets the
 * camera's field of view first, then sizes the backdrops from that new field. While both aspects
 * hold, it stops before any trigonometry.
 */
#include "scenes/PlayViewFit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace Tonvale {

float PlayViewFit::FieldOfViewFor(float aspect, float referenceFieldOfView, float referenceAspect) {
    if (aspect <= 0 || aspect >= referenceAspect) return referenceFieldOfView;
    // Half the reference view width at distance 1; dividing it by a narrower aspect gives the new
    // half height. At aspect 0.45, 60 degrees becomes about 71.6.
    const float halfWidth = std::tan(referenceFieldOfView * 0.5f * Engine::Mathf::Deg2Rad) * referenceAspect;
    return 2 * std::atan(halfWidth / aspect) * Engine::Mathf::Rad2Deg;
}

void PlayViewFit::LateUpdate() {
    Engine::Camera* cam = camera.Get();
    if (!cam) return;
    const float aspect = cam->aspect();
    const Engine::SpriteRenderer* shown = picture.Get();
    float pictureAspect = referenceAspect;
    if (shown && shown->sprite) {
        const Engine::Vector2 size = shown->sprite->size();
        if (size.x > 0 && size.y > 0) pictureAspect = size.x / size.y;
    }
    // Only these two ratios trigger a refit, so the reference values and backdrops must be set
    // before the first pass.
    if (aspect == lastAspect_ && pictureAspect == lastPictureAspect_) return;
    lastAspect_ = aspect;
    lastPictureAspect_ = pictureAspect;
    cam->fieldOfView = FieldOfViewFor(aspect, referenceFieldOfView, referenceAspect);
    Engine::GameObject* parent = backdrops.Get();
    if (!parent) return;
    // The view's size at the pictures over the reference view height: the pictures scale up until
    // they cover both its height and its width.
    const float tall = std::tan(cam->fieldOfView * 0.5f * Engine::Mathf::Deg2Rad) /
                       std::tan(referenceFieldOfView * 0.5f * Engine::Mathf::Deg2Rad);
    const float wide = tall * aspect / (pictureHeight * pictureAspect);  // the view's width over the pictures'
    // On a 16:9 screen with a 9:16 picture, tall is 1 and wide about 1.66, giving a scale of about
    // 1.75.
    const float scale = std::max({1.0f, tall, wide * 1.05f});
    parent->transform().SetLocalScale({scale, scale, 1});
}

}  // namespace Tonvale
