#pragma once
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Task.h"

// The pointer side of a draggable piece: press and release, a drag that starts past the
// input's threshold, following the pointer under the drag-drop root, and the spring back
// home. Subclasses decide what a press, a drop and each frame of a drag mean.
class ZRKBaseDragDropItem : public platform::Behaviour {
public:
    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

    virtual void OnPress(bool isPressed);
    virtual void OnDragDropStart();
    virtual void OnDragEnd();
    virtual void OnDragDropRelease();
    // Every frame of a drag.
    virtual void OnCheck() {}

    bool mIsDraging = false;
    platform::Node* mDragDropRoot = nullptr;  // the layer held pieces are drawn in, above the screen
    platform::Node* mParent = nullptr;        // where the item goes when it is let go

protected:
    void SetOwnColliderEnabled(bool enabled);
    void PlayUnPressAni();

private:
    void OnDrag(platform::Vec2 pointer);
    platform::Task CoPlayUnPressAni();
    bool mBlockingInput = false;
    platform::Vec2 mDragOffset{};  // item position minus pointer, kept for the whole drag
};
