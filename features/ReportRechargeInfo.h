#pragma once

// A purchase, or a chapter unlocked with diamonds (payment 0, the chapter in UnlockChapter).
struct ReportRechargeInfo {
    int Star = 0;  // total flowers
    int Chapter = 0;
    int Level = 0;
    int Payment = 0;  // product id in the shop
    float PayMoney = 0;
    int UnlockChapter = 0;
};
