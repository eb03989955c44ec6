#pragma once
#include <memory>

#include "features/StatusCheckType.h"
#include "features/ZRKStatusCheckBase.h"

class ZRKStatusCheckFactory {
public:
    // Nothing for a type that has no check.
    static std::unique_ptr<ZRKStatusCheckBase> createStatusCheck(StatusCheckType type);
};
