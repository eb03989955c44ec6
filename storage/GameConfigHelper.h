#pragma once
#include <memory>

#include "storage/ZRKGameConfig.h"

// The game configuration document, shared by every module.
class GameConfigHelper : public ZRKGameConfig {
public:
    static constexpr const char* CONFIG_FILE = "Data/GameConfigIOS.bytes";

    // Loads the document on first use. While it cannot be loaded, the answer is an empty
    // document (every lookup gives its default) and the next call tries again.
    static GameConfigHelper& Inst();

private:
    GameConfigHelper() = default;
    static std::unique_ptr<GameConfigHelper>& sInstance();
};
