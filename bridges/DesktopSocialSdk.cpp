/*
 * Records the calls in a log and runs their callbacks at once, before the call returns.
 */
#include "bridges/DesktopSocialSdk.h"

void DesktopSocialSdk::Init(std::function<void()> onComplete, std::function<void(bool)>) {
    // Set first, so that onComplete() already sees IsInitialized() as true.
    mInitialized = true;
    mLog.Append({{"call", "init"}});
    onComplete();
}

void DesktopSocialSdk::ActivateApp() { mLog.Append({{"call", "activateApp"}}); }

void DesktopSocialSdk::LogAppEvent(const std::string& name, std::optional<float> value, const Params& params) {
    nlohmann::json entry = {{"call", "logAppEvent"}, {"event", name}, {"params", params}};
    // An event without a value gets no "value" key, which keeps it apart from one whose value is
    // 0.
    if (value) entry["value"] = *value;
    mLog.Append(entry);
}

void DesktopSocialSdk::FetchDeferredAppLinkData(std::function<void(const AppLinkResult&)> callback) {
    mLog.Append({{"call", "fetchDeferredAppLinkData"}});
    AppLinkResult result;
    result.hasResult = !mDeferredLink.empty();
    result.targetUrl = mDeferredLink;
    callback(result);
}
