/*
 * Measures and places equal cells. Preferred and Arrange both count the participating children and
 * let Grid choose columns and rows, so the size asked for and the placement follow the same rules.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

// Division rounds up so that no child is left out: 7 children in 3 fixed rows need (7 + 2) / 3 = 3
// columns.
void GridLayoutGroup::Grid(RectTransform& self, int count, int& columns, int& rows) const {
    const int fixed = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        columns = std::max(1, (count + rows - 1) / rows);
        return;
    } else {
        float inner = self.rect().width - padding.left - padding.right;
        // The last column needs no spacing after it, hence the extra spacing.x: 320 units with
        // cells of 100 and spacing 10 give 330 / 110 = 3. The small bias keeps rounding error from
        // losing a column that fits exactly.
        columns = std::max(1, static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x) + 1e-4f)));
    }
    rows = std::max(1, (count + columns - 1) / columns);
}

static int CountParticipants(RectTransform& self) {
    int n = 0;
    for (Transform* t : self.transform().children())
        if (RectTransform* c = RectTransform::Of(t->gameObject()); c && LayoutGroup::Participates(*c)) ++n;
    return n;
}

Vector2 GridLayoutGroup::Preferred(RectTransform& self) {
    int n = CountParticipants(self), columns = 1, rows = 1;
    Grid(self, n, columns, rows);
    // An empty grid asks for no height beyond its padding.
    if (n == 0) rows = 0;
    columns = std::min(columns, std::max(n, 1));
    float w = columns * cellSize.x + std::max(0, columns - 1) * spacing.x;
    float h = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange(RectTransform& self) {
    int n = CountParticipants(self), columns = 1, rows = 1;
    if (n == 0) return;
    Grid(self, n, columns, rows);
    // Aligns the columns in use, not all that would fit: two cells of 100 with spacing 10, centred
    // in 500 without padding, start at (500 - 210) * 0.5 = 145.
    const int usedColumns = std::min(columns, n);
    const float blockW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    const Rect& r = self.rect();
    const Vector2 align = AlignmentFraction(childAlignment);
    const float startX = padding.left + (r.width - padding.left - padding.right - blockW) * align.x;
    const float startY = padding.top + (r.height - padding.top - padding.bottom - blockH) * align.y;
    int i = 0;
    for (Transform* t : self.transform().children()) {
        RectTransform* child = RectTransform::Of(t->gameObject());
        // Must match the filter in CountParticipants; skipped children take no cell, since i does
        // not advance.
        if (!child || !Participates(*child)) continue;
        int col = i % columns, row = i / columns;
        PlaceChild(*child, startX + col * (cellSize.x + spacing.x), startY + row * (cellSize.y + spacing.y), cellSize);
        ++i;
    }
}

}  // namespace Engine
