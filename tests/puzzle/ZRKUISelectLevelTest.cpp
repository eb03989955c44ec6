/*
 * Checks the level selection screen: how its items look, which page it opens on, how pages turn
 * and what a tap leads to. Tests save a count of finished levels, open the screen with a chapter
 * and sometimes a level id, and then compare nodes with the screen's own page fields. Item ids
 * join chapter and level, as in "1_7", while pages count from 0. Input that moves a page is
 * followed by a wait, since the page glides into place over several frames.
 */
#include <gtest/gtest.h>

#include "platform/Node.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "puzzle/ZRKLevelModel.h"
#include "puzzle/ZRKUISelectLevel.h"
#include "tests/puzzle/SelectionFixture.h"
#include "ui/ZRKUIManager.h"

// The level screen the playable tile opens.

namespace {

using platform::Node;

class ZRKUISelectLevelTest : public SelectionFixture {
protected:
    ZRKUISelectLevel* Screen() { return static_cast<ZRKUISelectLevel*>(ZRKUIManager::Inst().GetUI("SelectLevel")); }
    // An unknown id throws here, so a test naming a level that was not built fails at once.
    Node* Item(const std::string& id) { return Screen()->mItemTransDic.at(id); }
    bool Shown(const std::string& id, const char* child) { return Item(id)->Find(child)->ActiveSelf(); }
    std::string Text(const std::string& id) {
        return Item(id)->Find("LevelName")->GetComponent<platform::Label>()->text;
    }
    std::string Bg(const std::string& id) { return Item(id)->GetComponent<platform::Sprite>()->spriteName; }
    // The selection mark sits over the point of this page.
    bool MarkOn(int page) {
        // The points are children of Root, while the mark is its sibling. Adding Root's own x
        // brings both into the same space: with Root at 5 and a point at 20, the mark must be at
        // 25. The comparison is exact, so the mark has to be placed by the same sum and not be
        // halfway through a move.
        Node* root = Child("SelectLevel/Indicator/Root");
        return Child("SelectLevel/Indicator/SelectPoint")->localPosition.x ==
               root->localPosition.x + root->Child(static_cast<size_t>(page))->localPosition.x;
    }
    const platform::Vec2 kPager{0, 4};
};

TEST_F(ZRKUISelectLevelTest, ItemsShowFinishedPlayableAndLockedLevels) {
    // With seven levels finished, 1 to 7 are done, 8 is the one to play and everything from 9 on
    // is locked.
    ZRKLevelModel::Inst().SaveFinishLevel(1, 7);
    OpenScreen("SelectLevel", {1});
    struct Case {
        const char* id;
        std::string text, bg;
        bool flower, lock, gift, state;
    };
    // Besides the three states, the table covers reward levels on both sides of the progress: 1_5
    // has lost its gift mark, 1_15 still shows it next to the lock. A locked item shows no number,
    // hence the empty text.
    const Case cases[] = {
        {"1_7", "07", "HexaSelectBg2", true, false, false, true},
        {"1_5", "05", "HexaSelectBg2", true, false, false, true},  // a reward level already finished
        {"1_8", "08", "HexaSelectBg", false, false, false, false},
        {"1_9", "", "HexaSelectGray", false, true, false, false},
        {"1_15", "", "HexaSelectGray", false, true, true, false},  // a reward level still ahead
    };
    for (const Case& c : cases) {
        // Adds the level id to any failure below, as the checks are shared by all rows.
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Text(c.id), c.text);
        EXPECT_EQ(Bg(c.id), c.bg);
        EXPECT_EQ(Shown(c.id, "Flower"), c.flower);
        EXPECT_EQ(Shown(c.id, "Lock"), c.lock);
        EXPECT_EQ(Shown(c.id, "Gift"), c.gift);
        EXPECT_EQ(Shown(c.id, "StateSprite"), c.state);
    }
    auto* state = Item("1_7")->Find("StateSprite")->GetComponent<platform::Sprite>();
    EXPECT_EQ(state->spriteName, "State1");
    EXPECT_EQ(Item("1_8")->Find("StateSprite")->ActiveSelf(), false);
    EXPECT_EQ(Child("SelectLevel/Title")->GetComponent<platform::Label>()->text, "Spring");
}

TEST_F(ZRKUISelectLevelTest, OpensOnThePageOfTheLastFinishedOrTheGivenLevel) {
    // Twenty finished levels are the edge of the first page: the last finished one has index 19
    // and must still give page 0, not page 1.
    ZRKLevelModel::Inst().SaveFinishLevel(1, 20);
    OpenScreen("SelectLevel", {1});
    EXPECT_EQ(Screen()->mTotalPage, 3);
    EXPECT_EQ(Child("SelectLevel/Indicator/Root")->ChildCount(), 3u);
    EXPECT_EQ(Screen()->mCurPage, 0);  // level index 19
    EXPECT_TRUE(MarkOn(0));
    EXPECT_FALSE(Child("SelectLevel/LeftArrowBtn")->ActiveSelf());
    EXPECT_TRUE(Child("SelectLevel/RightArrowBtn")->ActiveSelf());

    ZRKUIManager::Inst().CloseUI("SelectLevel");
    // The level id in the second argument overrides the saved progress, which would have opened
    // page 0 again.
    OpenScreen("SelectLevel", {1, std::string("1_45")});
    EXPECT_EQ(Screen()->mCurPage, 2);
    EXPECT_TRUE(MarkOn(2));
    EXPECT_TRUE(Child("SelectLevel/LeftArrowBtn")->ActiveSelf());
    EXPECT_FALSE(Child("SelectLevel/RightArrowBtn")->ActiveSelf());
    // Page 2 is the one in view: its tiles sit around the view's centre.
    EXPECT_NEAR(Item("1_43")->WorldPosition().x, 90.f, 1.f);
}

