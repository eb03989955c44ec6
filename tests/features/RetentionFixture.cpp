/*
 * Lets a test live through several days of the game: quit and start again on one save, clear the
 * boards due that day, and solve whatever level is open. The helpers wait for screens with a time
 * limit, so a screen that stays away ends the wait.
 */
#include "tests/features/RetentionFixture.h"

#include <filesystem>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Singleton.h"
#include "puzzle/Autoplay.h"
#include "puzzle/ZRKUILevel.h"
#include "storage/ZRKPlayerData.h"
#include "ui/ZRKUIManager.h"

bool RetentionFixture::Restart() {
    // SetUp points mDataDir at a new folder, so the save's path is kept here and the new folder
    // removed.
    std::filesystem::path save = mDataDir;
    GameFixture::SetUp();  // fresh singletons and a new engine, as after quitting
    std::filesystem::remove_all(mDataDir);
    mDataDir = save;
    auto& engine = platform::Engine::Get();
    engine.SetPersistentDataPath(mDataDir.string());
    // The new engine has a new clock, which must follow mNow again.
    engine.GetClock().SetNowOverride([this] { return mNow; });
    return StartGame();
}

void RetentionFixture::CollectDueBoards() {
    auto& ui = ZRKUIManager::Inst();
    for (int i = 0; i < 3 && RunUntil([&] { return ui.IsOpen("Sign") || ui.IsOpen("Rate"); }, 1.f); ++i) {
        Seconds(0.7f);  // the pop-in
        if (ui.IsOpen("Sign"))
            Tap("Sign", "Board/BtnOk");
        else
            Tap("Rate", "Board/LaterBtn");
        // Waiting for the board to close keeps the next pass from tapping it twice.
        RunUntil([&] { return !ui.IsOpen("Sign") && !ui.IsOpen("Rate"); }, 3.f);
    }
    RunUntil([&] { return !ui.IsOpen("MiddleLayer"); }, 2.f);
}

bool RetentionFixture::SolveOpenLevel() {
    auto& ui = ZRKUIManager::Inst();
    if (!RunUntil([&] { return ui.IsOpen("Level"); }, 3.f)) return false;
    auto* level = dynamic_cast<ZRKUILevel*>(ui.GetUI("Level"));
    // A level shown in place of a solved one: its board first.
    if (!RunUntil([&] { return !level->IsFinish(); }, 10.f)) return false;
    // A first interference, fill-twice or black-hole level explains itself first.
    if (RunUntil([&] { return ui.IsOpen("Guide"); }, 1.f)) {
        Seconds(0.7f);
        Tap("Guide", "OkBtn");
    }
    platform::Engine::Get().StartTask(Autoplay::CoAutoplay(0.3f));
    return RunUntil([&] { return level->IsFinish(); }, 30.f);
}

void RetentionFixture::AwayAndBack() {
    platform::Engine::Get().SetFocus(false);
    // A frame in between lets the loss of focus be processed before it returns.
    Frames(1);
    platform::Engine::Get().SetFocus(true);
    Frames(1);
}

int RetentionFixture::Diamonds() { return ZRKPlayerData::Inst().mDiamond; }
