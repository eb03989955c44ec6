/*
 * Tests the start-up and life cycle of the game shell with fake modules and callbacks in place of
 * the real ones. The wiring handed to ZRKGame::Use supplies the module lists and callbacks; Work
 * then attaches the shell to a scene node, and running frames carries the start-up on. Fakes and
 * callbacks write to one shared list, so a single comparison shows their order across all of them.
 * Other tests look at the database transaction around the start-up and at closing on quit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZRKTools.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "shell/ZRKGame.h"
#include "storage/ZRKDefSyncData.h"
#include "storage/ZRKSqliteData.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

// A global outlives the single test, so SetUp has to clear it.
std::vector<std::string> gCalls;

// A module that takes `frames` frames to initialise and records what the shell asks of it.
class FakeModule : public ZRKIModule {
public:
    FakeModule(std::string name, int frames) : mName(std::move(name)), mFrames(frames) {}
    platform::Task OnInit() override {
        gCalls.push_back(mName + ".OnInit");
        // With 0 frames, as for module C, the loop never suspends and the module is ready within
        // its first step.
        for (int i = 0; i < mFrames; ++i) co_await platform::NextFrame();
        mReady = true;
    }
    // Ticks are counted and kept out of gCalls, where their varying number would upset the exact
    // comparisons.
    void OnActivate() override { ++mTicks; }
    std::string mName;
    int mFrames;
    bool mReady = false;
    int mTicks = 0;
};

// A module whose initialisation writes its first value, as every module does for a new player.
class FirstValueModule : public ZRKIModule {
public:
    explicit FirstValueModule(std::string key) : mKey(std::move(key)) {}
    platform::Task OnInit() override {
        ZRKDefSyncData::shared().setIntDataByKey(mKey, 1);
        mInTransaction = ZRKSqliteData::shared()->getSqlite()->OnTrans();
        // The wait makes the initialisation span a frame, so the transaction has to stay open
        // across frames to take in the later module's write.
        co_await platform::NextFrame();
    }
    void OnActivate() override {}
    std::string mKey;
    bool mInTransaction = false;
};

class ZRKGameTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        gCalls.clear();
        ZRKGame::Wiring w;
        // The lists hold plain pointers. The modules belong to the fixture and must outlive their
        // use by the shell.
        w.preloadModules = [this] { return std::vector<ZRKIModule*>{&mA, &mB}; };
        w.modules = [this] { return std::vector<ZRKIModule*>{&mC}; };
        w.openMainView = [] { gCalls.push_back("openMainView"); };
        // A coroutine's return type cannot be deduced, so this lambda has to name Task.
        w.preloadScreens = []() -> platform::Task {
            gCalls.push_back("preloadScreens");
            co_await platform::NextFrame();
        };
        w.afterStartUp = [] { gCalls.push_back("afterStartUp"); };
        w.startGame = [] { gCalls.push_back("startGame"); };
        w.focusChanged = [](bool f) { gCalls.push_back(f ? "focus" : "lost focus"); };
        w.resumed = [] { gCalls.push_back("resumed"); };
        // The wiring must be in place before Start(), since the shell takes its modules from it.
        ZRKGame::Use(std::move(w));
    }
    ZRKGame* Start() { return ZRKGame::Work(platform::Engine::Get().Scene()->AddChild("Main")); }

    FakeModule mA{"A", 1}, mB{"B", 2}, mC{"C", 0};
};

}  // namespace

TEST_F(ZRKGameTest, StartUpRunsTheStepsInOrderAndTicksEveryModuleMeanwhile) {
    ZRKGame* game = Start();
    ASSERT_TRUE(RunUntil([&] { return game->Started(); }, 1.f));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.OnInit", "B.OnInit", "openMainView", "C.OnInit", "preloadScreens",
                                                "afterStartUp", "startGame"}));
    EXPECT_TRUE(mLog.Contains("StartGame"));
    // Start-up spans frames, and every module is ticked in them, ready or not.
    EXPECT_GE(platform::Engine::Get().GetClock().FrameCount(), 3);
    // C is initialised only after A, B and the main view, yet it was ticked from the early frames
    // on. B's two frames and the one of preloadScreens alone already make 3.
    EXPECT_GE(mC.mTicks, 3);
    EXPECT_EQ(ZRKGame::mPreloadModules.size(), 2u);
    EXPECT_EQ(ZRKGame::mModules.size(), 1u);
}

TEST_F(ZRKGameTest, StartUpRunsFramesToABudgetUntilTheGameHasStarted) {
    auto& engine = platform::Engine::Get();
    // Zero is the value outside start-up; the last line of the test checks that it comes back.
    EXPECT_EQ(engine.FrameBudget(), 0);
    ZRKGame* game = Start();
    EXPECT_GT(engine.FrameBudget(), 0);
    EXPECT_LT(engine.FrameBudget(), 1 / 60.f);  // the loading screen still gets its pictures
    ASSERT_TRUE(RunUntil([&] { return game->Started(); }, 1.f));
    EXPECT_EQ(engine.FrameBudget(), 0);
}

TEST_F(ZRKGameTest, FocusAndResumeReachTheWiring) {
    Start();
    auto& engine = platform::Engine::Get();
    // Removes what the start itself recorded, leaving only the events below.
    gCalls.clear();
    engine.SetFocus(false);
    engine.SetFocus(true);
    engine.SetPaused(true);
    engine.SetPaused(false);
    // Four calls give three entries: going into pause reports nothing, only coming out of it does.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"lost focus", "focus", "resumed"}));
}

TEST_F(ZRKGameTest, AFirstStartWritesItsInitialKeysInOneTransaction) {
    FirstValueModule first("first"), second("second");
    ZRKGame::Wiring w;
    w.preloadModules = [&] { return std::vector<ZRKIModule*>{&first}; };
    w.modules = [&] { return std::vector<ZRKIModule*>{&second}; };
    // Replaces the wiring from SetUp. All callbacks are left unset here, so the shell has to start
    // without them.
    ZRKGame::Use(std::move(w));
    ZRKGame* game = Start();
    ASSERT_TRUE(RunUntil([&] { return game->Started(); }, 1.f));
    EXPECT_TRUE(first.mInTransaction);
    EXPECT_TRUE(second.mInTransaction);
    ZRKSqlite* db = ZRKSqliteData::shared()->getSqlite();
    // The main and the backup database each have a transaction, and both must have ended.
    EXPECT_FALSE(db->OnTrans() || db->getBackupDB()->OnTrans());
    // Committed: another connection sees both rows.
    ZRKSqlite reader;
    ASSERT_TRUE(reader.open("/vault.bk.db"));
    ASSERT_TRUE(reader.fetchRecord("select count(*) from key_value"));
    // SQLite hides uncommitted rows from other connections, so the two rows, "first" and "second",
    // prove the commit.
    EXPECT_EQ(reader.getLastFetchResult().getData(0, 0), "2");
}

TEST_F(ZRKGameTest, QuittingClosesTheDatabases) {
    Start();
    ZRKDefSyncData::shared().setIntDataByKey("k", 1);
    ZRKSqlite* db = ZRKSqliteData::shared()->getSqlite();
    // Checks that the connection was open before, so that the closed state below is really the
    // work of the quit.
    ASSERT_TRUE(db->isConnected());
    platform::Engine::Get().NotifyQuit();
    EXPECT_FALSE(db->isConnected() || db->getBackupDB()->isConnected());
}

TEST_F(ZRKGameTest, ASecondShellIsRefused) {
    Start();
    // EXPECT_THROW cannot check the message, so the exception is caught by hand. FAIL is reached
    // only if the second shell is accepted.
    try {
        Start();
        FAIL();
    } catch (const AssertError& e) {
        EXPECT_STREQ(e.what(), "ZRKGame already initialize!!");
    }
}
