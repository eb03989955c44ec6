#pragma once

struct RewardVideoData {
    int VipMaxCount = 0;     // rewarded videos per day for a player with purchases
    int NormalMaxCount = 0;  // per day for other players
    int RewardDiamond = 0;   // diamonds paid per rewarded video
};
