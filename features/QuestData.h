#pragma once
#include <string>

#include "features/QuestType.h"

// One configured quest; read-only after loading.
struct QuestData {
    int Id = 0;
    QuestType Type = QuestType::eMoveCount;
    int Condition1 = 0;
    int Condition2 = 0;
    int Reward = 0;
    std::string Title;
    std::string Desc;
    std::string CompleteDesc;
};
