#pragma once
#include "features/ZRKSignCtrl.h"
#include "features/ZRKStatusCheckBase.h"

// The sign-in board, while today's sign-in is open.
class ZRKSignBoardStatusCheck : public ZRKStatusCheckBase {
public:
    ZRKSignBoardStatusCheck() : ZRKStatusCheckBase("Sign") {}
    bool checkShowBoard() override { return ZRKSignCtrl::shared().getSignEnable(); }
};
