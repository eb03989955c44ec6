/*
 * Assigns cell positions to the node's active children when Reposition is called; nothing here
 * calls it on its own, so it must follow a change to the children or cell sizes.
 */
#include "platform/ui/Grid.h"

#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/ui/ScrollView.h"

namespace platform {

namespace {
const bool kRegistered = [] {
    Resources::RegisterComponent("Grid", [](Node* n, const Resources::Json& j) {
        auto* g = n->AddComponent<Grid>();
        g->cellWidth = j.value("cellW", g->cellWidth);
        g->cellHeight = j.value("cellH", g->cellHeight);
        g->maxPerLine = j.value("maxPerLine", 0);
    });
    return true;
}();
}  // namespace

void Grid::Reposition() {
    (void)kRegistered;
    Node* n = GetNode();
    int i = 0;
    for (size_t c = 0; c < n->ChildCount(); ++c) {
        Node* child = n->Child(c);
        if (!child->ActiveSelf() || child->Destroying()) continue;
        // The index counts only placed children, so hidden ones leave no gap. With maxPerLine 3
        // and 100-unit cells, index 4 lands at (100, -100).
        int col = maxPerLine > 0 ? i % maxPerLine : i;
        int row = maxPerLine > 0 ? i / maxPerLine : 0;
        child->localPosition.x = cellWidth * static_cast<float>(col);
        child->localPosition.y = -cellHeight * static_cast<float>(row);
        ++i;
    }
    // An enclosing view caches its content bounds and page boxes, and would otherwise scroll and
    // cull by the old layout.
    if (auto* sv = ScrollView::Find(n)) sv->InvalidateBounds();
}

}  // namespace platform
