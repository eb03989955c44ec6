#pragma once
#include <cstdint>

// The guides a player meets once each.
enum class GuideId : int32_t {
    eNone = 0,
    eFistLevel = 1,
    eInterferenceLevel = 2,
    eFill2Level = 3,
    eBlockHoleLevel = 4,
};
