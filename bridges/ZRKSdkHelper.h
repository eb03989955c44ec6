#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "bridges/Plugin.h"
#include "bridges/PluginClass.h"
#include "core/ZRKComponent.h"
#include "core/ZRKIModule.h"
#include "platform/Behaviour.h"
#include "platform/ReminderDevice.h"

// The game's single door to the device. It lives as a component on the node the plug-in
// sends its answers to, so those answers arrive here as messages by method name.
class ZRKSdkHelper : public ZRKComponent, public ZRKIModule, public platform::MessageReceiver {
public:
    static constexpr const char* PLUGIN_PACKAGE = "com.quillmoth.androidplugin";
    static constexpr const char* COMM_CLASS = "com.quillmoth.androidplugin.ZrkComm";
    static constexpr const char* HELPER_CLASS = "com.quillmoth.androidplugin.ZRKSdkHelper";
    static constexpr const char* BILLING_CLASS = "com.quillmoth.androidplugin.InAppBilling";
    static constexpr const char* PARSE_CLASS = "com.quillmoth.androidplugin.ZrkParse";
    static constexpr const char* INIT_CLASS = "com.quillmoth.androidplugin.ZrkInit";
    static constexpr const char* ANALYTICS_CLASS = "com.quillmoth.androidplugin.ZrkUmeng";
    static constexpr const char* strFBEventKey = "fb_event_{0}";
    static constexpr const char* strNeedSendFBEventKey = "is_need_send_fb_event";
    // The node the plug-in addresses; the shell's entry node when it exists.
    static constexpr const char* RECEIVER_NODE_NAME = "ZRKMain";

    // Gets or adds the component on the receiver node (created under the scene when missing).
    static ZRKSdkHelper& Inst();
    ~ZRKSdkHelper() override;

    // Replaces the plug-in (tests install a double); the desktop one by default.
    void SetPlugin(std::unique_ptr<Plugin> plugin);
    // The app settings (name to value) that the app configuration read; kept by their owner.
    void SetAppCfg(const std::map<std::string, std::string>* appCfg) { mAppCfg = appCfg; }
    std::string GetAppCfg(const std::string& name, const std::string& defVal) const;

    // What the game does with the device's answers; the modules that own them set these.
    std::function<void(const std::string& produceId, int eventCode)> onIapResult;
    std::function<void()> onNoAdsRecovered;  // a server sync carried the no-ads mark
    std::function<void()> onVersionCanUpdate;

    platform::Task OnInit() override;
    void OnActivate() override;

    // ---- calls into the plug-in ----
    void IapPay(const std::string& produceId);
    void IapPayWithTimeout(const std::string& produceId) { IapPay(produceId); }
    void SyncData();
    void saveAllAppCfgToPlatform();
    void ContactUs();
    void RateUs();
    std::string GetVersionStr();
    float GetVersion();
    std::string GetDevToken();
    std::string GetDevType();
    std::string GetExtLibVersion();
    bool IsHomeRecover();
    void ClearHomePressState();
    void UmengAdsEvent(const std::string& eventParam);
    void UmengDebugEvent(const std::string& eventParam);

    // ---- ads, through the ad network adapter ----
    void PrepareAds();
    void ShowAds();
    void ShowBackAds();
    bool IsNormalAdsReady();
    bool IsBackAdsReady();
    bool IsRewardVideoReady();
    void ShowRewardAds();
    void ShowBannerAds();
    void HideBanner();

    // ---- purchases, for the social events ----
    void EventPurchaseStart(const std::string& productId, float price, const std::string& curLevel);
    void EventPurchaseFinish();

    // ---- app versions and A/B content ----
    void CheckABTest(int lastDistributeNo);
    void DownloadFile(const std::string& fileName, const std::string& saveDir);
    void VersionUpdateCheck();
    void GotoAppStore();

    // ---- local reminders: a message `delay` seconds from now ----
    void SetReminderDevice(std::unique_ptr<platform::ReminderDevice> device) { mReminders = std::move(device); }
    platform::ReminderDevice& Reminders() { return *mReminders; }
    void SetupNotification() { mReminders->Setup(); }
    void NewNotification(int64_t delay, const std::string& message, bool repeatWeekly);
    void CancelAllNotification() { mReminders->CancelAll(); }

    // ---- one-time social events of new installs ----
    bool TrySendFBStandardEvent(const std::string& eventName);
    void DisableFBEvent(const std::string& eventName);
    void FBStandardEvent(const std::string& eventName);

    // ---- no effect on this device family; fixed results ----
    void IAPHandleAfterGameInit() {}
    void RobustRemoveCrashFlag() {}
    bool RobustIsNormalStart() { return true; }
    void UpdateAdsStatus() {}

    // ---- answers of the plug-in ----
    void OnMessage(const std::string& method, const std::string& text) override;
    void HandleIAPPaidResult(const std::string& result);
    void SyncDataEnd(const std::string& jsonData);
    void OnFetchRankEnd(const std::string& jsonData);
    void HandleAskFriendResult(const std::string& result);
    void CheckABTestCallBack(const std::string& jsonData);
    void DownloadFileCallBack(const std::string& result);
    void VersionUpdateCheckResult(const std::string& result);

    PluginClass mAndroidComm;
    PluginClass mAndroidHelper;

private:
    void BeforeInit();
    std::string CallText(const PluginClass& cls, const std::string& method, const platform::Args& args = {});

    static ZRKSdkHelper* mInstance;
    std::unique_ptr<Plugin> mPlugin;
    const std::map<std::string, std::string>* mAppCfg = nullptr;
    std::shared_ptr<bool> mBackPressed;  // set by the engine's key notification
    std::unique_ptr<platform::ReminderDevice> mReminders;
    float mReminderCheckTime = 0;
};
