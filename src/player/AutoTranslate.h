#pragma once
// Puts a localised text on the label of its object each time it is enabled, and again for every
// label on screen when the interface language changes.
#include <string>

#include "platform/core/Behaviour.h"

namespace Tonvale {

class AutoTranslate final : public Engine::Behaviour {
public:
    std::string key;  // a row number ("12") or a literal text; empty leaves the label alone

    void OnEnable() override { Apply(); }
    // Sets the text (and the label's language tag, which picks the CJK face) in the current language.
    void Apply();
    // Every AutoTranslate of the loaded scenes, active or not, applies the current language.
    static void RefreshAll();
};

}  // namespace Tonvale
