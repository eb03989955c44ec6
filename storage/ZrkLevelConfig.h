#pragma once
#include <string>

#include "storage/ZRKGameConfig.h"

// A per-level document ("1_1", "1_1_map"): the copy in the persistent
// folder's "ABTest" folder when there is one that loads, else the shipped one.
class ZrkLevelConfig : public ZRKGameConfig {
public:
    static constexpr const char* CONFIG_PATH = "Data/";
    static constexpr const char* AB_TEST_FOLDER = "/ABTest";

    // `shippedOnly` skips the A/B copy: for when that copy loaded but its contents do not read.
    explicit ZrkLevelConfig(const std::string& name, bool shippedOnly = false);
    bool IsABTestCopy() const { return mIsABTestCopy; }

private:
    bool mIsABTestCopy = false;
};
