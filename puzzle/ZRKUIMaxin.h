#pragma once
#include "platform/Task.h"
#include "ui/ZRKUI.h"

namespace platform {
class Label;
class Node;
}  // namespace platform

// The board of a locked chapter: how many flowers are still missing, and an instant unlock
// for diamonds. Args: the chapter id.
class ZRKUIMaxin : public ZRKUI {
public:
    static constexpr const char* kClassName = "ZRKUIMaxin";
    static constexpr const char* LOCK_CLIP = "shake";

    void OnInit() override;
    void OnOpen(const platform::Args& args) override;
    void OnClose() override;

    void OnBtnUnlockClick();
    void OnBtnCloseClick();

    platform::Node* mBtnUnlcok = nullptr;
    platform::Node* mBtnClose = nullptr;
    platform::Node* mLockSpriteTrans = nullptr;
    platform::Label* mUnlockConditionLabel = nullptr;
    platform::Label* mUnlockDiamondLabel = nullptr;
    platform::Label* mTitle = nullptr;
    int mChapterId = 0;

private:
    platform::Task CoLockAni();
    void ResetLock();

    platform::TaskHandle mLockAniCo;
};
