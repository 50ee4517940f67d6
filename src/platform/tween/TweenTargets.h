#pragma once
// The shapes of target that the UI shortcuts of Tween accept. Any component with these members
// qualifies; the UI kit does not need to know about tweens.
#include <concepts>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace Engine {

template <class T>
concept AlphaTarget = std::derived_from<T, Object> && requires(T& t, float a) {
    { t.alpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};

template <class T>
concept ColorTarget = std::derived_from<T, Object> && requires(T& t, Color c) {
    { t.color() } -> std::convertible_to<Color>;
    t.SetColor(c);
};

template <class T>
concept AnchoredTarget = std::derived_from<T, Object> && requires(T& t, Vector2 p) {
    { t.anchoredPosition() } -> std::convertible_to<Vector2>;
    t.SetAnchoredPosition(p);
};

template <class T>
concept FillTarget = std::derived_from<T, Object> && requires(T& t, float f) {
    { t.fillAmount() } -> std::convertible_to<float>;
    t.SetFillAmount(f);
};

}  // namespace Engine
