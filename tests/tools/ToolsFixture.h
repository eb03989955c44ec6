#pragma once
#include <string>
#include <vector>

#include "platform/Node.h"
#include "tests/support/engine/EngineFixture.h"
#include "tools/LevelGenParam.h"
#include "tools/ZRKLevelGenerator.h"

// A headless editor scene with a board, and generators on it whose clock advances a hundredth
// of a second per reading, so the generator's time budget runs out in tests too.
class ToolsFixture : public EngineFixture {
protected:
    void SetUp() override;

    // A board of whole columns: `rows` cells in each of `cols` columns of a frame that size.
    void MakeBoard(int rows, int cols);
    // A board from frame cells "row_col".
    void MakeBoard(int maxRow, int maxCol, const std::vector<std::pair<int, int>>& cells);
    static LevelGenParam TypicalParam(int maxRound);
    // A generator on the fixture's panel with a seeded stream and the fixture's clock.
    ZRKLevelGenerator::Options GeneratorOptions(uint32_t seed = 1);
    ZRKLevelGenerator Generator(uint32_t seed = 1) { return ZRKLevelGenerator(GeneratorOptions(seed)); }

    platform::Node* mPanel = nullptr;
    float mFakeTime = 0;
};
