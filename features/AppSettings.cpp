#include "features/AppSettings.h"

// The default server is a collector on this machine (scripts/reports), so a maker running
// both sees their own play arrive.
AppSettings::AppSettings()
    : mValues{{SERVER_PREFIX, "http://127.0.0.1:8420"}, {ATTRIBUTION_GUID, "cropfit-android-000000001"}} {}

std::string AppSettings::Get(const std::string& name) const {
    auto it = mValues.find(name);
    return it == mValues.end() ? std::string() : it->second;
}
