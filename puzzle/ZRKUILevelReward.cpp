/*
 * Pays a diamond reward in two steps: OnOpen works out the amount and credits it silently, and
 * CoFinishAni sends the change event later, when the flying diamond lands, or at once if there is
 * no counter to fly to. The OK button and back both lead to OnOkBtnClick, which starts that task
 * once per opening. The task ends by closing the screen, and OnClose then moves on according to
 * the reward type: to a result screen after a level, or to the end of the daily challenge.
 */
#include "puzzle/ZRKUILevelReward.h"

#include "core/ZRKEvent.h"
#include "core/ZRKTools.h"
#include "features/ZRKDailyQuestManager.h"
#include "monetisation/ZRKAdsModel.h"
#include "platform/Node.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Label.h"
#include "puzzle/ZRKLevelModel.h"
#include "puzzle/ZRKUIChapterDone.h"
#include "shell/ZRKAudioManager.h"
#include "storage/ZRKPlayerData.h"
#include "ui/ZRKCommAnimation.h"
#include "ui/ZRKUIManager.h"

namespace {
constexpr const char* ROLE_CLIPS = "RewardRole/";
constexpr const char* COUNTER_PATH = "Diamond/DiamondSprite";  // on the level screen
const platform::Vec3 FLY_CTRL_OFFSET{250, -200, 0};
}  // namespace

void ZRKUILevelReward::OnInit() {
    mRoleAni = ZRKGetChild<platform::Animator>("Board/Role/Role");
    mOkBtn = ZRKGetChild("Board/BtnOk");
    mDiamondLabel = ZRKGetChild<platform::Label>("Board/LabelDiamond");
    mDiamondObj = ZRKGetChild("Board/DiamondSprite/Move");
    mTitle = ZRKGetChild<platform::Label>("Board/LabelTitle");
    ZRKTools::Assert(mRoleAni && mOkBtn && mDiamondLabel && mDiamondObj && mTitle,
                     "LevelReward template is missing children");
    mDiamondObj->SetActive(false);
    ExposeMethod("OnOkBtnClick", [this](const platform::Args&) { OnOkBtnClick(); });
    AddOnClickWithAnimation(mOkBtn, "OnOkBtnClick");
}

void ZRKUILevelReward::OnOpen(const platform::Args& args) {
    mRewardType = static_cast<UIRewardType>(platform::ArgAs<int>(args, 0));
    if (mRewardType == UIRewardType::eLevel || mRewardType == UIRewardType::eQuest) {
        mLevelId = platform::ArgAs<std::string>(args, 1);
        mIsNewPass = platform::ArgAs<bool>(args, 2, false);
    } else if (mRewardType == UIRewardType::eRecharge) {
        mRechargeDiamond = platform::ArgAs<int>(args, 1);
    }

    ZRKAudioManager::Inst().PlaySound("GetReward");
    mRoleAni->SetAnimation(0, std::string(ROLE_CLIPS) + "ZSJM_TC", false);
    mRoleAni->AddAnimation(0, std::string(ROLE_CLIPS) + "ZSJM_DJ", true);
    mTitle->text = mRewardType == UIRewardType::eRecharge ? "Purchase Successfully" : "CONGRATS!";
    // The amount is fixed here and kept, so the label, the credit and the later event agree even
    // if its source changes before OK is pressed.
    mRewardDiamond = RewardAmount();
    mDiamondLabel->text = ZRKTools::Format("x{0}", mRewardDiamond);
    // Credited now, announced when the diamond lands on the counter.
    ZRKPlayerData::Inst().IncDiamondWithoutMsg(mRewardDiamond);
}

int ZRKUILevelReward::RewardAmount() const {
    switch (mRewardType) {
    case UIRewardType::eLevel: {
        const LevelData* level = ZRKLevelModel::Inst().GetLevelData(mLevelId);
        ZRKTools::Assert(level != nullptr, "LevelReward: unknown level {0}", mLevelId);
        return level->RewardDiamond;
    }
    case UIRewardType::eRecharge:
        return mRechargeDiamond;
    case UIRewardType::eQuest: {
        const DailyQuestData* daily = ZRKDailyQuestManager::Inst().GetDailyQuestData();
        if (daily) return daily->Reward;
        ZRKTools::LogWarning("LevelReward: no daily challenge is running");
        return 0;
    }
    case UIRewardType::eRewardAds:
        return ZRKAdsModel::Inst().GetRewardData().RewardDiamond;
    }
    return 0;
}

void ZRKUILevelReward::OnOkBtnClick() {
    // A second press, or back during the flight, is dropped; otherwise the change would be
    // announced twice. OnClose sets the flag again for the next opening.
    if (!mCanClose) return;
    mCanClose = false;
    StartTask(CoFinishAni());
}

platform::Task ZRKUILevelReward::CoFinishAni() {
    int amount = mRewardDiamond;
    // The balance already holds the reward, so the old value is worked back from it: with 120
    // diamonds after a reward of 20, the event carries 100 and 120. The lambda has its own copy of
    // the amount and reads no member of the screen.
    auto announce = [amount] {
        int current = ZRKPlayerData::Inst().mDiamond;
        ZRKEvent::DiamondChangeEvent()(current - amount, current);
    };
    auto& ui = ZRKUIManager::Inst();
    ZRKUI* level = ui.IsOpen("Level") ? ui.GetUI("Level") : nullptr;
    platform::Node* counter = level ? level->GetNode()->Find(COUNTER_PATH) : nullptr;
    if (counter) {
        // Put back to its resting place before WorldPosition is read, since the flight starts from
        // there.
        mDiamondObj->localPosition = {0, 0, 0};
        mDiamondObj->SetActive(true);
        platform::Node* diamond = mDiamondObj;
        auto flight =
            ZRKCommAnimation::CollectEffect(mDiamondObj, mDiamondObj->WorldPosition(), counter->WorldPosition(),
                                            FLY_DURATION, FLY_CTRL_OFFSET, [diamond, announce] {
                                                diamond->SetActive(false);
                                                diamond->localPosition = {0, 0, 0};
                                                announce();
                                            });
        co_await flight.Completed();
    } else {
        announce();  // no level counter on screen to fly to (the shop outside a level)
    }
    auto leave = mRoleAni->SetAnimation(0, std::string(ROLE_CLIPS) + "ZSJM_TZ", false);
    co_await leave->Completed();
    Close();
}

void ZRKUILevelReward::OnClose() {
    mRechargeDiamond = 0;
    mCanClose = true;
    // mLevelId and mIsNewPass still hold the values from OnOpen; they choose the result screen and
    // are also passed to it.
    if (mRewardType == UIRewardType::eLevel)
        ZRKUIManager::Inst().OpenUI(ZRKUIChapterDone::ResultScreen(mLevelId, mIsNewPass), {mLevelId, mIsNewPass});
    // This has to come after RewardAmount, which reads the running challenge's data at opening.
    if (mRewardType == UIRewardType::eQuest) ZRKDailyQuestManager::Inst().EndDaily();
}
