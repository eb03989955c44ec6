/*
 * Three small UI animations written as coroutines: a springy appearance, a copy of a node flying
 * to a target, and a number counting up. Each has a starter that hands its Co version to
 * ZRKTaskHelper and returns the handle, while the Co version can be awaited inside another task.
 * The steps pair a tween or a text change with a wait, and a callback, where given, runs near the
 * end.
 */
#include "ui/ZRKCommAnimation.h"

#include <utility>

#include "core/ZRKHelper.h"
#include "core/ZRKTaskHelper.h"
#include "core/ZRKTools.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"

namespace {

using platform::Node;
using platform::Vec3;

void CopyWidget(const platform::Widget& src, platform::Widget& dst) {
    dst.width = src.width;
    dst.height = src.height;
    dst.pivot = src.pivot;
    dst.depth = src.depth;
    dst.color = src.color;
    dst.alpha = src.alpha;
}

// Copies what can be seen of `src` (transform, sprites, labels, children) under `parent`.
Node* CopyVisual(const Node* src, Node* parent) {
    // Just the look is copied, not other components, so the copy carries none of the original's
    // behaviour.
    Node* copy = parent->AddChild(src->Name());
    copy->localPosition = src->localPosition;
    copy->localEuler = src->localEuler;
    copy->localScale = src->localScale;
    copy->SetLayer(src->Layer());
    // Hidden children stay hidden in the copy.
    copy->SetActive(src->ActiveSelf());
    if (auto* s = src->GetComponent<platform::Sprite>()) {
        auto* c = copy->AddComponent<platform::Sprite>();
        CopyWidget(*s, *c);
        c->spriteName = s->spriteName;
        c->fillAmount = s->fillAmount;
        c->flipX = s->flipX;
    }
    if (auto* l = src->GetComponent<platform::Label>()) {
        auto* c = copy->AddComponent<platform::Label>();
        CopyWidget(*l, *c);
        c->text = l->text;
        c->fontSize = l->fontSize;
        c->bold = l->bold;
        c->align = l->align;
        c->outline = l->outline;
    }
    for (size_t i = 0; i < src->ChildCount(); ++i) CopyVisual(src->Child(i), copy);
    return copy;
}

// The node of the nearest clipping panel above `node` (a scroll view), if any.
Node* ClippingAncestor(const Node* node) {
    // The walk starts at the parent, so a panel on the node itself does not count, and panels
    // without a clip size are passed over.
    for (Node* n = node->Parent(); n; n = n->Parent()) {
        auto* panel = n->GetComponent<platform::Panel>();
        if (panel && (panel->clipWidth > 0 || panel->clipHeight > 0)) return n;
    }
    return nullptr;
}

// The tween runs on its own; waiting for the same time keeps the next step from starting before
// this one is done.
platform::Task ScaleStep(Node* go, Vec3 scale, float seconds) {
    platform::Tween::ScaleTo(go, scale, seconds, platform::Ease::Linear);
    co_await platform::WaitSeconds(seconds);
}

}  // namespace

platform::TaskHandle ZRKCommAnimation::CommAppearanceAni(Node* go) {
    return ZRKTaskHelper::StartTask(CoCommAppearanceAni(go));
}

// Grows from nothing, overshoots, squashes and stretches in turn, and settles at scale 1 after
// 0.64 seconds in all. A scale the node had before is not restored.
platform::Task ZRKCommAnimation::CoCommAppearanceAni(Node* go) {
    static const std::pair<Vec3, float> steps[] = {
        {{1.1f, 1.1f, 1}, 0.08f},   {{1.05f, 1.2f, 1}, 0.08f},  {{1.15f, 0.85f, 1}, 0.16f},
        {{0.95f, 1.05f, 1}, 0.12f}, {{1.05f, 0.95f, 1}, 0.12f}, {{1, 1, 1}, 0.08f},
    };
    go->localScale = {0, 0, 1};
    for (const auto& [scale, seconds] : steps) co_await ScaleStep(go, scale, seconds);
}

