#pragma once
#include <string>

#include "tests/support/game/GameFixture.h"

// The game's boards over a small catalogue of their own:
//   chapter 1 "Spring" (free), chapter 2 "Summer" (3 flowers or 50 diamonds),
//   chapter 3 "Autumn" (30 flowers or 90 diamonds).
class ChapterBoardFixture : public GameFixture {
protected:
    void SetUp() override;
    // Set before SetUp: the shipped catalogue and level documents instead of the small one.
    bool mShippedLevels = false;

    bool Open(const std::string& screen, const platform::Args& args = {}) { return OpenBoard(screen, args); }
};
