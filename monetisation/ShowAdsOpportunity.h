/*
 * Names the moments for which the ad rules are looked up.
 */
#pragma once

enum class ShowAdsOpportunity { PassLevel = 0, HomeBack = 1, LevelBack = 2, Banner = 3 };
