/*
 * Tells apart the two kinds of interstitial a caller can request.
 */
#pragma once

enum class PopAdsType { eNormal = 0, eBack = 1 };
