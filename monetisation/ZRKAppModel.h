#pragma once
#include <map>
#include <string>

#include "core/ZRKIModule.h"
#include "platform/Singleton.h"

// The app's named settings (server address, store and share links, texts, service keys),
// handed on to the bridge, and whether the device reported a newer version of the app.
class ZRKAppModel : public ZRKIModule, public platform::Singleton<ZRKAppModel> {
public:
    static constexpr const char* LAST_VERSION_UPDATE_CHECK_DATE_KEY = "LastVersionUpdateCheckDate";

    platform::Task OnInit() override;

    std::string GetServerUrlPrefix() const { return getAppCfg("ZRKAndroidServerPrefix", ""); }
    std::string getAppCfg(const std::string& key, const std::string& defualtValue) const;
    const std::map<std::string, std::string>& getAppCfgDic() const { return mAppCfgDic; }
    // At most once per local date.
    void checkVersionUpdate();
    void setVersionCanUpdateStatus(bool canUpdate) { mIsVersionCanUpdate = canUpdate; }
    bool IsVersionCanUpdate() const { return mIsVersionCanUpdate; }
    void GoToUrl();

private:
    friend class platform::Singleton<ZRKAppModel>;
    ZRKAppModel() = default;

    std::map<std::string, std::string> mAppCfgDic;
    bool mIsVersionCanUpdate = false;
};
