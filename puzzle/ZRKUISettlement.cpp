/*
 * Shows the result of a level and leads on from it. OnOpen stores the level id and whether it was
 * a new pass, fills in the texts, then starts the opening animation and a delayed ad offer as
 * tasks. Either button stops those tasks and plays the closing animation, and only when that ends
 * does the screen close and the next step run. From there the next button leads to the middle
 * layer, the next level or a selection screen. mCanClose lets one press through per opening, and
 * OnClose sets it again.
 */
#include "puzzle/ZRKUISettlement.h"

#include <algorithm>
#include <cmath>

#include "core/ZRKTools.h"
#include "features/MiddleLayerTrigger.h"
#include "features/ZRKMiddleStatusModel.h"
#include "features/ZRKRateModel.h"
#include "monetisation/ZRKAdsManager.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Label.h"
#include "puzzle/ZRKLevelManager.h"
#include "puzzle/ZRKLevelModel.h"
#include "shell/ZRKAudioManager.h"
#include "ui/ZRKCommAnimation.h"
#include "ui/ZRKUIManager.h"

namespace {

using platform::Node;
using platform::Vec3;

constexpr const char* ROLE_CLIPS = "Role/";

// Keeps one decimal, as the label shows: 33.333 becomes 333.33, then 333, then 33.3.
float Round1(float v) { return std::round(v * 10.f) / 10.f; }

// Waits as long as the tween runs, so steps awaited in a row play one after another.
platform::Task ScaleStep(Node* go, Vec3 scale, float seconds) {
    platform::Tween::ScaleTo(go, scale, seconds, platform::Ease::Linear);
    co_await platform::WaitSeconds(seconds);
}

// A squash-and-stretch landing for titles.
platform::Task CoLabelPop(Node* go) {
    go->localScale = {1.8f, 1.2f, 1};
    co_await ScaleStep(go, {0.8f, 1.2f, 1}, 0.15f);
    co_await ScaleStep(go, {1.2f, 0.8f, 1}, 0.1f);
    // Not awaited: the task ends while this last 0.05 seconds still play.
    platform::Tween::ScaleTo(go, {1, 1, 1}, 0.05f, platform::Ease::Linear);
}

// The fixed steps of a button popping in.
platform::Task CoButtonPop(Node* btn, float firstTime) {
    // Jumps straight to 0.8, which also makes a button hidden at scale 0 visible. The steps take
    // firstTime plus 0.15 seconds.
    btn->localScale = {0.8f, 0.8f, 1};
    co_await ScaleStep(btn, {1.1f, 1.1f, 1}, firstTime);
    co_await ScaleStep(btn, {0.9f, 0.9f, 1}, 0.1f);
    co_await ScaleStep(btn, {1, 1, 1}, 0.05f);
}

// A button that breathes until the screen closes, inviting the tap.
platform::Task CoBreathe(Node* btn) {
    co_await platform::WaitSeconds(0.1f);
    co_await ScaleStep(btn, {0.96f, 1.08f, 1}, 0.5f);
    co_await platform::WaitSeconds(0.1f);
    // The ping-pong tween goes on by itself after this task has ended, so stopping tasks does not
    // end it; CoCloseAni replaces it with a shrinking one.
    platform::Tween::ScaleTo(btn, {1.04f, 0.92f, 1}, 1.2f, platform::Ease::InOutQuad)->style =
        platform::Tween::Style::PingPong;
}

platform::Task CoPopAndBreathe(Node* btn, float firstTime) {
    co_await CoButtonPop(btn, firstTime);
    co_await CoBreathe(btn);
}

}  // namespace

float ZRKUISettlement::ProgressPercent(int finishCount, int levelCount) {
    // A chapter without levels counts as complete, which also avoids a division by zero.
    if (levelCount <= 0) return 100.f;
    // A count outside the chapter (edited or stale progress) must not show a share below 0 or above 100.
    return std::clamp(static_cast<float>(finishCount) / static_cast<float>(levelCount), 0.f, 1.f) * 100.f;
}

void ZRKUISettlement::OnInit() {
    mAgainBtn = ZRKGetChild("Board/AgainBtn");
    mNextBtn = ZRKGetChild("Board/BtnNext");
    mNextBtnLabel = ZRKGetChild<platform::Label>("Board/BtnNext/Animation/Label");
    mRoleAni = ZRKGetChild<platform::Animator>("Board/Role/RoleAni");
    mTitleObj = ZRKGetChild("Board/LabelTitle");
    mProgressObj = ZRKGetChild("Board/Progress");
    mFinishObj = ZRKGetChild("Board/Progress/Finish");
    mUnfinishObj = ZRKGetChild("Board/Progress/UnFinish");
    // The label sits on the same node as mFinishObj, so the check below on the two labels covers
    // both nodes.
    mFinishProgressLabel = ZRKGetChild<platform::Label>("Board/Progress/Finish");
    mUnFinishProgressLabel = ZRKGetChild<platform::Label>("Board/Progress/UnFinish");
    ZRKTools::Assert(mAgainBtn && mNextBtn && mNextBtnLabel && mRoleAni && mTitleObj && mProgressObj &&
                         mFinishProgressLabel && mUnFinishProgressLabel,
                     "Settlement template is missing children");
    // Hidden at scale 0 until CoOpenAni pops them in. CoCloseAni shrinks them back to 0, ready for
    // the next opening.
    for (Node* n : {mProgressObj, mAgainBtn, mNextBtn}) n->localScale = {0, 0, 1};
    ExposeMethod("OnAgainBtnClick", [this](const platform::Args&) { OnAgainBtnClick(); });
    ExposeMethod("OnNextBtnClick", [this](const platform::Args&) { OnNextBtnClick(); });
    AddOnClickWithAnimation(mAgainBtn, "OnAgainBtnClick");
    AddOnClickWithAnimation(mNextBtn, "OnNextBtnClick");
}

