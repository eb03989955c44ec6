#pragma once
#include <cstdint>

// The player counter a quest watches.
enum class QuestType : int32_t {
    eMoveCount = 1,
    eFinishLevel = 2,
    eCollectCup = 3,
    eCumulativeLogin = 4,
    eUseHintCount = 5,
    eCollectCropCount = 6,
};
