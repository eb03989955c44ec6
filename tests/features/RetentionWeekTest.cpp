#include <set>

#include "core/ZRKEvent.h"
#include "features/ZRKDailyQuestManager.h"
#include "features/ZRKDailyQuestModel.h"
#include "features/ZRKQuestModel.h"
#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "puzzle/ZRKLevelModel.h"
#include "tests/features/RetentionFixture.h"
#include "ui/ZRKUIManager.h"

namespace {

// A player's first week, played on the game through the pointer alone, one start a day.
class RetentionWeekTest : public RetentionFixture {
protected:
    void TearDown() override {
        ZRKEvent::PieceMove().Remove(this);
        RetentionFixture::TearDown();
    }

    // Starts the game on a day of March 2023 (the first start, or a new one on the same save).
    bool StartOn(int day) {
        SetLocal(2023, 3, day, 9, 0);
        bool started = mStarted ? Restart() : StartGame();
        mStarted = true;
        ZRKEvent::PieceMove().Remove(this);
        ZRKEvent::PieceMove().Add(this, [this](int) { ++mMoves; });
        return started;
    }
    bool WaitOpen(const std::string& screen, float seconds = 3.f) {
        bool open = RunUntil([&] { return IsOpen(screen); }, seconds);
        Seconds(0.7f);  // a pop-in
        return open;
    }
    // The main view, loaded, once the day's boards were taken.
    void ToMainView() {
        CollectDueBoards();
        ASSERT_TRUE(RunUntil([] { return !Child("MainView", "LoadingLabel")->ActiveSelf(); }, 3.f));
    }
    // From the main view into a level of the second chapter.
    void EnterLevel(const std::string& levelId) {
        Tap("MainView", "BtnNode/PlayBtn");
        ASSERT_TRUE(WaitOpen("SelectChapter"));
        Tap("SelectChapter", "ScrollViewHor/Grid/Page0/Base/ScrollViewVer/Grid/Page0/2");
        ASSERT_TRUE(WaitOpen("SelectLevel"));
        Tap("SelectLevel", "ScrollView/Grid/Page0/" + levelId);
        ASSERT_TRUE(WaitOpen("Level"));
    }
    // Solves the open level and presses "next" on its settlement; true when that opened the
    // rating prompt, which is then put off.
    bool SolveAndNext() {
        EXPECT_TRUE(SolveOpenLevel());
        EXPECT_TRUE(WaitOpen("Settlement", 15.f));
        Seconds(2.5f);
        Tap("Settlement", "Board/BtnNext");
        bool rate = RunUntil([] { return IsOpen("Rate"); }, 2.f);
        if (rate) {
            Seconds(0.7f);
            Tap("Rate", "Board/LaterBtn");
        }
        RunUntil([] { return !IsOpen("MiddleLayer"); }, 2.f);
        return rate;
    }
    void BackToMainView() {
        Tap("Level", "BackBtn");
        ASSERT_TRUE(WaitOpen("SelectLevel"));
        Tap("SelectLevel", "BackBtn");
        ASSERT_TRUE(WaitOpen("SelectChapter"));
        Tap("SelectChapter", "BackBtn");
        ASSERT_TRUE(WaitOpen("MainView"));
    }
    // Plays today's first daily challenge; its reward is paid on the reward screen.
    void PlayDaily() {
        Tap("MainView", "BtnNode/DailyBtn");
        ASSERT_TRUE(WaitOpen("DailyQuest"));
        Tap("DailyQuest", "Container/ScrollView/Grid/Page0/1");
        ASSERT_TRUE(SolveOpenLevel());
        ASSERT_TRUE(WaitOpen("LevelReward", 15.f));
        Seconds(0.5f);
        Tap("LevelReward", "Board/BtnOk");
        ASSERT_TRUE(RunUntil([] { return !IsOpen("LevelReward"); }, 4.f));
        Tap("DailyQuest", "CloseBtn");
        Seconds(0.5f);
    }
    void ExpectSignIn(int signedDays, int run, int longest) {
        EXPECT_EQ(Store().getIntDataByKey("SignDayNum"), signedDays);
        EXPECT_EQ(Store().getIntDataByKey("ContinuousSignDays"), run);
        EXPECT_EQ(Store().getIntDataByKey("MaxContinuousSignDays"), longest);
        EXPECT_EQ(Store().getStrDataByKey("LastSignDate"), ZRKHelperDate());
    }
    std::string ZRKHelperDate() const { return "202303" + std::string(mDay < 10 ? "0" : "") + std::to_string(mDay); }
    static int Stored(const std::string& key, int def = -1) { return Store().getIntDataByKey(key, def); }
    void CollectDailyLevels() {
        for (int id = 1; id <= 3; ++id) mDailyLevels[id].push_back(ZRKDailyQuestModel::Inst().GetDailyLevel(id));
    }

