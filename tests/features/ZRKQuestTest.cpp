/*
 * Covers the quests from counter to payment. Events reach the quest manager, which counts moves
 * and hints, has the quests that belong to the event checked, marks a met one as tipped and opens
 * one banner. The quest screen sorts the rows and pays a finished one when it is tapped. The
 * second fixture looks at a level that ends while the quest list lies over it: neither settlement
 * nor reward screen opens, so the manager keeps where to go next and a daily reward is paid
 * directly.
 */
#include "core/ZRKEvent.h"
#include "features/ZRKDailyQuestManager.h"
#include "features/ZRKDailyQuestModel.h"
#include "features/ZRKQuestManager.h"
#include "features/ZRKQuestModel.h"
#include "features/ZRKSignCtrl.h"
#include "features/ZRKUIQuest.h"
#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "puzzle/Crop.h"
#include "puzzle/ZRKLevelModel.h"
#include "storage/ZRKGameConfig.h"
#include "tests/features/RetentionFixture.h"
#include "ui/ZRKUIManager.h"
#include "ui/ZRKUIState.h"

namespace {

// One quest of every type, two of them on the same move count, and one of no known type.
constexpr const char* kQuests = R"({"QuestCfg":[
  {"Id":1,"QuestType":1,"Condition1":3,"Reward":5,"Title":"Moves A"},
  {"Id":2,"QuestType":1,"Condition1":3,"Reward":6,"Title":"Moves B"},
  {"Id":3,"QuestType":2,"Condition1":2,"Condition2":2,"Reward":7,"Title":"Level 2_2"},
  {"Id":4,"QuestType":3,"Condition1":1,"Reward":8,"Title":"A cup"},
  {"Id":5,"QuestType":4,"Condition1":2,"Reward":9,"Title":"Two days"},
  {"Id":6,"QuestType":5,"Condition1":1,"Reward":10,"Title":"A hint"},
  {"Id":7,"QuestType":6,"Condition1":2,"Condition2":4,"Reward":11,"Title":"Tomatoes"},
  {"Id":8,"QuestType":9,"Condition1":0,"Reward":12,"Title":"Broken"}],
 "QuestTypeCfg":[{"QuestType":5,"IsHideQuest":1}]})";

class ZRKQuestTest : public RetentionFixture {
protected:
    void SetUp() override {
        RetentionFixture::SetUp();
        mDueBoards = false;
        ASSERT_TRUE(StartGame());
        ZRKGameConfig cfg;
        ASSERT_TRUE(cfg.initWithString(kQuests));
        // Loaded after the start, so that these eight quests replace the shipped ones.
        Quests().LoadQuestConfig(cfg);
    }
    static ZRKQuestModel& Quests() { return ZRKQuestModel::Inst(); }
    static ZRKQuestManager& Manager() { return ZRKQuestManager::Inst(); }
    static ZRKLevelModel& Levels() { return ZRKLevelModel::Inst(); }
    static bool Banner() { return ZRKUIManager::Inst().IsOpen("QuestCompleteTips"); }
    static bool Tipped(int id) { return Quests().IsQuestTipsShown(id); }
    void CloseBanner() {
        ZRKUIManager::Inst().CloseUI("QuestCompleteTips");
        // Two frames let the closing settle before the next event, because a banner still on
        // screen makes the next one drop.
        Frames(2);
    }
};

TEST_F(ZRKQuestTest, EveryTypeMeasuresItsOwnCounterAndAnUnknownTypeNeverFinishes) {
    Levels().SaveMoveCount(4);
    Levels().SaveFinishLevel(2, 2);
    Levels().SaveUseHintCount(1);
    Levels().SaveCollectCropCount(Crop::eTomato, 3);
    Store().setIntDataByKey(ZRKSignCtrl::strMaxContinuousSignDays, 2);
    // Each entry is the quest id, then the player's value and the value needed. Quest 7 takes
    // Condition1 as the crop and Condition2 as the amount, so three tomatoes of four give {3, 4};
    // quest 4 has no cup yet and gives {0, 1}.
    const std::pair<int, std::pair<int, int>> cases[] = {{1, {4, 3}}, {3, {2, 2}}, {4, {0, 1}},
                                                         {5, {2, 2}}, {6, {1, 1}}, {7, {3, 4}}};
    for (auto [id, expected] : cases) {
        int player = 0, condition = 0;
        Quests().GetCheckCondition(id, player, condition);
        EXPECT_EQ(std::make_pair(player, condition), expected) << id;
    }
    EXPECT_FALSE(Quests().IsQuestFinished(7));
    // Quest 8 needs 0, so a plain comparison of 0 with 0 would finish it; its unknown type has to
    // be refused.
    EXPECT_FALSE(Quests().IsQuestFinished(8));
    EXPECT_TRUE(mLog.Contains("Error Type : 9"));
    EXPECT_FALSE(Quests().IsQuestFinished(99));
    EXPECT_TRUE(Quests().HasUnclaimedReward());
}

