#pragma once
// Colours as the packaged records write them: "#RRGGBB" or "#RRGGBBAA".
#include <optional>
#include <string_view>

#include "platform/core/Math.h"

namespace Tonvale {

class ColorText {
public:
    static std::optional<Engine::Color> Parse(std::string_view text);
};

}  // namespace Tonvale
