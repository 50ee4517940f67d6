#include "player/AutoTranslate.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "player/Localization.h"

namespace Tonvale {

void AutoTranslate::OnEnable() {
    if (key.empty()) return;
    if (Engine::Text* label = gameObject().GetComponent<Engine::Text>()) label->SetText(Localization::TextFromKey(key));
}

}  // namespace Tonvale
