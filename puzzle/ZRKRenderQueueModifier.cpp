/*
 * Copies the depth of a marker widget to the widgets below this node, at once in Add2Panel and
 * then from Update whenever the marker's depth differs from the last one applied. Clearing the
 * panel stops the following.
 */
#include "puzzle/ZRKRenderQueueModifier.h"

#include "platform/Node.h"
#include "platform/ui/Widget.h"

void ZRKRenderQueueModifier::Add2Panel(platform::Panel* panel, platform::Widget* target, bool isCanvasRender) {
    RemoveFromPanel();
    mPanel = panel;
    mTarget = target;
    mIsCanvasRender = isCanvasRender;
    if (mTarget) ModifyRenderQueue(mTarget->depth);
}

void ZRKRenderQueueModifier::RemoveFromPanel() { mPanel = nullptr; }

void ZRKRenderQueueModifier::ModifyRenderQueue(int renderQueue) {
    mAppliedQueue = renderQueue;
    for (platform::Widget* w : GetNode()->GetComponentsInChildren<platform::Widget>(true)) w->depth = renderQueue;
}

void ZRKRenderQueueModifier::Update(float) {
    if (mPanel && mTarget && mTarget->depth != mAppliedQueue) ModifyRenderQueue(mTarget->depth);
}
