/*
 * Shows a diamond balance on a screen's label, either at once or through a timed pop with a light
 * effect. Bind must find the nodes first; without a label, neither way draws anything. Both ways
 * stop the running animation before they start, so two never drive the same label.
 */
#include "features/DiamondCounter.h"

#include <string>

#include "core/ZRKTaskHelper.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Label.h"

void DiamondCounter::Bind(platform::Node* screen) {
    mLabel = screen->Find("Diamond/DiamondLabel");
    mLight = screen->Find("Diamond/Light/LightAni");
}

void DiamondCounter::Show(int diamond) {
    // A change still playing would otherwise write its own number over this one.
    mAni.Stop();
    if (!mLabel) return;
    if (auto* label = mLabel->GetComponent<platform::Label>()) label->text = std::to_string(diamond);
    mLabel->localScale = {1, 1, 1};
}

void DiamondCounter::Change(int preNum, int curNum) {
    mCurChangeDiamondNum = preNum;
    mTargetChangeDiamondNum = curNum;
    mAni.Stop();
    mAni = ZRKTaskHelper::StartTask(CoChange(curNum));
}

platform::Task DiamondCounter::CoChange(int curNum) {
    if (!mLabel) co_return;
    if (mLight) {
        mLight->SetActive(true);
        if (auto* ani = mLight->GetComponent<platform::Animator>()) ani->SetAnimation(0, "ZS", false);
    }
    platform::Tween::ScaleTo(mLabel, {1.25f, 1.25f, 1}, 0.15f);
    co_await platform::WaitSeconds(0.15f);
    platform::Tween::AlphaTo(mLabel, 0, 0.25f);
    platform::Tween::ScaleTo(mLabel, {1.3f, 1.3f, 1}, 0.25f);
    co_await platform::WaitSeconds(0.25f);
    // The text changes 0.4 s in (0.15 + 0.25), when the fade to alpha 0 has had its full time, so
    // the digits don't visibly jump.
    if (auto* label = mLabel->GetComponent<platform::Label>()) label->text = std::to_string(curNum);
    platform::Tween::AlphaTo(mLabel, 1, 0.15f);
    platform::Tween::ScaleTo(mLabel, {0.8f, 0.8f, 1}, 0.15f);
    co_await platform::WaitSeconds(0.15f);
    platform::Tween::ScaleTo(mLabel, {1.1f, 1.1f, 1}, 0.15f);
    co_await platform::WaitSeconds(0.15f);
    platform::Tween::ScaleTo(mLabel, {1, 1, 1}, 0.2f);
    co_await platform::WaitSeconds(0.2f);
}
