#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/common/ScriptParser.h"
#include "app/common/ScriptRunner.h"
#include "app/game/GameComposition.h"
#include "platform/DesktopAdNetwork.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Overlay.h"
#include "platform/Resources.h"
#include "shell/ZRKGame.h"
#include "tests/app/ComposedGameFixture.h"
#include "ui/ZRKUIManager.h"

namespace {

// A line the runner cannot carry out stops the run at that line: a script that ran on would
// play the screens after it out of step and fail far away, or not at all.
class ScriptRunnerTest : public ComposedGameFixture {
protected:
    void SetUp() override {
        ComposedGameFixture::SetUp();
        ASSERT_TRUE(StartToSignBoard());
        Seconds(1.f);
    }
    // Plays a script to its end; the runner's error, empty when every line was carried out.
    std::string Play(const std::string& script) {
        mRunner = std::make_unique<ScriptRunner>(ScriptParser::Parse(script));
        platform::Engine::Get().StartTask(mRunner->CoRun());
        EXPECT_TRUE(RunUntil([this] { return mRunner->Finished(); }, 15.f)) << script;
        return mRunner->Error();
    }

    std::unique_ptr<ScriptRunner> mRunner;
};

TEST_F(ScriptRunnerTest, ATapThatAnAdWouldTakeStopsTheRunAndAnUncoveredOneGoesThrough) {
    // The house interstitial over the sign-in gift, as it comes over a level's result.
    auto ad = std::make_unique<platform::Overlay>("Device/HouseAdShop");
    ASSERT_TRUE(ad->Valid());
    ad->Root()->SetName(platform::DesktopAdNetwork::INTERSTITIAL_NODE);
    const std::string error = Play("tap Sign/Board/BtnOk\n");
    EXPECT_TRUE(error.starts_with("line 1: tap: Sign/Board/BtnOk is covered by DesktopInterstitial/")) << error;
    Seconds(1.f);
    EXPECT_TRUE(IsOpen("Sign"));

    ad.reset();
    EXPECT_EQ(Play("tap Sign/Board/BtnOk\nwait 3\n"), "");
    EXPECT_FALSE(IsOpen("Sign"));
}

TEST_F(ScriptRunnerTest, AutoplayUnderABoardThatStaysStopsTheRun) {
    ZRKUIManager::Inst().CloseUI("Sign");
    ZRKUIManager::Inst().OpenUI("Level", {std::string("2_1")});
    ASSERT_TRUE(RunUntil([] { return IsOpen("Level"); }, 3.f));
    ZRKUIManager::Inst().OpenUI("Setting");
    ASSERT_TRUE(RunUntil([] { return IsOpen("Setting"); }, 3.f));
    EXPECT_EQ(Play("autoplay 0.3\n"), "line 1: autoplay: Setting is open over the level");
}

}  // namespace
