#pragma once
#include "platform/ui/LinearLayoutGroup.h"

namespace Engine {

// Children left to right.
class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace Engine
