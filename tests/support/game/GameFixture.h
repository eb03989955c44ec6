#pragma once
#include "tests/support/ui/UIFixture.h"

// A new install of the game layer, headless: its screens registered and its modules started by
// the shell through the scene's entry component, as in the game. The program's own
// composition is started by the tests of app/.
class GameFixture : public UIFixture {
protected:
    void SetUp() override;
    // The whole scene: the entry component starts the shell; runs until StartGame has run.
    // Unless mDueBoards is set, the player has already collected today's sign-in gift and seen
    // today's rating prompt, so the game goes straight to the main view.
    bool StartGame(float seconds = 5.f);

    bool mDueBoards = false;
};
