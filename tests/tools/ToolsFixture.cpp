/*
 * Builds the scene the generator tests work in: an editor panel, boards of map cells placed on its
 * frame grid, and generator options with a clock counted by hand. SetUp must run first, because
 * the boards and the options use the panel it creates.
 */
#include "tests/tools/ToolsFixture.h"

#include "platform/Engine.h"
#include "tools/EditorScene.h"

void ToolsFixture::SetUp() {
    EngineFixture::SetUp();
    mFakeTime = 0;
    mPanel = EditorScene::Create(platform::Engine::Get().Scene());
}

ZRKLevelGenerator::Options ToolsFixture::GeneratorOptions(uint32_t seed) {
    // The clock captures this fixture, so a generator must not outlive it. A hundred readings make
    // about one second.
    return {.random = ToolRandom(seed), .realtime = [this] { return mFakeTime += 0.01f; }, .editorRoot = mPanel};
}

void ToolsFixture::MakeBoard(int rows, int cols) {
    std::vector<std::pair<int, int>> cells;
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) cells.push_back({r, c});
    MakeBoard(rows, cols, cells);
}

void ToolsFixture::MakeBoard(int maxRow, int maxCol, const std::vector<std::pair<int, int>>& cells) {
    EditorScene::GenFrameRoot(mPanel, maxRow, maxCol);
    platform::Node* frame = mPanel->Find("MapRoot/FrameRoot");
    for (auto [r, c] : cells) {
        // Frame nodes are looked up as column/row, while map cells are named row_col: cell (0, 2)
        // sits at "2/0" and is called "0_2". The frame must be large enough to hold each listed
        // cell, since the lookup is dereferenced at once.
        platform::Vec3 world = frame->Find(std::to_string(c) + "/" + std::to_string(r))->WorldPosition();
        EditorScene::AddMapHexa(mPanel, world, std::to_string(r) + "_" + std::to_string(c), 1);
    }
}

LevelGenParam ToolsFixture::TypicalParam(int maxRound) {
    LevelGenParam p;
    p.MaxRound = maxRound;
    p.Piece4Weight = 2;
    p.Piece5Weight = 3;
    p.Piece6Weight = 2;
    p.PieceType1Weight = 1;
    p.PieceType2Weight = 2;
    p.PieceType3Weight = 3;
    p.PieceType4Weight = 2;
    p.PieceType5Weight = 2;
    p.PieceDeviation = 3;
    return p;
}
