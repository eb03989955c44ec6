#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

// The social network's SDK, as the game uses it: started once, told about app events, and
// asked once per install for the deferred app link the app was installed through.
class SocialSdk {
public:
    struct AppLinkResult {
        bool hasResult = false;  // false: the SDK had no app-link answer at all
        std::string error;
        bool cancelled = false;
        std::string targetUrl;
    };
    using Params = std::map<std::string, std::string>;

    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // Calls `onComplete` once started; may throw when the SDK cannot start.
    virtual void Init(std::function<void()> onComplete, std::function<void(bool)> onHideGame) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> value, const Params& params) = 0;
    virtual void FetchDeferredAppLinkData(std::function<void(const AppLinkResult&)> callback) = 0;
};
