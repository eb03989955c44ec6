#pragma once
#include "features/QuestType.h"

// Per quest type: whether the quest screen hides its real progress.
struct QuestTypeData {
    QuestType Type = QuestType::eMoveCount;
    bool IsHideQuest = false;
};
