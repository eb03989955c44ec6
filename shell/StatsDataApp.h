#pragma once
#include <functional>
#include <string>

#include "shell/StatsDataLogin.h"

// The app version seen at this start against the one stored, which tells an installation
// and an update apart.
class StatsDataApp : public StatsDataLogin {
public:
    static constexpr const char* KEY_APP_VERSION = "StatsAppVersion";
    // The app's version text ("1.4"); the device bridge above this layer provides it.
    using VersionSource = std::function<std::string()>;
    static void SetVersionSource(VersionSource source);

    std::string getCurVersionStr() const;
    float getCurVersion() const;
    // major × 1000 + minor for a version of two numeric parts, otherwise 100.
    int getCurVersionCode() const;

    float AppVersion() const { return mAppVersion; }
    bool IsAppUpdate() const { return mIsAppUpdate; }
    bool IsAppInstall() const { return mIsAppInstall; }

protected:
    void initAppData();

    float mAppVersion = 0;
    bool mIsAppUpdate = false;
    bool mIsAppInstall = false;
};
