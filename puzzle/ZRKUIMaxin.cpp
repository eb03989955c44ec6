/*
 * Offers to unlock a chapter for diamonds. OnOpen stores the chapter id, fills in the missing
 * flowers and the price, and starts a task that shakes the lock once after a short wait.
 * OnBtnUnlockClick checks the balance, unlocks, takes the price and tells the chapter list to
 * redraw the item. A chapter id of 0 means that nothing is on offer, and OnClose returns to that
 * state.
 */
#include "puzzle/ZRKUIMaxin.h"

#include <algorithm>
#include <string>

#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Label.h"
#include "puzzle/ZRKLevelModel.h"
#include "shell/ZRKAudioManager.h"
#include "storage/ZRKPlayerData.h"
#include "ui/ZRKCommAnimation.h"
#include "ui/ZRKUIManager.h"
#include "ui/ZRKUIMessage.h"

namespace {
const platform::Vec3 LOCK_IDLE_SCALE{1.08f, 1.08f, 1};
constexpr float LOCK_IDLE_SECONDS = 0.6f;
}  // namespace

void ZRKUIMaxin::OnInit() {
    mBtnUnlcok = ZRKGetChild("Board/BtnUnlock");
    mBtnClose = ZRKGetChild("Board/BtnClose");
    mLockSpriteTrans = ZRKGetChild("Board/Lock/LockSprite");
    mUnlockConditionLabel = ZRKGetChild<platform::Label>("Board/LabelNum");
    mUnlockDiamondLabel = ZRKGetChild<platform::Label>("Board/BtnUnlock/Animation/DiamondCount");
    mTitle = ZRKGetChild<platform::Label>("Board/Title/Label");

    ExposeMethod("OnBtnUnlockClick", [this](const platform::Args&) { OnBtnUnlockClick(); });
    ExposeMethod("OnBtnCloseClick", [this](const platform::Args&) { OnBtnCloseClick(); });
    AddOnClickWithAnimation(mBtnUnlcok, "OnBtnUnlockClick");
    AddOnClickWithAnimation(mBtnClose, "OnBtnCloseClick");

    // The lock breathes while the board is open; its shake interrupts the breathing.
    if (mLockSpriteTrans) {
        auto* idle = platform::Tween::Of(mLockSpriteTrans, platform::Tween::Property::Scale);
        idle->style = platform::Tween::Style::PingPong;
        idle->ease = platform::Ease::InOutQuad;
        idle->from = {1, 1, 1};
        idle->to = LOCK_IDLE_SCALE;
        idle->duration = LOCK_IDLE_SECONDS;
        idle->Play();
    }
}

void ZRKUIMaxin::OnOpen(const platform::Args& args) {
    int chapterId = platform::ArgAs<int>(args, 0);
    const ChapterData* chapter = ZRKLevelModel::Inst().GetChapterData(chapterId);
    if (!chapter) {
        // Without a chapter the board has nothing to offer; the unlock button stays inert.
        ZRKTools::LogError("Maxin: chapter {0} not found", chapterId);
        Close();
        return;
    }
    mChapterId = chapterId;
    // With 30 flowers needed and 22 collected this shows 8; with 35 collected it shows 0 rather
    // than -5.
    int missing = std::max(0, chapter->UnlockCondition - ZRKLevelModel::Inst().ReadTotalFlower());
    if (mUnlockConditionLabel) mUnlockConditionLabel->text = std::to_string(missing);
    if (mUnlockDiamondLabel) mUnlockDiamondLabel->text = std::to_string(chapter->UnlockDiamond);
    if (mTitle) mTitle->text = chapter->Name;
    if (platform::Node* board = ZRKGetChild("Board")) ZRKCommAnimation::CommAppearanceAni(board);
    // Opening again without a close in between must not leave two tasks driving the same lock.
    StopTask(mLockAniCo);
    mLockAniCo = StartTask(CoLockAni());
}

void ZRKUIMaxin::OnClose() {
    StopTask(mLockAniCo);
    mChapterId = 0;
    ResetLock();
}

void ZRKUIMaxin::OnBtnUnlockClick() {
    if (mChapterId == 0) return;
    const ChapterData* chapter = ZRKLevelModel::Inst().GetChapterData(mChapterId);
    if (!chapter) return;
    ZRKPlayerData& wallet = ZRKPlayerData::Inst();
    // Too poor a player is sent to the shop while this board stays open, so the unlock can be
    // tried again afterwards.
    if (wallet.mDiamond < chapter->UnlockDiamond) {
        ZRKUIMessage::QuickMsg("You don't have enough diamonds!");
        if (!ZRKUIManager::Inst().TryOpenUI("Recharge")) ZRKTools::LogWarning("Maxin: the shop is not available yet");
        return;
    }
    // The unlock comes before the payment, so a failed one costs no diamonds.
    if (!ZRKLevelModel::Inst().UnlockChapter(mChapterId)) {
        ZRKUIMessage::QuickMsg("Unlock failed!");
        return;
    }
    ZRKLevelModel::Inst().ReportUnlockData(mChapterId);
    ZRKAudioManager::Inst().PlaySound("UnlockCup");
    wallet.DecDiamond(chapter->UnlockDiamond);
    // Reaches the chapter list through its exposed UpdateItem; true asks for the unlock animation
    // on that item.
    ZRKUIManager::Inst().CallUIMethod("SelectChapter", "UpdateItem", {mChapterId, true});
    Close();
}

void ZRKUIMaxin::OnBtnCloseClick() { Close(); }

// Undoes whatever pose the lock was left in, since OnClose can stop CoLockAni in the middle of a
// shake, and starts the breathing again for the next opening.
void ZRKUIMaxin::ResetLock() {
    if (!mLockSpriteTrans) return;
    if (auto* ani = mLockSpriteTrans->GetComponent<platform::Animator>()) ani->ClearTrack(0);
    mLockSpriteTrans->localScale = {1, 1, 1};
    mLockSpriteTrans->localPosition = {0, 0, 0};
    mLockSpriteTrans->localEuler = {0, 0, 0};
    if (auto* idle = mLockSpriteTrans->GetComponent<platform::Tween>()) idle->Play();
}

platform::Task ZRKUIMaxin::CoLockAni() {
    co_await platform::WaitSeconds(0.5f);
    if (!mLockSpriteTrans) co_return;
    auto* idle = mLockSpriteTrans->GetComponent<platform::Tween>();
    auto* ani = mLockSpriteTrans->GetComponent<platform::Animator>();
    // Leaving here, before the tween is switched off, keeps a lock without an animator breathing.
    if (!ani) co_return;
    // The tween writes the lock's scale, so it is held off for the length of the shake clip and
    // switched on again after it.
    if (idle) idle->SetEnabled(false);
    auto entry = ani->SetAnimation(0, LOCK_CLIP, false);
    co_await platform::WaitSeconds(entry->duration);
    ani->ClearTrack(0);
    if (idle) idle->SetEnabled(true);
}
