#pragma once
#include "features/MiddleLayerBoard.h"

// The sign-in calendar: seven days of diamonds, today's highlighted; OK collects it.
class ZRKUISign : public MiddleLayerBoard {
public:
    static constexpr const char* kClassName = "ZRKUISign";
    static constexpr float FLY_TIME = 0.7f;

    void OnInit() override;
    void OnOpen(const platform::Args& args) override;
    void OnClose() override;

    void OnOkBtnClick();

private:
    platform::Task CoRewardAni();

    platform::Node* mTodayMove = nullptr;  // the diamond that flies to the counter
    int mTodayDiamond = 0;
    bool mCollecting = false;
};
