/*
 * Tests the guide rules without playing a level: the model holds the configured rows and the
 * stored finished flags, the manager holds the one running guide. TryStartGuide refuses a guide
 * that is unknown, unconfigured, already finished or blocked by a running one. FinishGuide ends
 * the running guide and stores its flag, while CancelGuide ends it and stores nothing, so it can
 * start again.
 */
#include <gtest/gtest.h>

#include "features/ZRKGuideManager.h"
#include "features/ZRKGuideModel.h"
#include "platform/Engine.h"
#include "storage/ZRKDefSyncData.h"
#include "storage/ZRKGameConfig.h"
#include "tests/features/GuideFixture.h"
#include "ui/ZRKUIManager.h"
#include "ui/ZRKUIState.h"

namespace {

class ZRKGuideTest : public GuideFixture {
protected:
    ZRKGuideModel& Model() { return ZRKGuideModel::Inst(); }
    ZRKGuideManager& Manager() { return ZRKGuideManager::Inst(); }
};

TEST_F(ZRKGuideTest, TheModelReadsEveryConfiguredGuideAndSkipsRowsWithoutAnId) {
    ASSERT_NE(Model().GetGuideData(GuideId::eFistLevel), nullptr);
    EXPECT_EQ(Model().GetGuideData(GuideId::eFistLevel)->TriggerArgs, "1_1");
    EXPECT_EQ(Model().GetGuideData(GuideId::eFill2Level)->Description, DESC_FILL2);
    EXPECT_EQ(Model().GetGuideData(GuideId::eBlockHoleLevel)->BtnText, "Got it");
    EXPECT_EQ(Model().GetGuideData(GuideId::eNone), nullptr);

    ZRKGameConfig cfg;
    ASSERT_TRUE(cfg.initWithString(R"({"GuideCfg":[{"Description":"no id"},{"Id":3,"Description":"fill"}]})"));
    Model().LoadGuideConfig(cfg);
    // One entry shows two things: the row without an Id was skipped, and loading replaced the
    // earlier rows instead of adding to them.
    EXPECT_EQ(Model().mGuideDataDic.size(), 1u);
    EXPECT_TRUE(mLog.Contains("GuideCfg row 0 has no guide id"));
}

TEST_F(ZRKGuideTest, TheFirstLevelGuideOpensTheTutorialLevelAndRunsOnceFinished) {
    EXPECT_TRUE(Manager().TryStartGuide(GuideId::eFistLevel));
    EXPECT_TRUE(Manager().IsFirstLevelGuide());
    EXPECT_TRUE(Manager().IsGuiding());
    const ZRKUIState* level = ZRKUIManager::Inst().GetUIState("Level");
    // The request is read from the UI state, so the test need not wait for the screen:
    // mOpenWhenFinish is set and argument 0 carries the level id from TriggerArgs.
    EXPECT_TRUE(level->mOpenWhenFinish);
    EXPECT_EQ(platform::ArgAs<std::string>(level->mOpenArgs, 0), "1_1");

    Manager().FinishGuide();
    EXPECT_FALSE(Manager().IsGuiding());
    // The key is guide_finish followed by the guide id, here 1; changing it would lose the
    // progress in existing saves.
    EXPECT_TRUE(ZRKDefSyncData::shared().getBoolDataByKey("guide_finish1"));
    EXPECT_FALSE(Manager().TryStartGuide(GuideId::eFistLevel));
    EXPECT_EQ(Manager().GetGuideId(), GuideId::eNone);
}

TEST_F(ZRKGuideTest, ACancelledGuideIsNotRememberedAndStartsAgain) {
    ASSERT_TRUE(Manager().TryStartGuide(GuideId::eFistLevel));
    Manager().CancelGuide();
    EXPECT_FALSE(Manager().IsGuiding());
    EXPECT_FALSE(Model().IsGuideFinished(GuideId::eFistLevel));
    EXPECT_TRUE(Manager().TryStartGuide(GuideId::eFistLevel));
    Manager().FinishGuide();
    Manager().FinishGuide();  // nothing runs any more: changes nothing
    EXPECT_FALSE(Model().IsGuideFinished(GuideId::eFill2Level));
}

TEST_F(ZRKGuideTest, UnknownAndUnconfiguredGuidesDoNotStartAndLeaveNoGuideRunning) {
    EXPECT_FALSE(Manager().TryStartGuide(GuideId::eNone));
    EXPECT_FALSE(Manager().TryStartGuide(static_cast<GuideId>(9)));
    ZRKGameConfig cfg;
    ASSERT_TRUE(cfg.initWithString(R"({"GuideCfg":[{"Id":1,"TriggerArgs":"","Description":"x"}]})"));
    Model().LoadGuideConfig(cfg);
    // The first guide has a row but no level to open; eFill2Level has no row left after this load.
    EXPECT_FALSE(Manager().TryStartGuide(GuideId::eFistLevel));
    EXPECT_FALSE(Manager().TryStartGuide(GuideId::eFill2Level));
    EXPECT_FALSE(Manager().IsGuiding());
    EXPECT_TRUE(mLog.Contains("Guide 1 has no tutorial level"));
}

TEST_F(ZRKGuideTest, AGuideDoesNotStartWhileAnotherRuns) {
    ASSERT_TRUE(Manager().TryStartGuide(GuideId::eFistLevel));
    EXPECT_FALSE(Manager().TryStartGuide(GuideId::eFill2Level));
    EXPECT_TRUE(Manager().IsFirstLevelGuide());
    Manager().FinishGuide();
    EXPECT_TRUE(Model().IsGuideFinished(GuideId::eFistLevel));
    EXPECT_FALSE(Model().IsGuideFinished(GuideId::eFill2Level));
    // The refusal above leaves no trace: once the first guide is finished the second may start.
    EXPECT_TRUE(Manager().TryStartGuide(GuideId::eFill2Level));
}

TEST_F(ZRKGuideTest, FinishedFlagsSurviveARestart) {
    Model().SaveGuideFinished(GuideId::eBlockHoleLevel, true);
    // Dropping the singletons forces the flag to be read back from disk. The data path is set
    // again before the model is used, so the new instances find the same save.
    platform::SingletonRegistry::ResetAll();
    platform::Engine::Get().SetPersistentDataPath(mDataDir.string());
    EXPECT_TRUE(ZRKGuideModel::Inst().IsGuideFinished(GuideId::eBlockHoleLevel));
    EXPECT_FALSE(ZRKGuideModel::Inst().IsGuideFinished(GuideId::eFill2Level));
}

}  // namespace
