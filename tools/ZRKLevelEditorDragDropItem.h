#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

// Dragging of a laid-out piece in the tray, snapped to the slot lattice.
class ZRKLevelEditorDragDropItem : public platform::Component {
public:
    float mInRadius = 0.56f * 40.703197f;
    float mOutRadius = 0.56f * 47.f;
    platform::Vec3 mAccumOffset{};

    // delta: the drag's movement in world units since the last call.
    void OnDragDropMove(platform::Vec2 delta);
};
