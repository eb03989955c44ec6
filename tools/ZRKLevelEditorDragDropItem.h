#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "puzzle/HexGeometry.h"

// Dragging of a laid-out piece in the tray, snapped to the slot lattice.
class ZRKLevelEditorDragDropItem : public platform::Component {
public:
    float mInRadius = HexGeometry::TRAY_SCALE * HexGeometry::INNER_RADIUS;
    float mOutRadius = HexGeometry::TRAY_SCALE * HexGeometry::OUTER_RADIUS;
    platform::Vec3 mAccumOffset{};

    // Takes the pointer's drags on the piece.
    void Awake() override;
    // delta: the drag's movement in world units since the last call.
    void OnDragDropMove(platform::Vec2 delta);
};
