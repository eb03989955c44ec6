#pragma once
#include "tests/support/ui/UIFixture.h"

// A new install of the whole game as it ships, headless: every screen registered and the
// shell wired as the program wires it.
class GameFixture : public UIFixture {
protected:
    void SetUp() override;
    // The whole scene: the entry component starts the shell; runs until StartGame has run.
    bool StartGame(float seconds = 5.f);
};
