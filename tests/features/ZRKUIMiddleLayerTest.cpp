/*
 * Checks the layer that shows due boards one at a time, both when the game starts and between two
 * chapters. While a board is waiting, the layer stays open and what comes next is held back: the
 * main view keeps loading, or the next chapter's selection stays closed. Closing the last board
 * closes the layer and lets the game go on.
 */
#include "core/ZRKEvent.h"
#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "puzzle/ZRKLevelModel.h"
#include "tests/features/RetentionFixture.h"
#include "ui/ZRKUIManager.h"
#include "ui/ZRKUIState.h"

namespace {

class ZRKUIMiddleLayerTest : public RetentionFixture {
protected:
    // The rating prompt due as well: as many boards today as on the last day (none).
    static void RateDue() {
        Store().setIntDataByKey(ZRKLevelModel::LEVEL_COUNT_LAST_KEY, 0);
        Store().setIntDataByKey(ZRKLevelModel::LAST_CALC_TOTAL_TIMES_DATE_KEY, 20230228);
    }
    static bool MainViewLoaded() {
        platform::Node* loading = Child("MainView", "LoadingLabel");
        // A missing label counts as not loaded, so this can be polled before the main view exists.
        return loading && !loading->ActiveSelf();
    }
};

TEST_F(ZRKUIMiddleLayerTest, DueBoardsShowOneAfterAnotherBeforeTheMainViewFinishesLoading) {
    // The counts are written before the start, because the boards that are due get picked while
    // the main view loads.
    RateDue();
    ASSERT_TRUE(StartGame());
    auto& ui = ZRKUIManager::Inst();
    ASSERT_TRUE(RunUntil([&] { return ui.IsOpen("Sign"); }, 2.f));
    EXPECT_TRUE(ui.IsOpen("MiddleLayer"));
    EXPECT_FALSE(ui.IsOpen("Rate"));
    EXPECT_FALSE(MainViewLoaded());
    int before = Diamonds();
    Seconds(0.7f);
    Tap("Sign", "Board/BtnOk");
    ASSERT_TRUE(RunUntil([&] { return ui.IsOpen("Rate"); }, 3.f));
    EXPECT_FALSE(ui.IsOpen("Sign"));
    // The 5 diamonds are the payment for the first sign-in day, and they are already on the label
    // when the second board opens.
    EXPECT_EQ(LabelOf("MiddleLayer", "Diamond/DiamondLabel")->text, std::to_string(before + 5));

    // A change while the count animates restarts it towards the newest balance.
    ZRKEvent::DiamondChangeEvent()(45, 50);
    Seconds(0.2f);
    ZRKEvent::DiamondChangeEvent()(50, 70);
    Seconds(1.f);
    // The events alone drive the label here, as the wallet is not touched: it ends at 70, the
    // target of the second event, and not at 50.
    EXPECT_EQ(LabelOf("MiddleLayer", "Diamond/DiamondLabel")->text, "70");

    Seconds(0.7f);
    Tap("Rate", "Board/LaterBtn");
    EXPECT_TRUE(RunUntil([&] { return !ui.IsOpen("MiddleLayer"); }, 2.f));
    EXPECT_FALSE(ui.IsOpen("Rate"));
    EXPECT_TRUE(MainViewLoaded());
    EXPECT_EQ(Store().getIntDataByKey("rate_date"), 20230228);
}

TEST_F(ZRKUIMiddleLayerTest, WithNothingDueTheMiddleLayerNeverOpens) {
    mDueBoards = false;
    ASSERT_TRUE(StartGame());
    bool opened = false;
    EXPECT_TRUE(RunUntil(
        [&] {
            // Collects the state on every poll, so a layer that opened briefly and closed before
            // loading ended is still noticed.
            opened |= IsOpen("MiddleLayer");
            return MainViewLoaded();
        },
        2.f));
    EXPECT_FALSE(opened);
}

TEST_F(ZRKUIMiddleLayerTest, NextAfterAChaptersLastLevelFinishedForTheFirstTimeOpensTheNextChapter) {
    mDueBoards = false;
    ASSERT_TRUE(StartGame());
    RateDue();
    // Clears the last offer date, so that the rating is open again for today.
    Store().setIntDataByKey("rate_date", 0);
    auto& ui = ZRKUIManager::Inst();
    ASSERT_TRUE(Open("Level", {std::string("2_30")}));
    ASSERT_TRUE(Open("Settlement", {std::string("2_30"), true}));
    Seconds(3.f);  // its count-up and buttons
    Tap("Settlement", "Board/BtnNext");
    ASSERT_TRUE(RunUntil([&] { return ui.IsOpen("Rate"); }, 4.f));
    EXPECT_TRUE(ui.IsOpen("MiddleLayer"));
    Seconds(0.7f);
    Tap("Rate", "Board/GoBtn");
    ASSERT_TRUE(RunUntil([&] { return ui.IsOpen("SelectChapter"); }, 3.f));
    // The first argument is the chapter to open: 3, the one after chapter 2 of level 2_30.
    EXPECT_EQ(platform::ArgAs<int>(ui.GetUIState("SelectChapter")->mOpenArgs, 0), 3);
    EXPECT_FALSE(ui.IsOpen("Level"));
    EXPECT_FALSE(ui.IsOpen("MiddleLayer"));
}

}  // namespace