TEST_F(ZRKUISelectLevelTest, ChangingChapterRebuildsItemsAndIndicator) {
    OpenScreen("SelectLevel", {1});
    ZRKUIManager::Inst().CloseUI("SelectLevel");
    OpenScreen("SelectLevel", {2});
    // Six entries mean that the items of chapter 1 have left the map; had they stayed, the count
    // would be far higher. This holds at once, whereas the old page nodes need the frames below to
    // go.
    EXPECT_EQ(Screen()->mItemTransDic.size(), 6u);
    EXPECT_EQ(Screen()->mTotalPage, 1);
    Frames(2);  // the pages of chapter 1 are gone at the end of the frame
    EXPECT_EQ(Child("SelectLevel/ScrollView/Grid")->ChildCount(), 1u);
    // A single page is both the first and the last, so neither arrow has anywhere to lead.
    EXPECT_FALSE(Child("SelectLevel/LeftArrowBtn")->ActiveSelf());
    EXPECT_FALSE(Child("SelectLevel/RightArrowBtn")->ActiveSelf());
}

TEST_F(ZRKUISelectLevelTest, SwipesWheelAndArrowsTurnPagesAndSettleOnOne) {
    OpenScreen("SelectLevel", {1});
    // A quick swipe to the left shows the next page.
    Drag({200, 0}, {-100, 0}, 8);
    // The wait watches the grid helper's page and the next check reads the screen's, so the two
    // counts must agree once the swipe is over.
    ASSERT_TRUE(RunUntil([&] { return Screen()->mGridHelper.GetCurrentPage() == 1; }, 3.f));
    EXPECT_EQ(Screen()->mCurPage, 1);
    EXPECT_TRUE(MarkOn(1));
    EXPECT_NEAR(Screen()->mGridHelper.GetPage(1)->WorldPosition().x, 0.f, 1.f);
    // A short slow drag springs back to the same page.
    Drag({0, 0}, {-30, 0}, 30);
    // Lets the spring finish; the position check would otherwise catch the page on its way back.
    Seconds(1.5f);
    EXPECT_EQ(Screen()->mCurPage, 1);
    EXPECT_NEAR(Screen()->mGridHelper.GetPage(1)->WorldPosition().x, 0.f, 1.f);
    // The wheel turns one page a step, and stops at the last.
    Wheel(kPager, -1);
    Seconds(1.5f);
    EXPECT_EQ(Screen()->mCurPage, 2);
    // The screen is already on page 2 of 0 to 2, so this further step must change nothing.
    Wheel(kPager, -1);
    Seconds(1.5f);
    EXPECT_EQ(Screen()->mCurPage, 2);
    // Only the page in view takes taps.
    EXPECT_FALSE(Item("1_1")->GetComponent<platform::Collider>()->Enabled());
    // The arrow moves from page 2 to page 1, one page for a tap, like the wheel.
    Tap(Child("SelectLevel/LeftArrowBtn"));
    Seconds(1.5f);
    EXPECT_EQ(Screen()->mCurPage, 1);
}

TEST_F(ZRKUISelectLevelTest, LockedLevelAnswersWithTheMessageAndPlayableOneStarts) {
    // Two finished levels make 1_3 the playable one and 1_4 the first locked one, so the taps test
    // both sides of the boundary.
    ZRKLevelModel::Inst().SaveFinishLevel(1, 2);
    OpenScreen("SelectLevel", {1});
    Tap(Item("1_4"));
    EXPECT_TRUE(IsOpen("SelectLevel"));
    // Asks for the screen itself and not whether it is open, so even a level screen created but
    // kept hidden would fail.
    EXPECT_EQ(ZRKUIManager::Inst().GetUI("Level"), nullptr);
    // Where the message class is linked in, its screen must open; otherwise the same text is
    // expected in the log.
    bool messaged = ZRKUIManager::ClassExists("ZRKUIMessage") ? RunUntil([&] { return IsOpen("Message"); }, 2.f)
                                                              : mLog.Contains("The level is locked!");
    EXPECT_TRUE(messaged);

    Tap(Item("1_3"));
    EXPECT_FALSE(IsOpen("SelectLevel"));
    // Either screen counts as a start, since a level may be entered by way of the guide.
    EXPECT_TRUE(RunUntil([&] { return IsOpen("Level") || IsOpen("Guide"); }, 3.f));
}

TEST_F(ZRKUISelectLevelTest, BackReturnsToTheChapterSelection) {
    OpenScreen("SelectLevel", {1});
    Tap(Child("SelectLevel/BackBtn"));
    EXPECT_FALSE(IsOpen("SelectLevel"));
    EXPECT_TRUE(RunUntil([&] { return IsOpen("SelectChapter"); }, 3.f));
}

}  // namespace
