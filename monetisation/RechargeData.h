#pragma once
#include <string>

// One product of the shop.
struct RechargeData {
    int Id = 0;
    int Type = 0;   // RechargeType
    int Count = 0;  // diamonds of a diamond pack
    std::string Icon;
    float Money = 999.99f;  // price in US dollars
    std::string DiscountText;
    std::string Tag;  // sprite of a corner badge; empty for none
    std::string ProduceId;
};
