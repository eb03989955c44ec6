/*
 * Compares the running version with the stored one and saves the new value when they differ. The
 * version text comes from a replaceable source, empty when none is set.
 */
#include "shell/StatsDataApp.h"

#include <charconv>

#include "platform/Singleton.h"
#include "storage/ZRKDefSyncData.h"

namespace {
StatsDataApp::VersionSource& Source() {
    static StatsDataApp::VersionSource source;
    return source;
}

// Accepts a number only if it uses up the whole text, so "4b" fails although it starts with 4.
template <typename T>
bool ParseFull(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

void StatsDataApp::SetVersionSource(VersionSource source) {
    Source() = std::move(source);
    platform::SingletonRegistry::Register([] { Source() = nullptr; });
}

std::string StatsDataApp::getCurVersionStr() const { return Source() ? Source()() : std::string(); }

float StatsDataApp::getCurVersion() const {
    float version = 0;
    return ParseFull(getCurVersionStr(), version) ? version : 0.f;
}

// "1.4" gives 1004 and "1.10" gives 1010, while "1.4.2" and "2" give 100.
int StatsDataApp::getCurVersionCode() const {
    std::string text = getCurVersionStr();
    size_t dot = text.find('.');
    int major = 0, minor = 0;
    if (dot == std::string::npos || text.find('.', dot + 1) != std::string::npos ||
        !ParseFull(text.substr(0, dot), major) || !ParseFull(text.substr(dot + 1), minor)) {
        return 100;
    }
    return major * 1000 + minor;
}

void StatsDataApp::initAppData() {
    auto& store = ZRKDefSyncData::shared();
    float stored = store.getFloatDataByKey(KEY_APP_VERSION, -1.f);
    float current = getCurVersion();
    mIsAppUpdate = stored != current;
    mAppVersion = current;
    // Nothing stored reads as -1, so a first start sets both the install and the update flag;
    // check IsAppInstall first to tell them apart.
    mIsAppInstall = stored < 0;
    if (mIsAppInstall || mIsAppUpdate) store.setFloatDataByKey(KEY_APP_VERSION, current);
}
