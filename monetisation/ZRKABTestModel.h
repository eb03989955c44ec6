#pragma once
#include <string>

#include "core/ZRKIModule.h"
#include "platform/Singleton.h"

// Guards the downloaded A/B content with a crash counter, and drops it after an app update.
class ZRKABTestModel : public ZRKIModule, public platform::Singleton<ZRKABTestModel> {
public:
    static constexpr const char* strLevelCfgFileName = "LevelConfig.bytes";
    static constexpr const char* strAbTestDirName = "ABTest";
    static constexpr int AB_TEST_MAX_FAILED_NUM = 2;
    static constexpr int AB_TEST_MAX_DOWNLOAD_FAILED_NUM = 3;
    static constexpr int AB_TEST_CONNECT_SERVER_MAX_TIME_OUT = 5;
    static constexpr int AB_TEST_DOWNLOAD_MAX_TIME_OUT = 10;
    static constexpr float CHECK_STATUS_INTERVAL = 0.2f;
    static constexpr const char* LAST_DISTRIBUTE_NO_KEY = "LastABTestDistributeNo";
    static constexpr const char* FAILED_NUM_KEY = "AbTestFailedNum";
    static constexpr const char* CRASH_FLAG_KEY = "AbTestCrashFlag";
    // A crash flag found set at three starts in a row turns the A/B content off.
    static constexpr int AB_TEST_MAX_CRASH_NUM = 3;

    platform::Task OnInit() override;

    std::string getAbTestDir() const;
    std::string getLevelCfgPath() const { return getAbTestDir() + "/" + strLevelCfgFileName; }
    bool checkAbTestEnable();
    void setAbTestCrashFlag(bool isStart);
    void checkFromServer();
    void checkVersionUpdate();

    int mDistributeNo = -1;
    bool mIsUpdateDone = false;
    bool mIsDownloadFileSuccess = false;
    float mPassTime = 0, mOverTime = 0;
    int mCurFailedTime = 0;

private:
    friend class platform::Singleton<ZRKABTestModel>;
    ZRKABTestModel() = default;
};
