#pragma once

// Why the reward screen opens; its first argument.
enum class UIRewardType : int {
    eLevel = 0,      // a reward level finished for the first time
    eQuest = 1,      // a daily quest level
    eRewardAds = 2,  // a watched rewarded video
    eRecharge = 3,   // diamonds bought in the shop
};
