#pragma once
#include <memory>

#include "platform/Resources.h"

// What a caller of ZRKResourceLoader::Load holds and polls.
struct ZRKLoadResult {
    std::shared_ptr<const platform::Resources::Json> mResult;  // nothing when the load failed
    bool isFinish = false;
};
