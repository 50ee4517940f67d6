#pragma once
// Overrides what layout groups and fitters read from an element.
#include "platform/core/Component.h"

namespace Engine {

class LayoutElement final : public Component {
public:
    float preferredWidth = -1;  // canvas units; negative: take the element's own
    float preferredHeight = -1;
    float flexibleWidth = 0;  // share of the spare room a group with force-expand hands out
    float flexibleHeight = 0;
    bool ignoreLayout = false;  // the parent's group leaves this child where it is
};

}  // namespace Engine