void ZRKUISettlement::OnOpen(const platform::Args& args) {
    mLevelId = platform::ArgAs<std::string>(args, 0);
    mIsNewPass = platform::ArgAs<bool>(args, 1, false);
    // The texts are set before the animation starts, so the board does not show the previous
    // level's values.
    UpdateView();
    StartTask(CoOpenAni());
    StartTask(CoOfferAds());
}

platform::Task ZRKUISettlement::CoOfferAds() {
    // Runs as a task of this screen, so StopAnis ends it too: a player who leaves before the delay
    // is over gets no offer from here.
    co_await platform::WaitSeconds(ADS_DELAY_SECONDS);
    ZRKAdsManager::Inst().TryShowAds(PopAdsType::eNormal, false);
}

void ZRKUISettlement::OnClose() {
    StopAnis();
    // The button handlers clear this flag; without the reset a reopened screen would ignore its
    // buttons.
    mCanClose = true;
}

void ZRKUISettlement::UpdateView() {
    auto& model = ZRKLevelModel::Inst();
    const LevelData* level = model.GetLevelData(mLevelId);
    ZRKTools::Assert(level != nullptr, "Settlement: unknown level {0}", mLevelId);
    const ChapterData* chapter = model.GetChapterData(level->ChapterId);
    // Without chapter data the level's own number stands in for the chapter's length.
    int levelCount = chapter ? chapter->LevelCount : level->LevelNum;
    int f = model.ReadFinishLevel(level->ChapterId);
    // The finished count already includes the level just passed, so a new pass starts one lower.
    // With 5 of 20 finished it shows 20.0, and CoOpenAni then counts up to 25.0.
    if (mIsNewPass) {
        ShowProgress(false, ZRKTools::Format("{0:.1f}", ProgressPercent(f - 1, levelCount)));
    } else if (model.IsChapterFinish(level->ChapterId)) {
        ShowProgress(true, "100");
    } else {
        ShowProgress(false, ZRKTools::Format("{0:.1f}", ProgressPercent(f, levelCount)));
    }
    // After the chapter's last level the button leads out of the chapter, hence the other text.
    mNextBtnLabel->text = level->LevelNum == levelCount ? "OK" : "Next";
}

// Exactly one of the two nodes is shown, and only its label gets the text.
void ZRKUISettlement::ShowProgress(bool finished, const std::string& text) {
    mFinishObj->SetActive(finished);
    mUnfinishObj->SetActive(!finished);
    (finished ? mFinishProgressLabel : mUnFinishProgressLabel)->text = text;
}

platform::Task ZRKUISettlement::CoOpenAni() {
    ZRKAudioManager::Inst().PlaySound("Settlement");
    mRoleAni->SetAnimation(mDefaultTrack, std::string(ROLE_CLIPS) + "SLJS_TC", false);
    // Queued behind the entry clip and looped, so the role keeps moving while the board is open.
    mRoleAni->AddAnimation(mDefaultTrack, std::string(ROLE_CLIPS) + "SLJS_DJ", true);
    // Counted from the start, the title lands at 0.1 seconds, the progress at 0.18, the count
    // begins at 0.33, and the buttons follow at 0.41 and 0.56. Effects begun with StartTask
    // overlap the waits here.
    co_await platform::WaitSeconds(0.1f);
    StartTask(CoLabelPop(mTitleObj));
    co_await platform::WaitSeconds(0.08f);
    StartTask(CoLabelPop(mProgressObj));
    co_await platform::WaitSeconds(0.15f);

    auto& model = ZRKLevelModel::Inst();
    const LevelData* level = model.GetLevelData(mLevelId);
    const ChapterData* chapter = model.GetChapterData(level->ChapterId);
    int levelCount = chapter ? chapter->LevelCount : level->LevelNum;
    int f = model.ReadFinishLevel(level->ChapterId);
    // A new pass counts up even when it completes the chapter: level 20 of 20 runs from 95.0 to
    // 100.0. Replaying a level of a finished chapter shows 100 at once.
    if (!model.IsChapterFinish(level->ChapterId) || mIsNewPass) {
        float from = Round1(ProgressPercent(f - 1, levelCount));
        float to = Round1(ProgressPercent(f, levelCount));
        ShowProgress(false, ZRKTools::Format("{0:.1f}", from));
        // The callback copies the end value because it can run after this task and its locals are
        // gone. At 100 it swaps to the finished label.
        mCountAni = ZRKCommAnimation::NumScrollAni(mUnFinishProgressLabel, from, to, 0.05f, [this, to] {
            if (to >= 100.f) ShowProgress(true, "100");
        });
    } else {
        ShowProgress(true, "100");
    }
    co_await platform::WaitSeconds(0.08f);
    StartTask(CoPopAndBreathe(mAgainBtn, 0.15f));
    co_await platform::WaitSeconds(0.15f);
    co_await CoButtonPop(mNextBtn, 0.15f);
    StartTask(CoBreathe(mNextBtn));
}

