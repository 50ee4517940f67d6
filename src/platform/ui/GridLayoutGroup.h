#pragma once
// Children in cells of one size, row by row from the top-left.
#include "platform/ui/LayoutGroup.h"

namespace Engine {

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};  // canvas units
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // columns or rows, for the fixed constraints

    void Arrange(RectTransform& self) override;
    Vector2 Preferred(RectTransform& self) override;

private:
    void Grid(RectTransform& self, int count, int& columns, int& rows) const;
};

}  // namespace Engine
