#pragma once
#include "ui/ZRKUI.h"

namespace platform {
class Node;
class Label;
class Animator;
}  // namespace platform

// The title screen: the play button and the shortcuts to the other features.
class ZRKUIMainView : public ZRKUI {
public:
    static constexpr const char* kClassName = "ZRKUIMainView";

    void OnInit() override;
    void OnOpen(const platform::Args& args) override;
    void OnClose() override;
    UIRole Role() const override { return UIRole::eScreen; }
    // The first screen: back has nowhere to go but out, so it asks.
    void OnBack() override;

    void OnLoadingFinish();
    void OnPlayBtnClick();
    void OnDailyBtnClick();
    void OnSettingBtnClick();
    void OnMailBtnClick();
    void OnStarBtnClick();
    void OnRechargeBtnClick();
    void OnQuestBtnClick();

private:
    void RefreshQuestBtn();
    // Opens a feature's screen, or logs that the game has none.
    void OpenFeature(const char* uiName);

    platform::Node* mBtnNode = nullptr;
    platform::Animator* mQuestRewardAni = nullptr;
    platform::Animator* mCoverAni = nullptr;
    platform::Label* mLoadingLabel = nullptr;
    bool mHasAniShow = false;
};
