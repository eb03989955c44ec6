/*
 * Flattens the active part of a scene into a list of draw items, each carrying its colour, world
 * transform and clip rectangle. The walk pairs every visible sprite or label with a sort key, and
 * the sorted items then replace the previous list. Items point into the scene's widgets, so the
 * list must not be used once those widgets are destroyed.
 */
#include "platform/Renderer.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"

namespace platform {

void DrawList::Build(Node* scene) {
    mItems.clear();
    std::vector<std::pair<DrawKey, DrawItem>> keyed;
    WalkActive(scene, [&](Node* n, const Panel* panel, const Panel* clip, int order) {
        for (auto& c : n->Components()) {
            auto* w = dynamic_cast<Widget*>(c.get());
            if (!w || !w->Enabled()) continue;
            DrawItem item;
            if (auto* s = dynamic_cast<Sprite*>(w)) {
                item.kind = DrawItem::Kind::Sprite;
                item.sprite = s;
            } else if (auto* l = dynamic_cast<Label*>(w)) {
                item.kind = DrawItem::Kind::Label;
                item.label = l;
            } else {
                continue;
            }
            item.color = w->color;
            item.color.a = w->FinalAlpha();
            if (item.color.a <= 0.001f) continue;
            item.world = n->WorldMatrix();
            w->LocalRect(item.l, item.b, item.r, item.t);
            // The clip rectangle is centred on the panel's node: at x 100, with clipWidth 200 and
            // scale 1.5, hw is 150 and the range is -50 to 250.
            if (clip) {
                item.clip = true;
                Affine m = clip->GetNode()->WorldMatrix();
                float hw = clip->clipWidth / 2 * m.ScaleX(), hh = clip->clipHeight / 2 * m.ScaleY();
                item.clipL = m.tx - hw;
                item.clipR = m.tx + hw;
                item.clipB = m.ty - hh;
                item.clipT = m.ty + hh;
            }
            keyed.push_back({DrawKey{panel ? panel->depth : 0, w->depth, order}, item});
        }
    });
    // Compares keys alone; being stable, the sort leaves items with equal keys in walk order.
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    mItems.reserve(keyed.size());
    for (auto& [k, item] : keyed) mItems.push_back(item);
}

}  // namespace platform
