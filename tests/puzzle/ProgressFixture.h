#pragma once
#include <string>

#include "tests/support/game/GameFixture.h"

// A new install with a small level catalogue of its own:
//   chapter 1: 1_1 .. 1_3 (1_3 a reward level of 20 diamonds), free
//   chapter 2: 2_1 .. 2_6, unlocked by 3 flowers
//   chapter 3: 3_1, unlocked by 30 flowers
class ProgressFixture : public GameFixture {
protected:
    void SetUp() override;
    // The level model as its initialisation leaves it.
    void LoadLevels();
};
