/*
 * Places the children of a node in cells of fixed size, filling rows to the right and then
 * downwards, and makes the component available to templates. Positions change when Reposition is
 * called.
 */
#include "ui/ZRKUIGrid.h"

#include "platform/Node.h"
#include "platform/Resources.h"
#include "ui/ZRKScrollView.h"

namespace {
const bool kRegistered = [] {
    platform::Resources::RegisterComponent("ZRKUIGrid", [](platform::Node* n, const platform::Resources::Json& j) {
        auto* g = n->AddComponent<ZRKUIGrid>();
        g->cellWidth = j.value("cellW", g->cellWidth);
        g->cellHeight = j.value("cellH", g->cellHeight);
        g->maxPerLine = j.value("maxPerLine", 0);
    });
    return true;
}();
}  // namespace

void ZRKUIGrid::Reposition() {
    (void)kRegistered;
    platform::Node* n = GetNode();
    int i = 0;
    for (size_t c = 0; c < n->ChildCount(); ++c) {
        platform::Node* child = n->Child(c);
        // Hidden or dying children take no cell, so the rest close up without gaps.
        if (!child->ActiveSelf() || child->Destroying()) continue;
        // With maxPerLine 3, index 4 falls in column 1, row 1; with 0 or less everything stays in
        // one row.
        int col = maxPerLine > 0 ? i % maxPerLine : i;
        int row = maxPerLine > 0 ? i / maxPerLine : 0;
        child->localPosition.x = cellWidth * static_cast<float>(col);
        child->localPosition.y = -cellHeight * static_cast<float>(row);
        ++i;
    }
    if (auto* sv = ZRKScrollView::Find(n)) sv->InvalidateBounds();
}
