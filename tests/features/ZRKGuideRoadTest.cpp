/*
 * Plays the tutorial and the explaining boards through a fully started game instead of calling the
 * guide classes alone. EnterLevel is the way in: while the first guide is unfinished it opens the
 * tutorial level and keeps the requested id in mLevelAfterGuide, which is entered once the
 * tutorial is solved. Backing out ends the guide without marking it finished. With that guide
 * done, a level with a new kind of content opens directly and gets a Guide board on top, once per
 * kind. The steps wait with RunUntil because a screen may need several frames to open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/ZRKGuideManager.h"
#include "features/ZRKGuideModel.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Label.h"
#include "puzzle/Autoplay.h"
#include "puzzle/ZRKLevelManager.h"
#include "puzzle/ZRKLevelModel.h"
#include "puzzle/ZRKUILevel.h"
#include "tests/support/game/GameFixture.h"
#include "ui/ZRKUIManager.h"

namespace {

// The whole game from a fresh save with the shipped levels: the first level a player enters
// is taken over by the tutorial, played here through pointer drags.
class ZRKGuideRoadTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartGame(10.f));
        const GuideData* tutorial = ZRKGuideModel::Inst().GetGuideData(GuideId::eFistLevel);
        ASSERT_NE(tutorial, nullptr);
        mTutorial = tutorial->TriggerArgs;
    }

    ZRKUILevel* Level() const { return dynamic_cast<ZRKUILevel*>(ZRKUIManager::Inst().GetUI("Level")); }
    bool ShowsLevel(const std::string& levelId) const {
        // Level() is null when GetUI gives nothing or another type, so it is tested before GetView
        // is reached; RunUntil polls this while the screen may not exist yet.
        return ZRKUIManager::Inst().IsOpen("Level") && Level() && Level()->GetView().levelId == levelId;
    }
    platform::Node* LevelChild(const std::string& path) const { return Level()->GetNode()->Find(path); }
    void TapBack() { Tap(LevelChild("BackBtn")); }
    // The first shipped level whose round has (or lacks) interference pieces and fill-twice cells.
    static std::string FindLevel(bool interference, bool fill2) {
        ZRKLevelModel& model = ZRKLevelModel::Inst();
        for (const std::string& id : model.GetAllLevelId()) {
            if (ZRKLevelManager::GetLevelChapter(id) == 1) continue;
            std::vector<ObstacleData> obstacles;
            auto pieces = model.LoadRoundSetting(id, obstacles);
            bool hasFill2 = std::any_of(obstacles.begin(), obstacles.end(),
                                        [](const ObstacleData& o) { return o.HexaType == HexagonType::eFill2; });
            // Both properties must match, not just the wanted one. For (true, false) a level with
            // interference pieces and a fill-twice cell passes the first test but fails the
            // second, true == false, and is passed over, so just one of the two boards can be due.
            if (!pieces[PiecesType::eInterfrence].empty() == interference && hasFill2 == fill2) return id;
        }
        // An empty id means that no level fits; the caller asserts on it before entering.
        return "";
    }
    std::string mTutorial;
};

TEST_F(ZRKGuideRoadTest, TheFirstLevelEnteredIsTheTutorialSolvedByDragsThenTheChosenLevelFollows) {
    ZRKLevelManager::Inst().EnterLevel("2_1");
    ASSERT_TRUE(RunUntil([&] { return ShowsLevel(mTutorial); }, 5.f));
    EXPECT_TRUE(ZRKGuideManager::Inst().IsFirstLevelGuide());
    EXPECT_EQ(ZRKLevelManager::Inst().mLevelAfterGuide, "2_1");
    Seconds(1.5f);  // the tray slides in, then the hand points the way
    EXPECT_TRUE(LevelChild("HandPanel/Hand")->ActiveSelf());
    platform::Node* tip = LevelChild("HandPanel/GuideTipLabel");
    EXPECT_TRUE(tip->ActiveSelf());
    EXPECT_EQ(tip->GetComponent<platform::Label>()->text,
              ZRKGuideModel::Inst().GetGuideData(GuideId::eFistLevel)->Description);
    EXPECT_FALSE(Level()->ShowHint());  // no hints during a guide

    // The automatic player drags the pieces in; the 60 s limit below covers the whole solution and
    // the change to the level kept in mLevelAfterGuide.
    auto autoplay = platform::Engine::Get().StartTask(Autoplay::CoAutoplay(0.6f));
    ASSERT_TRUE(RunUntil([&] { return ShowsLevel("2_1"); }, 60.f));
    EXPECT_FALSE(ZRKGuideManager::Inst().IsGuiding());
    EXPECT_TRUE(ZRKGuideModel::Inst().IsGuideFinished(GuideId::eFistLevel));
    // The tip belongs to the Level screen, which shows 2_1 by now, so it must not outlive the
    // guide.
    EXPECT_FALSE(LevelChild("HandPanel/GuideTipLabel")->ActiveSelf());

    // From now on every level opens directly.
    ZRKUIManager::Inst().CloseUI("Level");
    ZRKLevelManager::Inst().EnterLevel("2_2");
    ASSERT_TRUE(RunUntil([&] { return ShowsLevel("2_2"); }, 5.f));
    EXPECT_FALSE(ZRKGuideManager::Inst().IsGuiding());
}

TEST_F(ZRKGuideRoadTest, BackingOutOfTheTutorialLeavesItUnfinishedSoTheNextEntryStartsItAgain) {
    ZRKLevelManager::Inst().EnterLevel("2_1");
    ASSERT_TRUE(RunUntil([&] { return ShowsLevel(mTutorial); }, 5.f));
    Seconds(1.f);
    TapBack();
    EXPECT_FALSE(ZRKUIManager::Inst().IsOpen("Level"));
    EXPECT_FALSE(ZRKGuideManager::Inst().IsGuiding());
    EXPECT_FALSE(ZRKGuideModel::Inst().IsGuideFinished(GuideId::eFistLevel));
    // Backing out ends on the level selection, not in 2_1: the requested level follows a solved
    // tutorial, not an abandoned one.
    ASSERT_TRUE(RunUntil([] { return ZRKUIManager::Inst().IsOpen("SelectLevel"); }, 3.f));

    ZRKLevelManager::Inst().EnterLevel("2_3");
    ASSERT_TRUE(RunUntil([&] { return ShowsLevel(mTutorial); }, 5.f));
    EXPECT_TRUE(ZRKGuideManager::Inst().IsFirstLevelGuide());
    // The second request replaces the first, so 2_1 is forgotten.
    EXPECT_EQ(ZRKLevelManager::Inst().mLevelAfterGuide, "2_3");
}

TEST_F(ZRKGuideRoadTest, TheFirstLevelOfANewKindExplainsItOnceOnTopOfTheLevel) {
    // Otherwise EnterLevel would open the tutorial in place of the levels chosen below.
    ZRKGuideModel::Inst().SaveGuideFinished(GuideId::eFistLevel, true);
    struct Case {
        GuideId guide;
        bool interference, fill2;
    };
    for (Case c : {Case{GuideId::eInterferenceLevel, true, false}, Case{GuideId::eFill2Level, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.guide));
        std::string levelId = FindLevel(c.interference, c.fill2);
        ASSERT_FALSE(levelId.empty());
        ZRKLevelManager::Inst().EnterLevel(levelId);
        ASSERT_TRUE(RunUntil([] { return ZRKUIManager::Inst().IsOpen("Guide"); }, 5.f));
        EXPECT_TRUE(ShowsLevel(levelId));
        EXPECT_EQ(ZRKGuideManager::Inst().GetGuideId(), c.guide);
        EXPECT_FALSE(Level()->ShowHint());
        Seconds(0.5f);
        Tap(Child("Guide", "OkBtn"));
        EXPECT_FALSE(ZRKUIManager::Inst().IsOpen("Guide"));
        EXPECT_TRUE(ZRKGuideModel::Inst().IsGuideFinished(c.guide));

        // The same kind of level again: no board any more.
        ZRKUIManager::Inst().CloseUI("Level");
        ZRKLevelManager::Inst().EnterLevel(levelId);
        ASSERT_TRUE(RunUntil([&] { return ShowsLevel(levelId); }, 5.f));
        // The extra second gives a late board time to appear before its absence is checked.
        Seconds(1.f);
        EXPECT_FALSE(ZRKUIManager::Inst().IsOpen("Guide"));
        ZRKUIManager::Inst().CloseUI("Level");
    }
}

}  // namespace
