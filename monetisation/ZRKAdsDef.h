#pragma once
#include <array>

// The ad sources a mediation order names.
enum class AdsType : int {
    AdsTypeFacebook = 0,
    AdsTypeApplovin = 1,
    AdsTypeVungle = 2,
    AdsTypeAdmob = 3,
    AdsTypeAdmob2 = 4,
    AdsTypeAdmob4 = 5,
    AdsTypeOgury = 6
};
enum class BackAdsType : int { AdsTypeAdmob4 = 0 };
enum class BannerAdsType : int { AdsTypeAdmob10 = 0 };
enum class RewardAdsType : int { RewardAdsApplovin = 0, RewardAdsVungle = 1, RewardAdsTypeAdmob13 = 2 };

struct ZRKAdsDef {
    // The order used when the weights give none.
    static constexpr std::array<int, 7> AHDefAdsOrder{0, 3, 4, 5, 1, 2, 6};
};
