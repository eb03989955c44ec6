#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"

// Numbers and vectors as the exported files write them: at most 7 significant digits,
// "." as the decimal point, no decimal point on integral values ("0", "-211.5", "40.7032").
class NumberText {
public:
    static std::string Float(float v);
    static std::string Vector(platform::Vec3 v);
    static std::string Vector(platform::Vec2 v);
    static std::string VectorList(const std::vector<platform::Vec3>& list);
    static std::string VectorList(const std::vector<platform::Vec2>& list);
};
