#pragma once
// The keyboard side of text entry. The window layer feeds SDL's text events here (committed text
// and IME composition); the focused input field receives them. Focusing starts SDL text input
// (the on-screen keyboard on phones), leaving it stops it.
union SDL_Event;

#include <string_view>

#include "platform/core/Handle.h"

namespace Engine {

class InputField;

class TextInput {
public:
    // SDL_TEXTINPUT and SDL_TEXTEDITING; true when the event was taken.
    static bool HandleSdlEvent(const SDL_Event& event);
    static void FeedText(std::string_view utf8);
    // The text being composed (not yet committed); empty ends the composition.
    static void FeedComposition(std::string_view utf8, int cursor, int selectionLength);

    static InputField* focused();
    static void Focus(InputField* field);
    static void Reset() { focused_.Reset(); }

private:
    static inline Handle<InputField> focused_;
};

}  // namespace Engine
