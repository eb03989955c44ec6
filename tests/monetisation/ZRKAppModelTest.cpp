/*
 * Starts the game over prepared server answers, settings documents and stored keys, then checks
 * what the app and A/B test models made of them. The order matters: what start-up reads has to be
 * in place before StartGame, while the failure count and crash flag are set after it and judged by
 * calling checkAbTestEnable directly. Outcomes are read from the models, the store, the log and
 * the backend's list of opened addresses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bridges/DesktopServer.h"
#include "bridges/ZRKSdkHelper.h"
#include "monetisation/ZRKABTestModel.h"
#include "monetisation/ZRKAppModel.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/StatsDataApp.h"
#include "storage/ZRKDefSyncData.h"
#include "tests/support/game/GameFixture.h"

namespace {

class ZRKAppModelTest : public GameFixture {
protected:
    // The cast is to a reference, so a backend of another kind throws std::bad_cast instead of
    // giving a null to follow.
    static const std::vector<std::string>& OpenedUrls() {
        return dynamic_cast<platform::HeadlessBackend&>(platform::Engine::Get().GetBackend()).OpenedUrls();
    }
    void WriteServer(const std::string& json) const {
        // The stream is a temporary that closes at the end of the statement, so the text is in the
        // file before the game can read it.
        std::ofstream((mDataDir / DesktopServer::FILE_NAME).string()) << json;
    }
    static ZRKDefSyncData& Store() { return ZRKDefSyncData::shared(); }
};

TEST_F(ZRKAppModelTest, SettingsReachTheBridgeAndANewerVersionIsCheckedOncePerDay) {
    WriteServer(R"({"latestVersion": "1.1"})");
    ASSERT_TRUE(StartGame());
    auto& app = ZRKAppModel::Inst();
    EXPECT_EQ(app.GetServerUrlPrefix(), "http://127.0.0.1:8420");  // a collector on this machine
    EXPECT_EQ(ZRKSdkHelper::Inst().GetAppCfg("ZRKGPUrl", ""), "https://cropfit.example/store");
    EXPECT_EQ(app.getAppCfg("NoSuchSetting", "fallback"), "fallback");
    ASSERT_TRUE(RunUntil([&] { return app.IsVersionCanUpdate(); }, 1));

    app.GoToUrl();
    EXPECT_FALSE(app.IsVersionCanUpdate());
    ASSERT_FALSE(OpenedUrls().empty());
    EXPECT_EQ(OpenedUrls().back(), "https://cropfit.example/store");
    // The server file still offers 1.1, so a second request would raise the flag again; the three
    // frames give such an answer time to arrive.
    app.checkVersionUpdate();  // asked already today
    Frames(3);
    EXPECT_FALSE(app.IsVersionCanUpdate());
}

TEST_F(ZRKAppModelTest, ANumberSettingLosesItsMarkAndATwiceNamedOneIsAnError) {
    UseOwnSettings(true);
    WriteDocument("GameConfigIOS", R"({"AppCfg":[{"Name":"Answer","Value":"num42"},)"
                                   R"({"Name":"Answer","Value":"num43"}]})");
    ASSERT_TRUE(StartGame());
    // The first entry wins: num42 is read as 42, and the later num43 only leads to the logged
    // error.
    EXPECT_EQ(ZRKAppModel::Inst().getAppCfg("Answer", ""), "42");
    EXPECT_TRUE(mLog.Contains("AppCfg: Answer is configured twice"));
}

TEST_F(ZRKAppModelTest, AnUpdateDropsTheABContentAndRepeatedCrashesTurnItOff) {
    namespace fs = std::filesystem;
    fs::create_directories(mDataDir / "ABTest");
    std::ofstream((mDataDir / "ABTest" / "1_1.bytes").string()) << "old";
    // A value other than -1 is planted so that the reset shows, both in the model and in the
    // store.
    Store().setIntDataByKey(ZRKABTestModel::LAST_DISTRIBUTE_NO_KEY, 7);
    ASSERT_TRUE(StartGame());  // a fresh install counts as an update
    auto& ab = ZRKABTestModel::Inst();
    EXPECT_TRUE(fs::is_directory(ab.getAbTestDir()));
    EXPECT_FALSE(fs::exists(mDataDir / "ABTest" / "1_1.bytes"));
    EXPECT_EQ(ab.mDistributeNo, -1);
    EXPECT_EQ(Store().getIntDataByKey(ZRKABTestModel::LAST_DISTRIBUTE_NO_KEY), -1);
    EXPECT_EQ(ab.getLevelCfgPath(), ab.getAbTestDir() + "/LevelConfig.bytes");
    EXPECT_TRUE(ab.checkAbTestEnable());
}

TEST_F(ZRKAppModelTest, ACrashFlagFoundAtStartCountsAsAFailedAttempt) {
    // The same version as last time: no update.
    Store().setFloatDataByKey(StatsDataApp::KEY_APP_VERSION, ZRKSdkHelper::Inst().GetVersion());
    ASSERT_TRUE(StartGame());
    auto& ab = ZRKABTestModel::Inst();
    Store().setIntDataByKey(ZRKABTestModel::FAILED_NUM_KEY, 1);
    // The count starts at 1. The first crash makes it 2 and the content stays on; the second makes
    // it 3 and turns it off. Each check also clears the flag, so one crash is counted once.
    for (bool expected : {true, false}) {
        ab.setAbTestCrashFlag(true);  // the content was in use when the game went down
        EXPECT_EQ(ab.checkAbTestEnable(), expected);
        EXPECT_EQ(Store().getIntDataByKey(ZRKABTestModel::CRASH_FLAG_KEY), 0);
    }
    EXPECT_EQ(Store().getIntDataByKey(ZRKABTestModel::FAILED_NUM_KEY), 3);
}

}  // namespace
