/*
 * Starts the shipped game headless, opens the level screen on the largest level and clears away
 * whatever lies over it. The steps depend on each other: the game must have started before the
 * catalogue is searched, and the screen must be open before mLevel is fetched. Waiting is done by
 * stepping frames, with a limit on each loop.
 */
#include "bench/LevelInstall.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "puzzle/ZRKLevelModel.h"
#include "puzzle/ZRKUILevel.h"
#include "ui/ZRKUI.h"
#include "ui/ZRKUIManager.h"

LevelInstall::LevelInstall() {
    platform::Log::SetQuiet(true);
    // mInstall is built before this body runs, so these references are taken after its reset of
    // the singletons.
    auto& engine = platform::Engine::Get();
    auto& ui = ZRKUIManager::Inst();
    mInstall.UseShippedGame();
    mInstall.StartGame(1200);
    mLevelId = LargestLevel();
    ui.OpenUI("Level", {mLevelId});
    for (int i = 0; i < 1200 && !ui.IsOpen("Level"); ++i) engine.Step(1.f / 60);
    mLevel = dynamic_cast<ZRKUILevel*>(ui.GetUI("Level"));
    for (int i = 0; i < 60; ++i) engine.Step(1.f / 60);  // the tray slides in
    // A board over the level (the guide, a first start's sign-in) would take the pointer
    // instead of the pieces.
    for (int i = 0; i < 8 && ui.BoardAbove("Level"); ++i) {
        std::vector<ZRKUI*> open = ui.OpenScreens();
        // Closes the last screen in the open list, then gives it 30 frames to go before checking
        // again; at most eight are closed.
        ui.CloseUI(open.back()->mUIName);
        for (int f = 0; f < 30; ++f) engine.Step(1.f / 60);
    }
    for (int i = 0; i < 60; ++i) engine.Step(1.f / 60);
}

const ZRKPieceInfo& LevelInstall::LargestPiece() const {
    const ZRKPieceInfo* largest = nullptr;
    for (const ZRKPieceInfo& info : mLevel->GetView().normalPieces)
        if (!largest || info.HexaList.size() > largest->HexaList.size()) largest = &info;
    return *largest;
}

// A level's size is its board cells plus the hexagons of its pieces: 30 cells with pieces of 3 and
// 4 hexagons make 37. On a tie the earlier level stays, and the result is empty if no level has a
// size above zero.
std::string LevelInstall::LargestLevel() {
    auto& model = ZRKLevelModel::Inst();
    std::string best;
    size_t bestSize = 0;
    for (const std::string& id : model.GetAllLevelId()) {
        int rows = 0, cols = 0;
        size_t size = model.LoadMapSetting(id + "_map", rows, cols).size();
        std::vector<ObstacleData> obstacles;
        for (auto& [type, pieces] : model.LoadRoundSetting(id, obstacles))
            for (auto& p : pieces) size += p.HexaList.size();
        if (size > bestSize) best = id, bestSize = size;
    }
    return best;
}
