#pragma once
// Clips the element's children (drawing and pointer hits) to its rectangle on screen.
#include "platform/core/Component.h"

namespace Engine {

class RectMask final : public Component {
public:
    bool enabled = true;
};

}  // namespace Engine
