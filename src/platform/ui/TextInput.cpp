/*
 * Routes SDL's text events to the one focused input field; with no field focused, the text is
 * dropped but the event still counts as taken.
 */
#include "platform/ui/TextInput.h"

#include <SDL.h>

#include "platform/ui/InputField.h"

namespace Engine {

InputField* TextInput::focused() { return focused_.Get(); }

bool TextInput::HandleSdlEvent(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) {
        FeedText(event.text.text);
        return true;
    }
    if (event.type == SDL_TEXTEDITING) {
        FeedComposition(event.edit.text, event.edit.start, event.edit.length);
        return true;
    }
    return false;
}

void TextInput::FeedText(std::string_view utf8) {
    if (InputField* f = focused()) f->InsertText(utf8);
}

void TextInput::FeedComposition(std::string_view utf8, int, int) {
    if (InputField* f = focused()) f->SetComposition(utf8);
}

void TextInput::Focus(InputField* field) {
    InputField* old = focused();
    if (old == field) return;
    // Set before the old field is deactivated, so focused() already returns the new one during
    // Deactivate.
    focused_ = field;
    // Without SDL video, focus still moves and just the SDL calls are skipped.
    const bool video = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (old) old->Deactivate();
    if (video) {
        if (field)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
}

}  // namespace Engine
