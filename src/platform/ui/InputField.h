#pragma once
// A one-line text entry. A tap focuses it; typed and composed text (IME) shows in its label, a
// placeholder while empty; Return or a tap elsewhere ends the edit and raises onEndEdit.
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class Text;

class InputField final : public Selectable, public IPointerClickHandler {
public:
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    Handle<Graphic> caret;   // blinks at the end of the text while focused
    int characterLimit = 0;  // code points; 0 = no limit
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string_view value);
    bool isFocused() const;
    const std::string& composition() const { return composition_; }

    void Activate();
    void Deactivate();
    // From TextInput.
    void InsertText(std::string_view utf8);
    void SetComposition(std::string_view utf8);

    void OnPointerClick(PointerEventData& data) override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Show();
    std::string text_;
    std::string composition_;
    std::string shown_;
    double focusTime_ = 0;
};

}  // namespace Engine
