/*
 * Numbers the product kinds as the Type column of RechargeCfg does.
 */
#pragma once

enum class RechargeType { eTypeRemoveAds = 1, eTypeDiamonds = 2 };
