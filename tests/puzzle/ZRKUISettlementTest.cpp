/*
 * Checks the screen shown after a level is finished: its counting progress label and where its two
 * buttons lead. Finish records a first finish in the level model and then opens the screen, so the
 * label counts from the share before that level to the share after it. The button tests wait until
 * the screen has closed, then read what it left behind: calls queued for the level screen, or the
 * arguments another screen was opened with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "puzzle/ZRKLevelModel.h"
#include "puzzle/ZRKUISettlement.h"
#include "tests/puzzle/ResultScreenFixture.h"
#include "ui/ZRKUIManager.h"
#include "ui/ZRKUIState.h"

namespace {

class ZRKUISettlementTest : public ResultScreenFixture {
protected:
    // Opens the screen after a finish of `levelId` (recorded first when it is a first finish).
    void Finish(const std::string& levelId, bool isNewPass) {
        // Has to come before the open, as the screen works out its percentages from the saved
        // count. A replay must not raise that count.
        if (isNewPass) ZRKLevelModel::Inst().IncFinishLevel(levelId);
        ASSERT_TRUE(Open("Settlement", {levelId, isNewPass}));
    }
    platform::Label* Label(const std::string& path) const {
        return Child("Settlement", path)->GetComponent<platform::Label>();
    }
    bool Shows(const std::string& path) const { return Child("Settlement", path)->ActiveSelf(); }
    // Every text the unfinished progress label shows until the finished one appears or time runs out.
    std::vector<std::string> WatchCount(float seconds) {
        // Holds each text once per change, so its size is the number of steps seen. A hidden label
        // adds nothing, and an empty result means the count never showed.
        std::vector<std::string> shown;
        // Seconds become frames at 60 a second; the label is read before each frame, so the
        // starting value is caught too.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            const std::string& text = Label("Board/Progress/UnFinish")->text;
            if (Shows("Board/Progress/UnFinish") && (shown.empty() || shown.back() != text)) shown.push_back(text);
            Frames(1);
        }
        return shown;
    }
    void SetChapterFinished(int chapter, int count) { ZRKLevelModel::Inst().SaveFinishLevel(chapter, count); }
    void TapNext() { Tap(Child("Settlement", "Board/BtnNext")); }
    bool RunUntilClosed() {
        return RunUntil([&] { return !IsOpen("Settlement"); }, 3.f);
    }
};

TEST_F(ZRKUISettlementTest, AFirstFinishCountsTheChapterProgressUpByTenths) {
    // Chapter 2 has six levels. One finished gives 1/6, or 16.7, and the finish of 2_2 makes it
    // 2/6, or 33.3.
    SetChapterFinished(2, 1);
    Finish("2_2", true);
    EXPECT_EQ(Label("Board/Progress/UnFinish")->text, "16.7");
    EXPECT_EQ(Label("Board/BtnNext/Animation/Label")->text, "Next");
    std::vector<std::string> shown = WatchCount(10);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "16.7");
    EXPECT_EQ(shown[1], "16.8");
    EXPECT_EQ(shown.back(), "33.3");
    // From 16.7 to 33.3 in tenths is 166 steps, plus the starting value: 167 texts. A skipped or
    // repeated tenth would change the number.
    EXPECT_EQ(shown.size(), 167u);
    EXPECT_FALSE(Shows("Board/Progress/Finish"));
    for (const char* path : {"Board/AgainBtn", "Board/BtnNext", "Board/Progress", "Board/LabelTitle"}) {
        // By now the entry animation has run out, so the parts must have settled near their full
        // size.
        platform::Vec3 s = Child("Settlement", path)->localScale;
        EXPECT_NEAR(s.x, 1.f, 0.05f) << path;
        EXPECT_NEAR(s.y, 1.f, 0.09f) << path;
    }
}

TEST_F(ZRKUISettlementTest, AReplayInAFinishedChapterShowsAHundredAtOnce) {
    // All three levels are already finished and a replay adds none, so there is nothing to count
    // up.
    SetChapterFinished(1, 3);
    Finish("1_2", false);
    std::vector<std::string> shown = WatchCount(2);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(Shows("Board/Progress/Finish"));
    EXPECT_EQ(Label("Board/Progress/Finish")->text, "100");
}

TEST_F(ZRKUISettlementTest, TheLastLevelOfAChapterCountsToAHundredAndReadsOK) {
    SetChapterFinished(1, 2);
    Finish("1_3", true);
    EXPECT_EQ(Label("Board/BtnNext/Animation/Label")->text, "OK");
    // The way from 66.7 to 100.0 is 333 steps, twice that of the chapter 2 test, hence the longer
    // watch.
    std::vector<std::string> shown = WatchCount(18);
    EXPECT_EQ(shown.front(), "66.7");
    EXPECT_EQ(shown.back(), "100.0");
    EXPECT_TRUE(Shows("Board/Progress/Finish"));
    EXPECT_FALSE(Shows("Board/Progress/UnFinish"));
    EXPECT_EQ(Label("Board/Progress/Finish")->text, "100");
}

TEST_F(ZRKUISettlementTest, AgainActsOnceAndAsksTheLevelScreenToReset) {
    Finish("1_1", true);
    Seconds(1);
    auto* screen = dynamic_cast<ZRKUISettlement*>(ZRKUIManager::Inst().GetUI("Settlement"));
    Tap(Child("Settlement", "Board/AgainBtn"));
    // The flag drops with the first tap and blocks the second button until the screen has closed.
    EXPECT_FALSE(screen->mCanClose);
    TapNext();  // ignored while closing
    ASSERT_TRUE(RunUntilClosed());
    ZRKUIState* level = ZRKUIManager::Inst().GetUIState("Level");
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->mCallbackList);
    // The wish is queued by method name on the level screen's state. Exactly one entry shows that
    // the ignored tap on Next queued nothing.
    EXPECT_EQ(*level->mCallbackList, std::deque<std::string>{"Reset"});
    // Set again after closing, so the same screen object can be used for the next finish.
    EXPECT_TRUE(screen->mCanClose);
    EXPECT_FALSE(mLog.Contains("NextLevel"));
}

TEST_F(ZRKUISettlementTest, NextWithinTheChapterShowsTheNextLevelInPlace) {
    Finish("1_1", true);
    Seconds(1);
    TapNext();
    ASSERT_TRUE(RunUntilClosed());
    ZRKUIState* level = ZRKUIManager::Inst().GetUIState("Level");
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->mCallbackList);
    EXPECT_EQ(*level->mCallbackList, std::deque<std::string>{"NextLevel"});
    // Arguments are kept in a list beside the names, so the front entry belongs to the queued
    // NextLevel call.
    EXPECT_EQ(level->mCallbackListArgs->front(), platform::Args{std::string("1_2")});
}

TEST_F(ZRKUISettlementTest, NextAcrossAChapterOrAfterTheLastLevelLeavesTheLevelForTheSelection) {
    // The same last level leads to different places: a first finish of 1_3 offers chapter 2, a
    // replay returns to the levels of chapter 1 at 1_3. A first finish of 3_1 stays with the
    // levels of chapter 3.
    struct Case {
        const char* level;
        bool isNewPass;
        const char* screen;
        platform::Args args;
    } cases[] = {
        {"1_3", true, "SelectChapter", {2}},
        {"1_3", false, "SelectLevel", {1, std::string("1_3")}},
        {"3_1", true, "SelectLevel", {3}},
    };
    auto& ui = ZRKUIManager::Inst();
    for (const Case& c : cases) {
        mLog.Clear();
        // Both counts are put back on each pass, since a first finish in an earlier case has
        // raised them: 1_3 takes chapter 1 from 2 to 3.
        SetChapterFinished(1, 2);
        SetChapterFinished(3, 0);
        Finish(c.level, c.isNewPass);
        Seconds(1);
        TapNext();
        ASSERT_TRUE(RunUntilClosed()) << c.level;
        Frames(2);
        EXPECT_FALSE(IsOpen("Level")) << c.level;
        ASSERT_NE(ui.GetUIState(c.screen), nullptr) << c.level;
        EXPECT_EQ(ui.GetUIState(c.screen)->mOpenArgs, c.args) << c.level;
        // Closes the target screen so that the next case cannot pass on one left open by this one.
        ui.CloseUI(c.screen);
    }
}

}  // namespace
