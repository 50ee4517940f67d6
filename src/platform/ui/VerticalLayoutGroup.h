#pragma once
#include "platform/ui/LinearLayoutGroup.h"

namespace Engine {

// Children top to bottom.
class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace Engine
