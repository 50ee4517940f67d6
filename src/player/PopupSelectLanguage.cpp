/*
 * Shows one line per language, marks the current one and applies a tap at once. Awake supplies a
 * CanvasGroup and builds the lines where none are set, then Wire subscribes the clicks. Open and
 * Close fade the group and switch the object on and off; Select stores the choice, moves the mark
 * and raises LanguageSelected without closing the popup. OnDestroy gives back the subscriptions.
 */
#include "player/PopupSelectLanguage.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/LanguageRow.h"
#include "player/Localization.h"

namespace Tonvale {

namespace {

constexpr Engine::Color kLineColor = Engine::Color::Hex(0x2b2f3a);
constexpr Engine::Color kMarkColor = Engine::Color::Hex(0x4cd964);

}  // namespace

void PopupSelectLanguage::Awake() {
    if (!panel) {
        Engine::CanvasGroup* group = gameObject().GetComponent<Engine::CanvasGroup>();
        panel = group ? group : &gameObject().AddComponent<Engine::CanvasGroup>();
    }
    // Existing entries are kept, and wiring comes after building so that new lines get their
    // handlers too.
    if (buttons.empty()) BuildButtons();
    Wire();
}

void PopupSelectLanguage::BuildButtons() {
    Engine::RectTransform::Ensure(gameObject());
    // With a lineHeight of 100 the lines are 90 high and placed at y -50, -150 and so on, which
    // leaves 10 between them.
    float y = -lineHeight / 2;
    for (const auto& language : LanguageRow::Languages) {
        Engine::GameObject& line = Engine::GameObject::Create(std::string(language.name), &transform());
        Engine::RectTransform::Ensure(line).Place({0.5f, 1.0f}, {900, lineHeight - 10}, {0, y});
        line.AddComponent<Engine::Image>().SetColor(kLineColor);
        Engine::Button& button = line.AddComponent<Engine::Button>();

        Engine::GameObject& labelObject = Engine::GameObject::Create("Label", &line.transform());
        Engine::RectTransform::Ensure(labelObject).Stretch(40, 0, 140, 0);
        Engine::Text& label = labelObject.AddComponent<Engine::Text>();
        // Row 0 is read in the line's own language, not the current one, so the label does not
        // depend on the selection.
        label.SetText(Localization::Text(0, language.name));

        Engine::GameObject& mark = Engine::GameObject::Create("Mark", &line.transform());
        Engine::RectTransform::Ensure(mark).Place({1.0f, 0.5f}, {60, 60}, {-70, 0});
        mark.AddComponent<Engine::Image>().SetColor(kMarkColor);
        mark.SetActive(false);

        buttons.push_back({std::string(language.name), &button, mark.handle(), &label});
        y -= lineHeight;
    }
}

void PopupSelectLanguage::Wire() {
    // Handlers hold a handle, not this, so a click after the popup is gone finds null and does
    // nothing.
    Engine::Handle<PopupSelectLanguage> self(this);
    for (const auto& entry : buttons) {
        Engine::Button* button = entry.button.Get();
        if (button == nullptr) continue;
        clicks_.push_back({entry.button, button->onClick.Subscribe([self, name = entry.language] {
                               if (PopupSelectLanguage* popup = self.Get()) popup->Select(name);
                           })});
    }
    if (Engine::Button* close = closeButton.Get()) {
        clicks_.push_back({closeButton, close->onClick.Subscribe([self] {
                               if (PopupSelectLanguage* popup = self.Get()) popup->Close();
                           })});
    }
}

void PopupSelectLanguage::OnDestroy() {
    for (const auto& click : clicks_)
        if (Engine::Button* button = click.button.Get()) button->onClick.Unsubscribe(click.token);
    clicks_.clear();
}

void PopupSelectLanguage::Open() {
    gameObject().SetActive(true);
    if (Engine::CanvasGroup* group = panel.Get()) {
        // A close still fading would otherwise run on and switch the reopened popup off when it
        // completes.
        Engine::Tween::Kill(*group);
        group->SetAlpha(0);
        Engine::Tween::Fade(*group, 1, fadeDuration);
    }
    Mark(Localization::CurrentLanguage());
}

// A name that matches no entry clears the marks.
void PopupSelectLanguage::Mark(std::string_view name) {
    for (const auto& entry : buttons)
        if (Engine::GameObject* mark = entry.mark.Get()) mark->SetActive(entry.language == name);
}

void PopupSelectLanguage::Close() {
    Engine::CanvasGroup* group = panel.Get();
    if (group == nullptr) {
        gameObject().SetActive(false);
        return;
    }
    Engine::Tween::Kill(*group);
    // Switching off waits for the fade to end, and the object may be gone by then, hence the
    // handle.
    Engine::Handle<Engine::GameObject> root = gameObject().handle();
    Engine::Tween::Fade(*group, 0, fadeDuration).OnComplete([root] {
        if (Engine::GameObject* object = root.Get()) object->SetActive(false);
    });
}

// The language is set before the event is raised, so listeners that read texts get the new one.
void PopupSelectLanguage::Select(std::string_view name) {
    Localization::SetLanguage(name);
    Mark(name);
    LanguageSelected.Raise(std::string(name));
}

}  // namespace Tonvale
