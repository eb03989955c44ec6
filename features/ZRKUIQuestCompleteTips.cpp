/*
 * Slides a banner in, holds it for a while and slides it out again, using tasks for the waiting.
 * The timer started by OnOpen and the go button meet in CloseWithAnimation, where mClosing lets
 * only the first of them start the slide out. OnClose stops the tasks and resets position and flag
 * for the next opening.
 */
#include "features/ZRKUIQuestCompleteTips.h"

#include "features/ZRKQuestModel.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/ui/Label.h"
#include "ui/ZRKUIManager.h"

namespace {
constexpr float HIDDEN_RISE = 260;  // above the shown place, out of the screen
}  // namespace

void ZRKUIQuestCompleteTips::OnInit() {
    mContent = ZRKGetChild("Content");
    ZRKTools::Assert(mContent != nullptr, "QuestCompleteTips template has no Content");
    mShowPos = mContent->localPosition;
    // The template's own position is the shown place; with y at 100 there, the hidden y is 360.
    mHidePos = {mShowPos.x, mShowPos.y + HIDDEN_RISE, mShowPos.z};
    mContent->localPosition = mHidePos;
    ExposeMethod("OnGoBtnClick", [this](const platform::Args&) { OnGoBtnClick(); });
    AddOnClickWithAnimation(ZRKGetChild("Content/GoBtn"), "OnGoBtnClick");
}

void ZRKUIQuestCompleteTips::OnOpen(const platform::Args& args) {
    // An opening during the slide out is ignored, since the pending CoClose would soon close it
    // anyway.
    if (mClosing) return;
    const QuestData* quest = ZRKQuestModel::Inst().GetQuestData(platform::ArgAs<int>(args, 0));
    if (auto* title = ZRKGetChild<platform::Label>("Content/Title")) title->text = quest ? quest->Title : "";
    mContent->localPosition = mHidePos;
    platform::Tween::MoveTo(mContent, mShowPos, MOVE_TIME);
    StartTask(CoAutoClose());
}

void ZRKUIQuestCompleteTips::OnClose() {
    StopAllTasks();
    mContent->localPosition = mHidePos;
    mClosing = false;
}

platform::Task ZRKUIQuestCompleteTips::CoAutoClose() {
    co_await platform::WaitSeconds(SHOWN_TIME);
    if (IsOpen(mUIName)) CloseWithAnimation(false);
}

void ZRKUIQuestCompleteTips::CloseWithAnimation(bool openQuest) {
    if (mClosing) return;
    mClosing = true;
    StartTask(CoClose(openQuest));
}

platform::Task ZRKUIQuestCompleteTips::CoClose(bool openQuest) {
    platform::Tween::MoveTo(mContent, mHidePos, MOVE_TIME);
    // Slightly longer than the 0.4 s move, so the slide has ended before OnClose snaps the content
    // to its hidden place.
    co_await platform::WaitSeconds(0.5f);
    Close();
    if (openQuest) ZRKUIManager::Inst().OpenUI("Quest");
}
