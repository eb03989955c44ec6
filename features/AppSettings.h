#pragma once
#include <map>
#include <string>

#include "platform/Singleton.h"

// The app's named settings that the reports and the attribution read, with their defaults;
// makers and tests replace a value (the game's --report-server does for the server prefix).
class AppSettings : public platform::Singleton<AppSettings> {
public:
    static constexpr const char* SERVER_PREFIX = "ZRKAndroidServerPrefix";
    static constexpr const char* ATTRIBUTION_GUID = "ZRKKochavaAppGuid";

    std::string Get(const std::string& name) const;
    void Set(const std::string& name, const std::string& value) { mValues[name] = value; }

private:
    friend class platform::Singleton<AppSettings>;
    AppSettings();

    std::map<std::string, std::string> mValues;
};
