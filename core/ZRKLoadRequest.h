#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ZRKLoadResult.h"

// One resource path in flight and everyone waiting for it, in the order they asked.
struct ZRKLoadRequest {
    std::string mUrl;
    std::vector<std::shared_ptr<ZRKLoadResult>> mLoadResults;
};
