/*
 * Reads the name and value pairs of AppCfg into a map, lends that map to ZRKSdkHelper and runs the
 * daily check for a newer app version. The map is filled before its address is handed over, and
 * the callback is set before the check so that a prompt answer is not missed.
 */
#include "monetisation/ZRKAppModel.h"

#include "bridges/ZRKSdkHelper.h"
#include "core/ZRKHelper.h"
#include "core/ZRKTools.h"
#include "storage/GameConfigHelper.h"
#include "storage/ZRKDefSyncData.h"

platform::Task ZRKAppModel::OnInit() {
    auto& cfg = GameConfigHelper::Inst();
    mAppCfgDic.clear();
    for (int i = 0; i < cfg.getListSize("AppCfg"); ++i) {
        std::string name = cfg.getStrValue("AppCfg", "Name", i, "");
        std::string value = cfg.getStrValue("AppCfg", "Value", i, "");
        // Numbers are written "num..." so they survive the configuration's string typing.
        if (value.starts_with("num")) value = value.substr(3);
        if (!mAppCfgDic.emplace(name, value).second) ZRKTools::LogError("AppCfg: {0} is configured twice", name);
    }
    auto& sdk = ZRKSdkHelper::Inst();
    sdk.SetAppCfg(&mAppCfgDic);
    sdk.onVersionCanUpdate = [] { ZRKAppModel::Inst().setVersionCanUpdateStatus(true); };
    checkVersionUpdate();
    co_return;
}

std::string ZRKAppModel::getAppCfg(const std::string& key, const std::string& defualtValue) const {
    auto it = mAppCfgDic.find(key);
    return it == mAppCfgDic.end() ? defualtValue : it->second;
}

void ZRKAppModel::checkVersionUpdate() {
    auto& store = ZRKDefSyncData::shared();
    int today = ZRKHelper::getCurDateValue();
    if (store.getIntDataByKey(LAST_VERSION_UPDATE_CHECK_DATE_KEY, 0) == today) return;
    // The date is stored before the check starts, so a check without an answer is not repeated on
    // the same date.
    store.setIntDataByKey(LAST_VERSION_UPDATE_CHECK_DATE_KEY, today);
    ZRKSdkHelper::Inst().VersionUpdateCheck();
}

void ZRKAppModel::GoToUrl() {
    mIsVersionCanUpdate = false;
    ZRKSdkHelper::Inst().GotoAppStore();
}
