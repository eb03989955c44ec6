#pragma once
#include "ui/ZRKUI.h"

namespace platform {
class Label;
class Node;
}  // namespace platform

// The server data sync: asks the device for the player's server-side data on opening and
// shows what it credited; the counters animate only when the player confirms.
class ZRKUIDataSync : public ZRKUI {
public:
    static constexpr const char* kClassName = "ZRKUIDataSync";
    static constexpr const char* TEXT_NOTHING = "No data can be synchronized";
    static constexpr const char* TEXT_WAITING = "Data Synchronization...\nPlease wait a moment";

    void OnInit() override;
    void OnOpen(const platform::Args& args) override;
    void OnClose() override;

    void OnDataSyncEnd(int unlockLevel, int diamond);
    void OnOkBtnClick();
    void RefreshView();

    bool mIsSyncEnd = false;
    int mDiamond = 0;
    int mUnlockLevel = 0;
    platform::Node* mOkBtn = nullptr;

private:
    platform::Node* mResult = nullptr;
    platform::Label* mLabelTip = nullptr;
    platform::Label* mLabelContent = nullptr;
    platform::Label* mLabelNum = nullptr;
};
