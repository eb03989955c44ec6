#pragma once
#include "tests/support/EngineFixture.h"

// A new install of the whole game, headless: the test's own templates (tests/data/templates)
// are found after the shipped ones.
class GameFixture : public EngineFixture {
protected:
    void SetUp() override;
    // The UI root with its camera and nine anchors, without starting the game.
    void BuildSceneOnly();
    // The whole scene: the entry component starts the shell; runs until StartGame has run.
    bool StartGame(float seconds = 5.f);
};
