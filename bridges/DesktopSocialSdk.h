#pragma once
#include "bridges/JsonLineLog.h"
#include "bridges/SocialSdk.h"

// On the desktop the social SDK is a log in the data folder, one line per call; the app link
// the game was "installed through" is the one given at start (cropfit --deep-link URL).
class DesktopSocialSdk : public SocialSdk {
public:
    static constexpr const char* FILE_NAME = "SocialEvents.jsonl";

    explicit DesktopSocialSdk(std::string deferredLink = "") : mDeferredLink(std::move(deferredLink)) {}

    bool IsInitialized() const override { return mInitialized; }
    void Init(std::function<void()> onComplete, std::function<void(bool)> onHideGame) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<float> value, const Params& params) override;
    void FetchDeferredAppLinkData(std::function<void(const AppLinkResult&)> callback) override;

private:
    std::string mDeferredLink;
    bool mInitialized = false;
    JsonLineLog mLog{FILE_NAME};
};
