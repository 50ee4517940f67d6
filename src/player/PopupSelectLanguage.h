#pragma once
// The language picker: one line per language, each showing the language's own name and a check
// mark on the language in use. Fades in when opened and out when closed.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace Engine

namespace Tonvale {

class PopupSelectLanguage final : public Engine::Behaviour {
public:
    struct LanguageButton {
        std::string language;  // one of the sixteen language names
        Engine::Handle<Engine::Button> button;
        Engine::Handle<Engine::GameObject> mark;  // check mark, shown for the language in use
        Engine::Handle<Engine::Text> label;       // the language's own name (text 0 in it)
    };

    Engine::Handle<Engine::CanvasGroup> panel;  // faded in and out; the object's own when unset
    Engine::Handle<Engine::Button> closeButton;
    std::vector<LanguageButton> buttons;  // built from the language list when left empty
    float fadeDuration = 0.4f;            // seconds of the open and close fades
    float lineHeight = 120;               // canvas units per language line

    // Raised with the language name after a line was tapped and the language set.
    static inline Engine::Event<std::string> LanguageSelected;

    void Awake() override;
    void OnDestroy() override;

    void Open();
    void Mark(std::string_view name);
    void Close();
    // A line tapped: the interface language becomes name (and is stored), its mark is shown.
    void Select(std::string_view name);

private:
    void BuildButtons();
    void Wire();

    struct Subscription {
        Engine::Handle<Engine::Button> button;
        Engine::EventToken token;
    };
    std::vector<Subscription> clicks_;  // removed again when destroyed
};

}  // namespace Tonvale