void ZRKUISettlement::StopAnis() {
    StopAllTasks();
    // The count has its own handle and is stopped separately; otherwise its callback could still
    // change the labels.
    mCountAni.Stop();
}

platform::Task ZRKUISettlement::CoCloseAni(std::function<void()> then) {
    // Shrinking replaces the breathing and pop tweens of the same nodes.
    platform::Tween::ScaleTo(mAgainBtn, {0, 0, 1}, 0.3f);
    platform::Tween::ScaleTo(mNextBtn, {0, 0, 1}, 0.3f);
    platform::Tween::ScaleTo(mTitleObj, {0, 0, 1}, 0.15f);
    co_await platform::WaitSeconds(0.08f);
    platform::Tween::ScaleTo(mProgressObj, {0, 0, 1}, 0.15f);
    auto leave = mRoleAni->SetAnimation(mDefaultTrack, std::string(ROLE_CLIPS) + "SLJS_TZ", false);
    // Waits for the role's leaving clip, so the next step does not cut it off. The callback is
    // taken by value and so lives as long as this task.
    co_await leave->Completed();
    then();
}

void ZRKUISettlement::OnAgainBtnClick() {
    if (!mCanClose) return;
    // Blocks a second press of either button while the closing animation plays.
    mCanClose = false;
    // Must come before StartTask, since StopAnis would also stop the closing task.
    StopAnis();
    StartTask(CoCloseAni([this] {
        Close();
        ZRKUIManager::Inst().CallUIMethod("Level", "Reset");
    }));
}

void ZRKUISettlement::OnNextBtnClick() {
    if (!mCanClose) return;
    mCanClose = false;
    StopAnis();
    StartTask(CoCloseAni([this] { GoNext(); }));
}

void ZRKUISettlement::GoNext() {
    // Copies: closing this screen may run code that reopens it with other arguments.
    std::string levelId = mLevelId;
    bool isNewPass = mIsNewPass;
    Close();
    GoNextFrom(levelId, isNewPass);
}

void ZRKUISettlement::GoNextFrom(const std::string& levelId, bool isNewPass) {
    // After the last level there is nothing to continue with, so the reward mark and the middle
    // layer are both skipped.
    if (!ZRKLevelModel::Inst().GetNextLevel(levelId).empty()) {
        const LevelData* level = ZRKLevelModel::Inst().GetLevelData(levelId);
        if (level && level->IsRewardLevel && isNewPass) ZRKRateModel::Inst().SetRewardLevel(true);
        if (ZRKMiddleStatusModel::Inst().needEnterMiddleLayer()) {
            // Passes on the level id and the new-pass flag, the same two values that GoOnFrom
            // takes.
            ZRKUIManager::Inst().OpenUI("MiddleLayer",
                                        {static_cast<int>(MiddleLayerTrigger::eNextButtonClick), levelId, isNewPass});
            return;
        }
    }
    GoOnFrom(levelId, isNewPass);
}

void ZRKUISettlement::GoOnFrom(const std::string& levelId, bool isNewPass) {
    int chapter = ZRKLevelManager::GetLevelChapter(levelId);
    std::string next = ZRKLevelModel::Inst().GetNextLevel(levelId);
    if (next.empty()) {
        // No level id is passed, so the level screen picks the page of the last finished level.
        LeaveLevelTo("SelectLevel", {chapter});
    } else if (ZRKLevelManager::GetLevelChapter(next) == chapter) {
        // Within a chapter the level screen stays open and only switches to the next level.
        ZRKUIManager::Inst().CallUIMethod("Level", "NextLevel", {next});
    } else if (isNewPass) {
        // A first pass that crosses into another chapter shows the chapter list, given the new
        // chapter's id.
        LeaveLevelTo("SelectChapter", {ZRKLevelManager::GetLevelChapter(next)});
    } else {
        // A replay stays with the old chapter; the level id makes the level screen open on that
        // level's page.
        LeaveLevelTo("SelectLevel", {chapter, levelId});
    }
}

// Leaves the level for a selection screen.
void ZRKUISettlement::LeaveLevelTo(const std::string& screen, const platform::Args& args) {
    auto& ui = ZRKUIManager::Inst();
    ui.CloseUI("Level");
    ui.OpenUI(screen, args);
}
