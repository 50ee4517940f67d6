/*
 * Fills the label on the same object with the text for its key, reading the current language on
 * each call, so labels already filled change only when applied again.
 */
#include "player/AutoTranslate.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/text/TextLanguage.h"
#include "platform/ui/Text.h"
#include "player/Localization.h"

namespace Tonvale {

void AutoTranslate::Apply() {
    if (key.empty()) return;
    // An object without a Text is passed over silently.
    if (Engine::Text* label = gameObject().GetComponent<Engine::Text>()) {
        label->language = std::string(Engine::LanguageTag(Localization::CurrentLanguage()));
        label->SetText(Localization::TextFromKey(key));
    }
}

void AutoTranslate::RefreshAll() {
    Engine::World::ForEachObject([](Engine::GameObject& object) {
        if (auto* translate = object.GetComponent<AutoTranslate>()) translate->Apply();
    });
}

}  // namespace Tonvale
