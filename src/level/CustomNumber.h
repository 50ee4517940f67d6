#pragma once
// Draws a number of up to five digits with digit sprites on child images "num 0" … "num 4".
#include <array>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/ui/UiSprite.h"

namespace Engine {
class Image;
class Material;
}  // namespace Engine

namespace Tonvale {

class CustomNumber final : public Engine::Behaviour {
public:
    static constexpr int MaxDigits = 5;

    std::array<Engine::UiSprite, 10> digitSprites;  // index = digit
    std::shared_ptr<Engine::Material> material;     // kept for the digit images' renderer
    float digitSpacing = 50.0f;                     // canvas units between digit centres
    Engine::Event<> onShown, onHidden;

    std::array<Engine::Handle<Engine::Image>, MaxDigits> digits;
    int shownValue = -1;  // the number on show, −1 while hidden

    void Awake() override;
    // Makes sure the five digit images exist, inactive, unscaled and unrotated, in their places.
    void ResetDigits();
    void Show(int n);
    void Hide();
    Engine::Color color() const { return color_; }
    void SetColor(Engine::Color c);

private:
    Engine::Color color_{1, 0, 0, 1};
};

}  // namespace Tonvale
