#pragma once
// Children in one row (horizontal) or one column (vertical). HorizontalLayoutGroup and
// VerticalLayoutGroup only pick the axis.
#include "platform/ui/LayoutGroup.h"

namespace Engine {

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;              // canvas units between children
    bool controlChildWidth = true;  // set each child's width from its preferred width
    bool controlChildHeight = true;
    bool childForceExpandWidth = false;  // stretch across the group (or share the spare room along it)
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;  // the last child first: a row that reads right to left

    void Arrange(RectTransform& self) override;
    Vector2 Preferred(RectTransform& self) override;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    Vector2 ChildSize(RectTransform& child, Vector2 inner, float share) const;
    bool vertical_;
};

}  // namespace Engine
