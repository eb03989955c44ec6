#pragma once
#include <string>

#include "puzzle/ChapterCategory.h"

// One row of "ChapterCfg".
struct ChapterData {
    int ChapterId = 0;
    std::string Name;
    std::string Description;
    int LevelCount = 0;           // counted from "LevelCfg", not configured
    int UnlockCondition = 99999;  // total flowers for a free unlock
    int UnlockDiamond = 999;      // diamonds for an instant unlock
    ChapterCategory Category = ChapterCategory::Base;
};
