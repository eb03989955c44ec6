#pragma once
#include "shell/StatsDataApp.h"

// Payment statistics: declared for the rules and reports that read them; nothing records
// them on this platform.
class StatsDataPayment : public StatsDataApp {
public:
    void newPayment(float /*price*/) {}

    int TotalDiamond() const { return 0; }
    float Last3DaysPayment() const { return 0; }
    bool IsPayed() const { return false; }
    float SumPay() const { return 0; }
    int PayStartLevel() const { return 0; }
};
