#pragma once
#include <array>

#include "platform/Math.h"
#include "puzzle/Crop.h"

// One row of "CropCfg": where the crop's figure sits inside a hexagon, per round 1, 2, 3.
struct CropData {
    Crop Id = Crop::eStrawberry;
    std::array<platform::Vec3, 3> OffsetList{};
};
