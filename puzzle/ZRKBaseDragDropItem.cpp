/*
 * Turns pointer events on a node into a press, a drag and a release. A press records where the
 * pointer holds the item, the drag start moves it under the drag-drop root, and the release puts
 * it under mParent and springs it to that node's position. Subclasses hook in through the virtual
 * methods and may change mParent before the base release runs.
 */
#include "puzzle/ZRKBaseDragDropItem.h"

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/ui/Collider.h"
#include "platform/ui/EventListener.h"
#include "ui/ZRKUIManager.h"

namespace {
constexpr float UNPRESS_TIME = 0.1f;
}

void ZRKBaseDragDropItem::Awake() {
    auto* listener = GetNode()->GetOrAddComponent<platform::EventListener>();
    listener->onPress.push_back([this](bool down) {
        if (Enabled()) OnPress(down);
    });
    listener->onDragStart.push_back([this](platform::Vec2) {
        if (Enabled()) OnDragDropStart();
    });
    listener->onDrag.push_back([this](platform::Vec2 pos, platform::Vec2) {
        if (Enabled() && mIsDraging) OnDrag(pos);
    });
    listener->onDragEnd.push_back([this](platform::Vec2) {
        if (Enabled()) OnDragEnd();
    });
}

void ZRKBaseDragDropItem::Update(float) {
    if (mIsDraging && Enabled()) OnCheck();
}

void ZRKBaseDragDropItem::OnPress(bool isPressed) {
    if (!isPressed) return;
    // An item at (100, 50) pressed at (90, 20) keeps the offset (10, 30), so dragging to (200, 20)
    // puts it at (210, 50) instead of making it jump to the pointer.
    mDragOffset = GetNode()->WorldPosition().XY() - platform::Engine::Get().Input().LastPosition();
}

void ZRKBaseDragDropItem::OnDragDropStart() {
    platform::Node* node = GetNode();
    SetOwnColliderEnabled(false);
    mParent = node->Parent();
    if (mDragDropRoot) node->SetParent(mDragDropRoot, true);
    node->localPosition.z = 0;
    // A position tween still running, such as an earlier spring back, would pull the item away
    // from the pointer. Scale tweens may finish.
    for (auto& c : node->Components())
        if (auto* tween = dynamic_cast<platform::Tween*>(c.get());
            tween && tween->property == platform::Tween::Property::Position)
            tween->SetEnabled(false);
    mIsDraging = true;
}

void ZRKBaseDragDropItem::OnDrag(platform::Vec2 pointer) {
    platform::Vec2 p = pointer + mDragOffset;
    GetNode()->SetWorldPosition({p.x, p.y, 0});
}

void ZRKBaseDragDropItem::OnDragEnd() {
    // The release runs while mIsDraging is still true, so overrides of OnDragDropRelease see the
    // drag as ongoing.
    OnDragDropRelease();
    mIsDraging = false;
}

void ZRKBaseDragDropItem::OnDragDropRelease() {
    SetOwnColliderEnabled(true);
    GetNode()->SetParent(mParent, true);
    PlayUnPressAni();
}

void ZRKBaseDragDropItem::SetOwnColliderEnabled(bool enabled) {
    if (auto* c = GetNode()->GetComponent<platform::Collider>()) c->SetEnabled(enabled);
}

void ZRKBaseDragDropItem::PlayUnPressAni() { StartTask(CoPlayUnPressAni()); }

platform::Task ZRKBaseDragDropItem::CoPlayUnPressAni() {
    platform::Node* node = GetNode();
    ZRKUIManager::Inst().EnableUIInput(false);
    // Remembers that this item holds the input block, so that OnDestroy lifts it only when the
    // task was cut short.
    mBlockingInput = true;
    platform::Tween::ScaleTo(node, {1, 1, 1}, UNPRESS_TIME, platform::Ease::OutQuad);
    // Home is read after the release has set the parent; without a parent it is the world origin.
    platform::Vec3 home = node->Parent() ? node->Parent()->WorldPosition() : platform::Vec3{};
    platform::Tween::MoveTo(node, home, UNPRESS_TIME, platform::Ease::OutQuad, true);
    co_await platform::WaitSeconds(UNPRESS_TIME);
    ZRKUIManager::Inst().EnableUIInput(true);
    mBlockingInput = false;
}

void ZRKBaseDragDropItem::OnDestroy() {
    // A piece destroyed mid-spring (the screen closed) must not leave the input blocked.
    if (mBlockingInput) ZRKUIManager::Inst().EnableUIInput(true);
}