    int mMoves = 0;
    int mDay = 1;
    bool mStarted = false;
    std::map<int, std::vector<std::string>> mDailyLevels;
};

TEST_F(RetentionWeekTest, AWeekOfComingBack) {
    // ---- day 1: the sign-in gift, no rating prompt, then three boards.
    ASSERT_TRUE(StartOn(mDay = 1));
    ASSERT_TRUE(WaitOpen("Sign"));
    int wallet = Diamonds();
    Tap("Sign", "Board/BtnOk");
    ASSERT_TRUE(RunUntil([] { return !IsOpen("MiddleLayer"); }, 4.f));
    EXPECT_FALSE(IsOpen("Rate"));
    EXPECT_EQ(Diamonds(), wallet + 5);
    ToMainView();
    ExpectSignIn(1, 1, 1);
    EXPECT_EQ(Stored("StatsGameDays"), 1);
    EXPECT_EQ(Stored("rate_date", 0), 0);
    CollectDailyLevels();

    EnterLevel("2_1");  // the tutorial first, then the level asked for
    ASSERT_TRUE(SolveOpenLevel());
    mMoves = 0;                    // the tutorial's moves stay out of the quests
    EXPECT_FALSE(SolveAndNext());  // 2_1
    EXPECT_FALSE(SolveAndNext());  // 2_2
    BackToMainView();
    EXPECT_EQ(Stored(ZRKLevelModel::LEVEL_COUNT_TODAY_KEY), 3);
    EXPECT_EQ(Stored(ZRKLevelModel::LEVEL_MOVE_COUNT_KEY), mMoves);

    // ---- day 2: the second gift makes a run of two, which finishes a quest.
    ASSERT_TRUE(StartOn(mDay = 2));
    ToMainView();
    ExpectSignIn(2, 2, 2);
    EXPECT_EQ(Stored(ZRKLevelModel::LEVEL_COUNT_LAST_KEY), 3);  // rolled over at the start
    EXPECT_EQ(Stored(ZRKLevelModel::LEVEL_COUNT_TODAY_KEY), 0);
    EXPECT_EQ(Stored("StatsGameDays"), 2);
    EXPECT_TRUE(ZRKQuestModel::Inst().IsQuestFinished(4));  // "Welcome Back"
    EXPECT_TRUE(Store().getBoolDataByKey("QuestTipsFlag4"));
    CollectDailyLevels();

    // A hint in a level counts for the quests.
    EnterLevel("2_3");
    wallet = Diamonds();
    Tap("Level", "HintBtn");
    EXPECT_EQ(Diamonds(), wallet - 5);
    EXPECT_TRUE(ZRKQuestModel::Inst().IsQuestFinished(2));  // "A Little Help"
    EXPECT_TRUE(Store().getBoolDataByKey("QuestTipsFlag2"));
    EXPECT_EQ(Stored(ZRKLevelModel::LEVEL_HINT_COUNT_KEY), 1);
    EXPECT_FALSE(SolveAndNext());  // 2_3
    EXPECT_FALSE(SolveAndNext());  // 2_4
    EXPECT_TRUE(SolveAndNext());   // 2_5: as many boards as yesterday: the prompt
    EXPECT_FALSE(SolveAndNext());  // 2_6: not twice in a day
    EXPECT_EQ(Stored("rate_date"), 20230302);
    EXPECT_EQ(Stored(ZRKLevelModel::LEVEL_MOVE_COUNT_KEY), mMoves);
    BackToMainView();

    // Claiming "Welcome Back" on the quest screen.
    std::vector<std::pair<int, int>> changes;
    ZRKEvent::DiamondChangeEvent().Add(this, [&](int pre, int cur) { changes.emplace_back(pre, cur); });
    Tap("MainView", "BtnNode/QuestBtn");
    ASSERT_TRUE(WaitOpen("Quest"));
    platform::Node* welcome = nullptr;
    platform::Node* wrap = Child("Quest", "Quest/ScrollView/WrapContent");
    for (size_t i = 0; i < wrap->ChildCount() && !welcome; ++i)
        for (size_t j = 0; j < wrap->Child(i)->ChildCount(); ++j) {
            platform::Node* item = wrap->Child(i)->Child(j);
            auto* title = item->Find("NormalNode/ChapterName")->GetComponent<platform::Label>();
            if (item->ActiveInHierarchy() && title->text == "Welcome Back") welcome = item;
        }
    ASSERT_NE(welcome, nullptr);
    wallet = Diamonds();
    Tap(welcome);
    Seconds(1.5f);
    EXPECT_EQ(Diamonds(), wallet + 5);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{wallet, wallet + 5}}));
    EXPECT_TRUE(Store().getBoolDataByKey("quest_received4"));
    ZRKEvent::DiamondChangeEvent().Remove(this);
    Tap("Quest", "BackBtn");
    Seconds(0.5f);

    // The daily challenge: its level records no progress and pays its reward.
    int flowers = ZRKLevelModel::Inst().ReadTotalFlower();
    int finished = ZRKLevelModel::Inst().ReadFinishLevel(2);
    wallet = Diamonds();
    PlayDaily();
    EXPECT_EQ(Diamonds(), wallet + 10);
    EXPECT_EQ(ZRKLevelModel::Inst().ReadTotalFlower(), flowers);
    EXPECT_EQ(ZRKLevelModel::Inst().ReadFinishLevel(2), finished);
    EXPECT_TRUE(Store().getBoolDataByKey("daily_state1"));
    EXPECT_FALSE(ZRKDailyQuestManager::Inst().IsStartingDailyQuest());
    EXPECT_EQ(Stored(ZRKLevelModel::LEVEL_COUNT_TODAY_KEY), 5);  // a daily board counts too

    // ---- day 3, then a day away, then days 5 to 7.
    ASSERT_TRUE(StartOn(mDay = 3));
    ToMainView();
    ExpectSignIn(3, 3, 3);
    EXPECT_EQ(Stored(ZRKLevelModel::LEVEL_COUNT_LAST_KEY), 5);
    EXPECT_FALSE(Store().getBoolDataByKey("daily_state1"));  // a new day, a new challenge
    CollectDailyLevels();
    EnterLevel("2_7");
    EXPECT_FALSE(SolveAndNext());
    BackToMainView();

    for (int day : {5, 6, 7}) {
        ASSERT_TRUE(StartOn(mDay = day));
        ToMainView();
        CollectDailyLevels();
    }
    ExpectSignIn(6, 3, 3);  // the run restarted on day 5 and is three again; the longest stays
    EXPECT_EQ(Stored("StatsGameDays"), 6);
    EXPECT_EQ(Stored(ZRKLevelModel::LEVEL_COUNT_LAST_KEY), 0);  // nothing solved on day 6
    EXPECT_EQ(Stored(ZRKLevelModel::LAST_CALC_TOTAL_TIMES_DATE_KEY), 20230307);
    EXPECT_TRUE(Store().getBoolDataByKey("fb_event_L7"));  // the broken run made it unsendable

    // No daily level came twice within the week.
    for (const auto& [id, levels] : mDailyLevels) {
        std::set<std::string> distinct(levels.begin(), levels.end());
        EXPECT_EQ(distinct.size(), levels.size()) << "challenge " << id;
        EXPECT_EQ(levels.size(), 6u);
    }
}

}  // namespace
