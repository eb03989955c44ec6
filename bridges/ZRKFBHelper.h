#pragma once
#include <memory>
#include <string>

#include "bridges/SocialSdk.h"
#include "core/ZRKIModule.h"
#include "platform/Singleton.h"

// Starts the social SDK, logs the app events the bridge forwards, and once per install
// records the deferred app link the game was installed through and the ad source it names.
class ZRKFBHelper : public ZRKIModule, public platform::Singleton<ZRKFBHelper> {
public:
    static constexpr const char* GAME_DEEP_LINK_KEY = "GameDeepLink";
    static constexpr const char* AD_SOURCE_KEY = "AD_SOURCE";

    platform::Task OnInit() override;

    void Init();
    void OnInitComplete();
    void LogPurchaseStart(float money, const std::string& level, const std::string& productId);
    void LogEvent(const std::string& eventName, const SocialSdk::Params& paramDic = {});

    void SetdeepLinkHandle();
    void HandleResult(const SocialSdk::AppLinkResult& ret);
    void ParseDeepLink(const std::string& url);

    // Replaces the SDK (the program passes the launch link, tests a failing double).
    void SetSdk(std::unique_ptr<SocialSdk> sdk) { mSdk = std::move(sdk); }

private:
    friend class platform::Singleton<ZRKFBHelper>;
    ZRKFBHelper();

    std::unique_ptr<SocialSdk> mSdk;
};
