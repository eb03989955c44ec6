/*
 * Checks which result screen follows a finished level, what the chapter-complete screen shows and
 * where it leads. The tests build up progress with IncFinishLevel, then either ask ResultScreen
 * directly or open ChapterDone with a level id and read its labels. Both ways out, the OK button
 * and OnBack, are followed to the arguments handed to the next screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "puzzle/ZRKLevelModel.h"
#include "puzzle/ZRKUIChapterDone.h"
#include "tests/puzzle/ResultScreenFixture.h"
#include "ui/ZRKUIManager.h"
#include "ui/ZRKUIState.h"

namespace {

// The test catalogue: chapter 1 of three levels, chapter 3 the last of the game.
class ZRKUIChapterDoneTest : public ResultScreenFixture {
protected:
    // A caller may have finished 1_1 already: the first test does, and still expects the chapter
    // to be complete afterwards.
    void FinishChapterOne() {
        for (const char* id : {"1_1", "1_2", "1_3"}) ZRKLevelModel::Inst().IncFinishLevel(id);
    }
    std::string Text(const std::string& path) const {
        return Child("ChapterDone", path)->GetComponent<platform::Label>()->text;
    }
};

TEST_F(ZRKUIChapterDoneTest, OnlyTheFirstFinishThatCompletesAChapterIsCelebrated) {
    ZRKLevelModel::Inst().IncFinishLevel("1_1");
    // One of three levels is done, so even a first finish leads to the ordinary settlement.
    EXPECT_EQ(ZRKUIChapterDone::ResultScreen("1_1", true), "Settlement");
    FinishChapterOne();
    EXPECT_EQ(ZRKUIChapterDone::ResultScreen("1_3", true), "ChapterDone");
    EXPECT_EQ(ZRKUIChapterDone::ResultScreen("1_3", false), "Settlement");  // a replay
}

TEST_F(ZRKUIChapterDoneTest, AChapterShowsItsFlowersAndTheLastChapterHasWordsOfItsOwn) {
    FinishChapterOne();
    ASSERT_TRUE(Open("ChapterDone", {std::string("1_3")}));
    EXPECT_EQ(Text("Board/LabelTitle"), "Chapter Complete!");
    EXPECT_EQ(Text("Board/Flowers/Label"), "3/3");
    EXPECT_EQ(Text("Board/BtnOk/Animation/Label"), "Next");
    ZRKUIManager::Inst().CloseUI("ChapterDone");

    // Chapter 3 has no successor, so it gets its own title and button text, although this test
    // finishes nothing in chapter 2.
    ZRKLevelModel::Inst().IncFinishLevel("3_1");
    ASSERT_TRUE(Open("ChapterDone", {std::string("3_1")}));
    EXPECT_EQ(Text("Board/LabelTitle"), "Valley Harvested!");
    EXPECT_EQ(Text("Board/BtnOk/Animation/Label"), "OK");
}

TEST_F(ZRKUIChapterDoneTest, GoingOnLeadsWhereTheSettlementWouldAndBackDoesTheSame) {
    auto& ui = ZRKUIManager::Inst();
    FinishChapterOne();
    ASSERT_TRUE(Open("ChapterDone", {std::string("1_3")}));
    Seconds(1);  // the board pops in first
    Tap(Child("ChapterDone", "Board/BtnOk"));
    ASSERT_TRUE(RunUntil([] { return !IsOpen("ChapterDone"); }, 3.f));
    Frames(2);
    ASSERT_NE(ui.GetUIState("SelectChapter"), nullptr);
    EXPECT_EQ(ui.GetUIState("SelectChapter")->mOpenArgs, (platform::Args{2}));  // the next chapter

    ZRKLevelModel::Inst().IncFinishLevel("3_1");
    ASSERT_TRUE(Open("ChapterDone", {std::string("3_1")}));
    ui.GetUI("ChapterDone")->OnBack();
    Frames(2);
    EXPECT_FALSE(IsOpen("ChapterDone"));
    // There is no chapter 4 to go on to, so the way leads to the level selection of chapter 3
    // itself.
    ASSERT_NE(ui.GetUIState("SelectLevel"), nullptr);
    EXPECT_EQ(ui.GetUIState("SelectLevel")->mOpenArgs, (platform::Args{3}));
}

}  // namespace