TEST_F(ZRKQuestTest, OneEventShowsOneBannerAndABannerOnScreenDropsTheNext) {
    // LevelStart loads the counters from the store, so it comes before the events that add to
    // them.
    Manager().LevelStart("2_1");
    ZRKEvent::PieceMove()(1);
    ZRKEvent::PieceMove()(2);
    EXPECT_FALSE(Banner());
    EXPECT_FALSE(Store().hasDataKey(ZRKLevelModel::LEVEL_MOVE_COUNT_KEY));  // counted in memory
    ZRKEvent::PieceMove()(1);                                               // the third move
    ASSERT_TRUE(RunUntil(Banner, 1.f));
    EXPECT_TRUE(Tipped(1));
    EXPECT_FALSE(Tipped(2));  // the same target, later in the list
    // The move that meets a quest also writes the count; the two before it left no key in the
    // store.
    EXPECT_EQ(Levels().ReadMoveCount(), 3);
    EXPECT_EQ(ZRKUIManager::Inst()
                  .GetUI("QuestCompleteTips")
                  ->GetNode()
                  ->Find("Content/Title")
                  ->GetComponent<platform::Label>()
                  ->text,
              "Moves A");

    ZRKEvent::UseHint()();  // while the banner shows: dropped, yet never shown later
    // The flag is set although no second banner came up, which is why the same quest stays silent
    // at the next hint below.
    EXPECT_TRUE(Tipped(6));
    CloseBanner();
    Manager().LevelStart("2_1");  // the stored hint count was saved at once
    EXPECT_EQ(Manager().UseHintCount(), 1);
    ZRKEvent::UseHint()();
    EXPECT_FALSE(Banner());
}

TEST_F(ZRKQuestTest, FinishedByCountQuestsWaitForTheirNextEvent) {
    // Saving the count raises no banner by itself, so quest 7, with 5 tomatoes where 4 are needed,
    // stays silent until CollectCropChange has it checked.
    Levels().SaveCollectCropCount(Crop::eTomato, 5);  // met before the game looked
    EXPECT_FALSE(Banner());
    ZRKEvent::FinishChapter()(2);  // not its event
    Frames(2);
    EXPECT_FALSE(Tipped(7));
    ZRKEvent::CollectCropChange()();
    ASSERT_TRUE(RunUntil(Banner, 1.f));
    EXPECT_TRUE(Tipped(7));
    CloseBanner();
    // Quest 3 is about level 2 of chapter 2, which is the id this event carries.
    ZRKEvent::FirstFinishLevel()("2_2");
    EXPECT_TRUE(RunUntil(Banner, 1.f));
    EXPECT_TRUE(Tipped(3));
    CloseBanner();
    // Two days would meet quest 5 at the event below; the claimed mark keeps the banner away.
    Quests().SaveQuestReceivedReward(5, true);  // claimed quests never show
    ZRKEvent::CumulativeLoginChange()(2);
    Frames(2);
    EXPECT_FALSE(Banner());
}

TEST_F(ZRKQuestTest, LevelEndWritesOnlyCountersThatChanged) {
    Manager().LevelStart("2_1");
    Manager().LevelEnd("2_1");
    // Unchanged counters get no key at all, not a stored 0.
    EXPECT_FALSE(Store().hasDataKey(ZRKLevelModel::LEVEL_MOVE_COUNT_KEY));
    EXPECT_FALSE(Store().hasDataKey(ZRKLevelModel::LEVEL_HINT_COUNT_KEY));
    ZRKEvent::PieceMove()(1);
    Manager().LevelEnd("2_1");
    EXPECT_EQ(Levels().ReadMoveCount(), 1);
}

