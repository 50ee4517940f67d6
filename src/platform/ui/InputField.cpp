/*
 * Keeps committed text and an unfinished IME composition apart, and joins them only for display.
 * Text changes go through SetText, which applies the limit and raises onValueChanged; composition
 * changes only redraw. TextInput holds the focus, so Activate and Deactivate work through it, and
 * Update handles keys, outside presses and the caret while focused.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"

namespace Engine {

namespace {
// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a multi-byte character
// counts once.
int CodePoints(std::string_view s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
// Byte length of the first `count` code points.
size_t PrefixBytes(std::string_view s, int count) {
    // Stops at the lead byte after the last kept character, so no character is split: for "aéb"
    // and count 2 it returns 3.
    size_t i = 0;
    for (int n = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == count) break;
    }
    return i;
}
}  // namespace

bool InputField::isFocused() const { return TextInput::focused() == this; }

void InputField::SetText(std::string_view value) {
    std::string_view v = value;
    if (characterLimit > 0 && CodePoints(v) > characterLimit) v = v.substr(0, PrefixBytes(v, characterLimit));
    // Equal text raises no event but is still redrawn, since InsertText may just have cleared the
    // composition.
    if (v == text_) return Show();
    text_.assign(v);
    Show();
    onValueChanged.Raise(text_);
}

void InputField::Activate() {
    if (!IsInteractable() || isFocused()) return;
    TextInput::Focus(this);
    focusTime_ = Time::unscaledTime();
    Show();
}

void InputField::Deactivate() {
    // While focused this only gives up the focus; the callback then takes the path below, so
    // onEndEdit is raised once.
    if (TextInput::focused() == this) {
        TextInput::Focus(nullptr);  // calls back here once focus has moved
        return;
    }
    composition_.clear();
    Show();
    onEndEdit.Raise(text_);
}

void InputField::InsertText(std::string_view utf8) {
    composition_.clear();
    std::string next = text_;
    next.append(utf8);
    SetText(next);
}

void InputField::SetComposition(std::string_view utf8) {
    composition_.assign(utf8);
    Show();
}

void InputField::OnPointerClick(PointerEventData&) { Activate(); }

void InputField::OnEnable() { Show(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (isFocused()) Deactivate();
}

void InputField::Update() {
    Selectable::Update();
    if (!isFocused()) return;
    // While a composition is open, Backspace leaves the committed text alone.
    if (Input::GetKeyDown(KeyCode::Backspace) && composition_.empty() && !text_.empty()) {
        size_t cut = text_.size();
        while (cut > 0 && (static_cast<unsigned char>(text_[cut - 1]) & 0xC0) == 0x80) --cut;
        if (cut > 0) --cut;
        SetText(std::string_view(text_).substr(0, cut));
    }
    if (Input::GetKeyDown(KeyCode::Return)) return Deactivate();
    // A press anywhere else ends the edit.
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        if (t.phase == TouchPhase::Began && !RectTransform::Ensure(gameObject()).ContainsScreenPoint(t.position))
            return Deactivate();
    }
    if (Graphic* c = caret.Get()) {
        // Counted from the moment of focus, so the caret starts visible: on for 0.55 s, then off
        // for the rest of each second.
        const bool on = std::fmod(Time::unscaledTime() - focusTime_, 1.0) < 0.55;
        c->SetEnabled(on);
        if (Text* label = textComponent.Get()) {
            RectTransform& crt = c->rectTransform();
            const Rect& lr = label->rectTransform().rect();
            float x = shown_.empty() ? 0 : label->textSize().x;
            crt.SetAnchors({0, 0.5f}, {0, 0.5f});
            crt.SetAnchoredPosition({std::min(lr.width, x) + 4, 0});
        }
    }
}

void InputField::Show() {
    shown_ = text_;
    shown_ += composition_;
    if (Text* label = textComponent.Get()) label->SetText(shown_);
    if (Graphic* p = placeholder.Get()) p->SetEnabled(shown_.empty() && !isFocused());
    if (Graphic* c = caret.Get(); c && !isFocused()) c->SetEnabled(false);
}

}  // namespace Engine