platform::TaskHandle ZRKCommAnimation::CollectEffect(Node* targetObj, Vec3 from, Vec3 to, float duration,
                                                     Vec3 ctrlPtOffset, std::function<void()> callback) {
    return ZRKTaskHelper::StartTask(CoCollectEffect(targetObj, from, to, duration, ctrlPtOffset, std::move(callback)));
}

// The original stays where it is and a copy flies. The target must have a parent; both are read
// only before the first wait. The points from and to are in world space.
platform::Task ZRKCommAnimation::CoCollectEffect(Node* targetObj, Vec3 from, Vec3 to, float duration, Vec3 ctrlPtOffset,
                                                 std::function<void()> callback) {
    Node* parent = targetObj->Parent();
    Node* holder = nullptr;
    Node* copy = nullptr;
    if (Node* scroll = ClippingAncestor(targetObj)) {
        // Outside the scroll view, one depth above it, so the list's clipping cannot hide it.
        holder = scroll->Parent()->AddChild("CollectEffectHolder");
        holder->AddComponent<platform::Panel>()->depth = scroll->GetComponent<platform::Panel>()->depth + 1;
        copy = CopyVisual(targetObj, holder);
        // The holder has a different parent space, so the copied local position no longer fits and
        // the world position is set again.
        copy->SetWorldPosition(targetObj->WorldPosition());
        copy->localEuler = {0, 0, targetObj->localEuler.z};
        for (Node* n = targetObj->Parent(); n; n = n->Parent()) copy->localEuler.z += n->localEuler.z;
    } else {
        copy = CopyVisual(targetObj, parent);
    }
    // The copy took over the target's active flag, so a hidden target would otherwise fly unseen.
    copy->SetActive(true);

    // The control offset is in the parent's local units: the start is brought into that space,
    // shifted, and turned back to world space, so the curve follows the UI's scale.
    platform::Vec2 local = parent->WorldToLocal({from.x, from.y});
    platform::Vec2 ctrl = parent->LocalToWorld({local.x + ctrlPtOffset.x, local.y + ctrlPtOffset.y});
    std::vector<Vec3> path = ZRKHelper::GetFlyPath(from, {ctrl.x, ctrl.y, from.z}, to, 10);
    // Ten path points make nine legs, so a duration of 0.9 seconds gives 0.1 for each. The loop
    // begins at index 1 because the first leg leads to the second point.
    float step = duration / 9.f;
    for (size_t i = 1; i < path.size(); ++i) {
        platform::Tween::MoveTo(copy, path[i], step, platform::Ease::Linear, true);
        co_await platform::WaitSeconds(step);
    }
    // Puts the copy exactly on the goal whatever the last tween left, and lets one frame pass. The
    // copy still exists while the callback runs and is destroyed after it.
    copy->SetWorldPosition(to);
    co_await platform::NextFrame();
    if (callback) callback();
    copy->Destroy();
    if (holder) holder->Destroy();
}

platform::TaskHandle ZRKCommAnimation::NumScrollAni(platform::Label* label, float from, float to, float stepDuration,
                                                    std::function<void()> callback) {
    return ZRKTaskHelper::StartTask(CoNumScrollAni(label, from, to, stepDuration, std::move(callback)));
}

// Counts up in steps of 0.1: from 1.0 to 1.3 the label shows 1.1, 1.2 and 1.3, each for
// stepDuration.
platform::Task ZRKCommAnimation::CoNumScrollAni(platform::Label* label, float from, float to, float stepDuration,
                                                std::function<void()> callback) {
    // With nothing to count, the label stays as it is and the callback is not called.
    if (from >= to) co_return;
    // Steps counted, not summed, so 0.1 added eighty times lands exactly where it should.
    for (int k = 1;; ++k) {
        double value = from + k * 0.1;
        // The small tolerance keeps a rounding error from adding one more step, and the last value
        // is set to the goal itself so it cannot overshoot.
        bool last = value >= to - 1e-4;
        if (last) value = to;
        label->text = ZRKTools::Format("{0:.1f}", value);
        // The final value gets its full wait too, before the callback runs.
        co_await platform::WaitSeconds(stepDuration);
        if (last) break;
    }
    if (callback) callback();
}
