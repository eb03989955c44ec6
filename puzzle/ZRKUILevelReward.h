#pragma once
#include <string>

#include "platform/Task.h"
#include "puzzle/UIRewardType.h"
#include "ui/ZRKUI.h"

namespace platform {
class Animator;
class Label;
class Node;
}  // namespace platform

// Congratulates and pays diamonds: the credit is made when it opens, the flight to the level
// screen's counter and its announcement when OK is pressed.
// Args: reward type, then level id and first finish (eLevel, eQuest) or diamonds (eRecharge).
class ZRKUILevelReward : public ZRKUI {
public:
    static constexpr const char* kClassName = "ZRKUILevelReward";
    static constexpr float FLY_DURATION = 1.f;

    void OnInit() override;
    void OnOpen(const platform::Args& args) override;
    void OnClose() override;

    void OnOkBtnClick();
    // The diamonds were paid on opening; back collects them like OK.
    void OnBack() override { OnOkBtnClick(); }

    UIRewardType mRewardType = UIRewardType::eLevel;
    std::string mLevelId;
    bool mIsNewPass = false;
    int mRechargeDiamond = 0;
    int mRewardDiamond = 0;  // the amount credited at opening
    bool mCanClose = true;
    platform::Animator* mRoleAni = nullptr;
    platform::Node* mOkBtn = nullptr;
    platform::Label* mDiamondLabel = nullptr;
    platform::Node* mDiamondObj = nullptr;
    platform::Label* mTitle = nullptr;

private:
    int RewardAmount() const;
    platform::Task CoFinishAni();
};
