#include "tools/ZRKLevelEditorDragDropItem.h"

#include <cmath>

#include "platform/Node.h"
#include "platform/ui/EventListener.h"

void ZRKLevelEditorDragDropItem::Awake() {
    auto* listener = GetNode()->GetOrAddComponent<platform::EventListener>();
    // A new drag starts from the piece's slot, not from what an earlier drag left over.
    listener->onDragStart.push_back([this](platform::Vec2) { mAccumOffset = {}; });
    listener->onDrag.push_back([this](platform::Vec2, platform::Vec2 delta) { OnDragDropMove(delta); });
}

void ZRKLevelEditorDragDropItem::OnDragDropMove(platform::Vec2 delta) {
    platform::Node* piece = GetNode();
    platform::Node* parent = piece->Parent();
    platform::Vec2 local = parent ? parent->WorldToLocal(delta) - parent->WorldToLocal({0, 0}) : delta;
    mAccumOffset = mAccumOffset + platform::Vec3{local.x, local.y, 0};
    float a = std::nearbyint(mAccumOffset.x / (mOutRadius * 1.5f));
    float b = std::nearbyint(mAccumOffset.y / (mInRadius * 2));
    if (a == 0 && b == 0) return;
    // A full row of drag moves half a row: the lattice's odd columns sit half a row up.
    piece->localPosition = piece->localPosition + platform::Vec3{mOutRadius * a * 1.5f, mInRadius * b, 0};
    // What the step used up goes, the rest stays: a piece keeps pace with a pointer that
    // moves a little each frame instead of stepping at every half column.
    mAccumOffset = mAccumOffset - platform::Vec3{mOutRadius * a * 1.5f, mInRadius * 2 * b, 0};
}