TEST_F(ZRKQuestTest, AFinishedRowIsClaimedOnceAndSinksBelowTheUnclaimed) {
    Levels().SaveMoveCount(3);
    int wallet = Diamonds();
    std::vector<std::pair<int, int>> changes;
    // Records each change with its old and new amount, so a double payment would show as a second
    // pair.
    ZRKEvent::DiamondChangeEvent().Add(this, [&](int pre, int cur) { changes.emplace_back(pre, cur); });
    ASSERT_TRUE(OpenBoard("Quest"));
    auto* screen = dynamic_cast<ZRKUIQuest*>(ZRKUIManager::Inst().GetUI("Quest"));
    auto ids = [&] {
        std::vector<int> out;
        for (const QuestData* q : screen->Shown()) out.push_back(q->Id);
        return out;
    };
    // Three moves finish quests 1 and 2, which already have the lowest ids, so the order looks
    // like plain id order until the claim below moves quest 1 to the end.
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));  // finished first, then by id
    // The row item (one per line of the list) showing that title, unclaimed.
    auto row = [&](const std::string& title) -> platform::Node* {
        platform::Node* wrap = Child("Quest", "Quest/ScrollView/WrapContent");
        for (size_t i = 0; i < wrap->ChildCount(); ++i)
            for (size_t j = 0; j < wrap->Child(i)->ChildCount(); ++j) {
                platform::Node* item = wrap->Child(i)->Child(j);
                platform::Node* normal = item->Find("NormalNode");
                // The list may hold inactive items, and a claimed row has its NormalNode off; both
                // are skipped, so a null result for a known title can mean that it was claimed.
                if (!item->ActiveInHierarchy() || !normal || !normal->ActiveSelf()) continue;
                if (normal->Find("ChapterName")->GetComponent<platform::Label>()->text == title) return item;
            }
        return nullptr;
    };
    platform::Node* movesA = row("Moves A");
    ASSERT_NE(movesA, nullptr);
    EXPECT_EQ(movesA->Find("NormalNode/ProgressBar/Label")->GetComponent<platform::Label>()->text, "Get!");
    Tap(movesA);
    Tap(movesA);  // input is off during the flight
    Seconds(1.5f);
    EXPECT_EQ(Diamonds(), wallet + 5);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{wallet, wallet + 5}}));
    EXPECT_TRUE(Quests().IsQuestReceivedReward(1));
    EXPECT_EQ(ids().back(), 1);
    EXPECT_EQ(row("Moves A"), nullptr);  // shown as claimed now
    // The handler refers to the local vector, so it has to go before the test body ends.
    ZRKEvent::DiamondChangeEvent().Remove(this);
}

}  // namespace

namespace {

// A level finishing while the player looks at the quest list over it (through the banner).
class LevelEndUnderQuestsTest : public RetentionFixture {
protected:
    void SetUp() override {
        RetentionFixture::SetUp();
        mDueBoards = false;
        // Set before StartGame, since the first level entered would otherwise be the tutorial.
        Store().setBoolDataByKey("guide_finish1", true);  // the tutorial is behind the player
        ASSERT_TRUE(StartGame());
    }
    // Solves the open level and opens the quest list as its last piece lands.
    void SolveUnderQuests() {
        ASSERT_TRUE(SolveOpenLevel());
        // Opened before the completion show has run, so the level finds the list over it when it
        // wants to settle.
        ZRKUIManager::Inst().OpenUI("Quest");
        Seconds(12.f);  // the whole completion show
    }
};

TEST_F(LevelEndUnderQuestsTest, ALevelStaysBehindTheQuestListAndItsBackButtonLeadsToTheLevels) {
    ASSERT_TRUE(Open("Level", {std::string("2_1")}));
    SolveUnderQuests();
    EXPECT_FALSE(IsOpen("Settlement"));
    EXPECT_FALSE(IsOpen("Level"));
    EXPECT_TRUE(IsOpen("Quest"));
    // The level id is kept for the Back button, which takes chapter 2 out of it for SelectLevel
    // and then clears it.
    EXPECT_EQ(ZRKQuestManager::Inst().mNeedGotoSelectLevel, "2_1");
    Tap("Quest", "BackBtn");
    ASSERT_TRUE(RunUntil([] { return IsOpen("SelectLevel"); }, 2.f));
    EXPECT_EQ(platform::ArgAs<int>(ZRKUIManager::Inst().GetUIState("SelectLevel")->mOpenArgs, 0), 2);
    EXPECT_TRUE(ZRKQuestManager::Inst().mNeedGotoSelectLevel.empty());
}

TEST_F(LevelEndUnderQuestsTest, ADailyChallengeFinishedThereIsPaidAtOnce) {
    int wallet = Diamonds();
    ZRKDailyQuestManager::Inst().StartDaily(1);
    SolveUnderQuests();
    EXPECT_FALSE(IsOpen("LevelReward"));
    EXPECT_FALSE(IsOpen("Level"));
    // The reward is read from the model because this fixture loads no rows of its own; the amount
    // arrives without the LevelReward screen.
    EXPECT_EQ(Diamonds(), wallet + ZRKDailyQuestModel::Inst().GetDailyQuestData(1)->Reward);
    EXPECT_TRUE(ZRKDailyQuestModel::Inst().IsDailyQuestFinish(1));
    EXPECT_FALSE(ZRKDailyQuestManager::Inst().IsStartingDailyQuest());
}

}  // namespace
