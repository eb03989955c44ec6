#pragma once
#include <string>

#include "storage/ZRKDefSyncData.h"
#include "tests/support/engine/CalendarFixture.h"
#include "tests/support/game/GameFixture.h"

// A new install of the game on a calendar the test moves, with the boards of a new day due;
// the game can be quit and started again on the same save.
class RetentionFixture : public CalendarOf<GameFixture> {
protected:
    void SetUp() override {
        CalendarOf<GameFixture>::SetUp();
        mDueBoards = true;
    }
    // The game quits and starts again at the fixture's time, on the same save.
    bool Restart();
    // Taps through today's due boards (sign-in, rating) until the main view has finished loading.
    void CollectDueBoards();
    // Plays the open level to its end through the pointer, past an explanation board.
    bool SolveOpenLevel();
    void AwayAndBack();

    static ZRKDefSyncData& Store() { return ZRKDefSyncData::shared(); }
    static int Diamonds();
};
