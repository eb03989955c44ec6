#pragma once
#include <string>
#include <vector>

// One configured daily challenge; read-only after loading.
struct DailyQuestData {
    int Id = 0;
    std::vector<int> PieceCountList;
    std::string Name;
    std::string Desc;
    int Reward = 0;
};
