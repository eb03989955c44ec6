#pragma once
#include <string>

#include "ui/ZRKUI.h"

namespace platform {
class Node;
}

// The settings board: sound, music and reminders on/off, quitting the level being played,
// support and rating.
class ZRKUISetting : public ZRKUI {
public:
    static constexpr const char* kClassName = "ZRKUISetting";
    static constexpr float ON_VOLUME = 0.6f;

    void OnInit() override;
    void OnOpen(const platform::Args& args) override;

    void OnCloseBtnClick();
    void OnQuitBtnClick();
    void OnSoundBtnClick();
    void OnBgmBtnClick();
    void OnDataSyncBtnClick();
    void OnSupportBtnClick();
    void OnRateBtnClick();
    void OnNotiBtnClick();

    platform::Node* mCloseBtn = nullptr;
    platform::Node* mQuitBtn = nullptr;
    platform::Node* mSoundBtn = nullptr;
    platform::Node* mBgmBtn = nullptr;
    platform::Node* mDataSyncBtn = nullptr;
    platform::Node* mSupportBtn = nullptr;
    platform::Node* mRateBtn = nullptr;
    platform::Node* mNotiBtn = nullptr;

private:
    void RefreshSound();
    void RefreshBgm();
    void RefreshNoti();
    // "on"/"off" on the button's label and the matching icon.
    static void ShowSwitch(platform::Node* btn, bool isOn, const std::string& iconOn, const std::string& iconOff);
};
