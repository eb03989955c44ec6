#pragma once
#include "features/ZRKRateModel.h"
#include "features/ZRKStatusCheckBase.h"

// The rating prompt, when the rating model offers it.
class ZRKRateStatusCheck : public ZRKStatusCheckBase {
public:
    ZRKRateStatusCheck() : ZRKStatusCheckBase("Rate") {}
    bool checkShowBoard() override { return ZRKRateModel::Inst().CanShowRate(); }
};
