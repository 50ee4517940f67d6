#pragma once
// Puts a localised text on the label of its object each time it is enabled.
#include <string>

#include "platform/core/Behaviour.h"

namespace Tonvale {

class AutoTranslate final : public Engine::Behaviour {
public:
    std::string key;   // a row number ("12") or a literal text; empty leaves the label alone

    void OnEnable() override;
};

}  // namespace Tonvale
