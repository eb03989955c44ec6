/*
 * Runs one sync round per opening. OnOpen clears the last answer, subscribes to the end event and
 * starts the sync; OnDataSyncEnd stores the new answer, and RefreshView derives the view from the
 * three stored fields. Confirming announces any diamond gain and closes the board.
 */
#include "features/ZRKUIDataSync.h"

#include <string>

#include "bridges/ZRKSdkHelper.h"
#include "core/ZRKEvent.h"
#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "storage/ZRKPlayerData.h"
#include "ui/ZRKCommAnimation.h"

void ZRKUIDataSync::OnInit() {
    mOkBtn = ZRKGetChild("Board/BtnOk");
    mResult = ZRKGetChild("Board/Result");
    mLabelTip = ZRKGetChild<platform::Label>("Board/LabelTip");
    mLabelContent = ZRKGetChild<platform::Label>("Board/Result/LabelContent");
    mLabelNum = ZRKGetChild<platform::Label>("Board/Result/Reward/LabelNum");
    ExposeMethod("OnOkBtnClick", [this](const platform::Args&) { OnOkBtnClick(); });
    AddOnClickWithAnimation(mOkBtn, "OnOkBtnClick");
}

void ZRKUIDataSync::OnOpen(const platform::Args&) {
    mIsSyncEnd = false;
    mDiamond = 0;
    mUnlockLevel = 0;
    RefreshView();
    // Subscribing after the reset but before SyncData matters: an answer raised during that call
    // is then neither missed nor wiped.
    ZRKEvent::DataSyncEnd().Add(this, &ZRKUIDataSync::OnDataSyncEnd);
    ZRKCommAnimation::CommAppearanceAni(GetNode());
    ZRKSdkHelper::Inst().SyncData();
}

void ZRKUIDataSync::OnClose() {
    ZRKEvent::DataSyncEnd().Remove(this, &ZRKUIDataSync::OnDataSyncEnd);
    StopAllTasks();
}

void ZRKUIDataSync::OnDataSyncEnd(int unlockLevel, int diamond) {
    mIsSyncEnd = true;
    mUnlockLevel = unlockLevel;
    mDiamond = diamond;
    RefreshView();
}

void ZRKUIDataSync::OnOkBtnClick() {
    // The wallet was credited when the answer came; the counters catch up now.
    if (mDiamond > 0) {
        // The balance already includes the credit, so the old value is worked back: 120 with 20
        // credited is announced as 100 to 120.
        const int balance = ZRKPlayerData::Inst().mDiamond;
        ZRKEvent::DiamondChangeEvent()(balance - mDiamond, balance);
    }
    Close();
}

void ZRKUIDataSync::RefreshView() {
    // Either gain is enough to swap the tip for the result panel, so a level unlock with 0
    // diamonds still counts as a result.
    const bool shown = mIsSyncEnd && (mDiamond > 0 || mUnlockLevel > 0);
    if (mResult) mResult->SetActive(shown);
    if (mLabelTip) {
        mLabelTip->GetNode()->SetActive(!shown);
        mLabelTip->text = mIsSyncEnd && mDiamond == 0 && mUnlockLevel == 0 ? TEXT_NOTHING : TEXT_WAITING;
    }
    if (mLabelContent) {
        mLabelContent->GetNode()->SetActive(mUnlockLevel > 0);
        mLabelContent->text = "Unlock level to " + std::to_string(mUnlockLevel);
    }
    if (mLabelNum) mLabelNum->text = "+" + std::to_string(mDiamond);
}
