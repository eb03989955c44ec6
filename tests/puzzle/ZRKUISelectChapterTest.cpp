/*
 * Checks the chapter selection screen against the saved progress it draws from. A test first
 * writes progress into the level model, then opens the screen by name and reads sprites, labels
 * and active flags from its nodes. That order matters, because an item takes its look from the
 * progress present when it is shown. The later tests drive the same screen with drags, taps and a
 * method call by name, and then look at the page, the open screens or the redrawn item.
 */
#include <gtest/gtest.h>

#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "puzzle/ZRKLevelModel.h"
#include "puzzle/ZRKUISelectChapter.h"
#include "tests/puzzle/SelectionFixture.h"
#include "ui/ZRKUIManager.h"

namespace {

using platform::Node;

class ZRKUISelectChapterTest : public SelectionFixture {
protected:
    // The cast is unchecked, so the name passed to GetUI has to belong to this class. Call it
    // after the screen has been opened.
    ZRKUISelectChapter* Screen() {
        return static_cast<ZRKUISelectChapter*>(ZRKUIManager::Inst().GetUI("SelectChapter"));
    }
    // The lookup uses at(), so an id without an item throws instead of adding an empty entry to
    // the screen's own map.
    Node* Item(int id) { return Screen()->mChapterTransDic.at(id); }
    // Without a path this reads the item's own background sprite; with one, the sprite of the
    // child at that path.
    std::string Sprite(int id, const char* path = nullptr) {
        Node* n = path ? Item(id)->Find(path) : Item(id);
        return n->GetComponent<platform::Sprite>()->spriteName;
    }
    platform::Label* Label(int id, const char* path) { return Item(id)->Find(path)->GetComponent<platform::Label>(); }
    platform::ScrollView* Pager() { return Child("SelectChapter/ScrollViewHor")->GetComponent<platform::ScrollView>(); }
};

TEST_F(ZRKUISelectChapterTest, EnoughFlowersUnlockAChapterTheFirstTimeItIsShown) {
    auto& model = ZRKLevelModel::Inst();
    // These 37 flowers lie between the two thresholds tested: enough for chapter 2, which needs
    // 35, and short of the 100 for chapter 3. One open therefore shows a finished, a newly opened
    // and a locked item side by side.
    model.SaveTotalFlower(37);
    model.SaveFinishLevel(1, 45);
    model.SaveChapterFlower(1, 37);
    OpenScreen("SelectChapter");

    EXPECT_EQ(Sprite(1), "ItemBg2");  // finished
    EXPECT_EQ(Sprite(1, "StateSprite"), "Cup");
    EXPECT_EQ(Label(1, "ChapterName")->color, ZRKUISelectChapter::mColorYellow1);
    EXPECT_EQ(Label(1, "ProgressBar/Label")->text, "37/45");

    EXPECT_EQ(Sprite(2), "ItemBg1");  // opened by 37 >= 35 flowers, and stored
    EXPECT_EQ(Sprite(2, "StateSprite"), "Flower2");
    EXPECT_EQ(Label(2, "Desc")->color, ZRKUISelectChapter::mColorGreen2);
    EXPECT_FALSE(Item(2)->Find("UnlockCondition")->ActiveSelf());
    // Looks in the stored unlock record, so an item that was merely drawn as open would not pass.
    EXPECT_NE(model.ReadUnlockChapter().find('2'), std::string::npos);

    EXPECT_EQ(Sprite(3), "ItemBgGray");  // 100 needed
    EXPECT_EQ(Sprite(3, "StateSprite"), "Lock2");
    EXPECT_EQ(Sprite(3, "ProgressBar/Background"), "ProgressBg2");
    EXPECT_EQ(Label(3, "ChapterName")->color, ZRKUISelectChapter::mColorGray1);
    EXPECT_EQ(Label(3, "UnlockCondition/Label")->text, "100");
    EXPECT_TRUE(Item(3)->Find("UnlockCondition")->ActiveSelf());
    EXPECT_EQ(Child("SelectChapter/TopPanel/Flower/Label")->GetComponent<platform::Label>()->text, "37");
}

TEST_F(ZRKUISelectChapterTest, OnePagePerCategoryAndOpeningOnAChapterShowsItsPage) {
    OpenScreen("SelectChapter");
    Node* grid = Child("SelectChapter/ScrollViewHor/Grid");
    ASSERT_EQ(grid->ChildCount(), 2u);
    EXPECT_NE(grid->Find("Page0/Base/Title"), nullptr);
    EXPECT_EQ(grid->Find("Page1/Premium/Title")->GetComponent<platform::Label>()->text, "Grand Estates");
    EXPECT_FALSE(Child("SelectChapter/TestBtn")->ActiveSelf());
    EXPECT_FALSE(Child("SelectChapter/LeftArrowBtn")->ActiveSelf());
    EXPECT_EQ(Screen()->mCurCategory, 1);

    ZRKUIManager::Inst().CloseUI("SelectChapter");
    // The argument is a chapter id. Chapter 3 lies on page 1, counted from 0, which is category 2,
    // counted from 1.
    OpenScreen("SelectChapter", {3});
    EXPECT_EQ(Screen()->mCurPage, 1);
    EXPECT_EQ(Screen()->mCurCategory, 2);
    // The grid pointer was taken before the close, so this line also relies on the screen keeping
    // its nodes when it is closed and reopened.
    EXPECT_NEAR(grid->Find("Page1")->WorldPosition().x, 0.f, 1.f);
    EXPECT_TRUE(Child("SelectChapter/LeftArrowBtn")->ActiveSelf());
    EXPECT_FALSE(Child("SelectChapter/RightArrowBtn")->ActiveSelf());
}

TEST_F(ZRKUISelectChapterTest, SwipesOnItemsGoToThePagerSidewaysAndToTheListUpAndDown) {
    OpenScreen("SelectChapter");
    platform::Vec2 onItem = Item(1)->WorldPosition().XY();
    platform::ScrollView* list = platform::ScrollView::Find(Item(1)->Parent());
    // Moves 10 sideways and 60 up, so the vertical part decides: the list scrolls and the pager
    // must stay at 0.
    Drag(onItem, onItem + platform::Vec2{10, 60}, 6);
    EXPECT_NEAR(Pager()->Offset().x, 0.f, 0.01f);
    EXPECT_GT(list->Offset().y, 0.f);  // dragged up, then springs back: a short list fits
    // The list needs time to spring back, because the next drag starts from the item position
    // measured before the first one.
    Seconds(1.5f);
    EXPECT_NEAR(list->Offset().y, 0.f, 1.f);

    // The reverse case: 300 sideways against 20 up, started on the same item, has to turn the
    // page.
    Drag(onItem, onItem + platform::Vec2{-300, 20}, 8);
    ASSERT_TRUE(RunUntil([&] { return Screen()->mCurPage == 1; }, 3.f));
    EXPECT_EQ(Screen()->mCurCategory, 2);
    EXPECT_FALSE(IsOpen("SelectLevel"));  // a swipe is no tap
}

TEST_F(ZRKUISelectChapterTest, TapsOpenTheLevelSelectionOrTheUnlockBoard) {
    OpenScreen("SelectChapter");
    Tap(Item(2));  // locked: 0 of 35 flowers
    EXPECT_TRUE(IsOpen("SelectChapter"));
    // The proof depends on what is linked in. With the board class present the board must open
    // within two seconds; without it the log line stands in for it.
    bool board = ZRKUIManager::ClassExists("ZRKUIMaxin") ? RunUntil([&] { return IsOpen("Maxin"); }, 2.f)
                                                         : mLog.Contains("chapter 2 is locked");
    EXPECT_TRUE(board);
    ZRKUIManager::Inst().CloseUI("Maxin");
    Frames(2);

    Tap(Item(1));
    // The selection must be closed right after the tap, while the level screen may take up to
    // three seconds to appear.
    EXPECT_FALSE(IsOpen("SelectChapter"));
    ASSERT_TRUE(RunUntil([&] { return IsOpen("SelectLevel"); }, 3.f));
}

TEST_F(ZRKUISelectChapterTest, UpdateItemByNameAfterABuyPlaysTheUnlockAnimation) {
    OpenScreen("SelectChapter");
    // The unlock goes into the model first, because UpdateItem redraws the item from stored
    // progress. The call by name passes the chapter and a true flag, and the animation node must
    // then exist under the item.
    ZRKLevelModel::Inst().UnlockChapter(3);
    ZRKUIManager::Inst().CallUIMethod("SelectChapter", "UpdateItem", {3, true});
    EXPECT_EQ(Sprite(3), "ItemBg1");
    EXPECT_NE(Item(3)->Find("UnlockAni/UnlockAniTemp"), nullptr);
}

}  // namespace
