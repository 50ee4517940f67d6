#pragma once
// Sizes the element to its preferred size (the text it shows, or what its layout group needs).
#include "platform/core/Component.h"

namespace Engine {

class ContentSizeFitter final : public Component {
public:
    enum class Fit { Unconstrained, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::PreferredSize;
};

}  // namespace Engine
