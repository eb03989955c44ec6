#pragma once
#include <string>

#include "features/GuideId.h"

// One configured guide (a row of "GuideCfg").
struct GuideData {
    GuideId Id = GuideId::eNone;
    std::string TriggerArgs;  // the first-level guide: the tutorial level's id
    std::string Description;
    std::string BtnText;
};
