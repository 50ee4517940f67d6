/*
 * Keeps one child image per digit place and shows a number by switching places on and giving them
 * sprites. ResetDigits fills the handles that Show, Hide and SetColor work through, so until it
 * has run they have no images to change.
 */
#include "level/CustomNumber.h"

#include <charconv>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Tonvale {

using Engine::GameObject;
using Engine::Image;
using Engine::RectTransform;

void CustomNumber::Awake() { ResetDigits(); }

void CustomNumber::ResetDigits() {
    for (int i = 0; i < MaxDigits; ++i) {
        const std::string name = "num " + std::to_string(i);
        // Children are found by name and reused, so calling this again adds no duplicates.
        Engine::Transform* child = transform().Find(name);
        GameObject& digit = child ? child->gameObject() : GameObject::Create(name, &transform());
        Image* image = digit.GetComponent<Image>();
        if (!image) image = &digit.AddComponent<Image>();
        RectTransform& rect = RectTransform::Ensure(digit);
        rect.SetAnchoredPosition({static_cast<float>(i) * digitSpacing, 0});
        digit.transform().SetLocalScale(Engine::Vector3::One());
        digit.transform().SetLocalRotation(Engine::Quaternion::Identity());
        digit.SetActive(false);
        digits[static_cast<size_t>(i)] = image;
    }
    // Gives newly made images the stored colour, including one set before they existed.
    SetColor(color_);
}

void CustomNumber::Show(int n) {
    char text[16];
    // Writes no terminator, so the length comes from the end pointer; 16 characters hold any
    // 32-bit int with its sign.
    auto [end, ec] = std::to_chars(text, text + sizeof(text), n);
    const int length = static_cast<int>(end - text);
    for (int i = 0; i < MaxDigits; ++i) {
        Image* image = digits[static_cast<size_t>(i)].Get();
        if (!image) continue;
        // Places are filled from the left: 42 uses places 0 and 1 and switches the rest off. A
        // minus sign has no sprite and leaves its place empty.
        const bool shown = i < length && text[i] >= '0' && text[i] <= '9';
        image->gameObject().SetActive(shown);
        if (!shown) continue;
        image->sprite = digitSprites[static_cast<size_t>(text[i] - '0')];
        RectTransform::Ensure(image->gameObject()).SetAnchoredPosition({static_cast<float>(i) * digitSpacing, 0});
    }
    shownValue = n;
    onShown.Raise();
}

void CustomNumber::Hide() {
    for (auto& digit : digits)
        if (Image* image = digit.Get()) image->gameObject().SetActive(false);
    shownValue = -1;
    onHidden.Raise();
}

void CustomNumber::SetColor(Engine::Color c) {
    color_ = c;
    for (auto& digit : digits)
        if (Image* image = digit.Get()) image->SetColor(c);
}

}  // namespace Tonvale
