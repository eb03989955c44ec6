/*
 * Decides at start whether to ask the server about A/B content, sending the last distribution
 * number. OnInit loads that number first, because the update check may reset it to -1, and the
 * request comes last so that it carries the final value. A stored crash flag and failure count
 * survive between runs and block the request once the limit is reached.
 */
#include "monetisation/ZRKABTestModel.h"

#include <filesystem>

#include "bridges/ZRKSdkHelper.h"
#include "core/ZRKTools.h"
#include "platform/Engine.h"
#include "shell/StatsData.h"
#include "storage/ZRKDefSyncData.h"

platform::Task ZRKABTestModel::OnInit() {
    mDistributeNo = ZRKDefSyncData::shared().getIntDataByKey(LAST_DISTRIBUTE_NO_KEY, -1);
    checkVersionUpdate();
    if (checkAbTestEnable()) checkFromServer();
    co_return;
}

std::string ZRKABTestModel::getAbTestDir() const {
    return platform::Engine::Get().PersistentDataPath() + "/" + strAbTestDirName;
}

bool ZRKABTestModel::checkAbTestEnable() {
    if (!ZRKSdkHelper::Inst().RobustIsNormalStart()) return false;
    auto& store = ZRKDefSyncData::shared();
    if (StatsData::shared().IsAppUpdate()) {
        store.setIntDataByKey(FAILED_NUM_KEY, 0);
        store.setIntDataByKey(CRASH_FLAG_KEY, 0);
        return true;
    }
    // A flag left set by the previous run adds one to the count and is then cleared, so one crash
    // counts once. Counts 0 to 2 pass the check below, 3 fails it.
    if (store.getIntDataByKey(CRASH_FLAG_KEY, 0) != 0) {
        store.setIntDataByKey(CRASH_FLAG_KEY, 0);
        store.setIntDataByKey(FAILED_NUM_KEY, store.getIntDataByKey(FAILED_NUM_KEY, 0) + 1);
    }
    return store.getIntDataByKey(FAILED_NUM_KEY, 0) < AB_TEST_MAX_CRASH_NUM;
}

void ZRKABTestModel::setAbTestCrashFlag(bool isStart) {
    ZRKDefSyncData::shared().setIntDataByKey(CRASH_FLAG_KEY, isStart ? 1 : 0);
}

void ZRKABTestModel::checkFromServer() { ZRKSdkHelper::Inst().CheckABTest(mDistributeNo); }

void ZRKABTestModel::checkVersionUpdate() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = getAbTestDir();
    if (fs::exists(dir, ec) && StatsData::shared().IsAppUpdate()) {
        // Content made for the previous version must not outlive it.
        mDistributeNo = -1;
        ZRKDefSyncData::shared().setIntDataByKey(LAST_DISTRIBUTE_NO_KEY, -1);
        fs::remove_all(dir, ec);
    }
    // An error from the steps above skips this call, so that the log shows the first error.
    if (!ec) fs::create_directories(dir, ec);
    if (ec) {
        ZRKTools::LogError("something wrong in function(checkVersionUpdate) , error info : {0}", ec.message());
        mIsUpdateDone = true;
    }
}
