/*
 * Answers the game's plug-in calls on the desktop, choosing the action by class and method name.
 * Immediate results are returned directly, while purchase, sync and version-check results go
 * through Answer, which queues a message to mReceiver. Those answers need a receiver to be set
 * beforehand. Calls with nothing to return, and unknown ones, give an empty string.
 */
#include "bridges/DesktopPlugin.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "bridges/QueryText.h"
#include "bridges/ZRKSdkHelper.h"
#include "core/ZRKHelper.h"
#include "core/ZRKTools.h"
#include "platform/Engine.h"

namespace {

// A missing argument reads as empty text, so short argument lists need no check by the callers.
std::string Text(const platform::Args& args, size_t i) {
    return i < args.size() ? platform::ValueToString(args[i]) : std::string();
}

// A plain address only: anything else could smuggle headers or other recipients into the link.
bool IsPlainMailAddress(const std::string& address) {
    // There must be one '@' with text on both sides: in "a@b" it is at 1 and 2 < 3 passes, while
    // "a@" fails as 2 < 2. "a?cc=b@c" fails on its '?' and '='.
    size_t at = address.find('@');
    return at != std::string::npos && at > 0 && at + 1 < address.size() &&
           address.find('@', at + 1) == std::string::npos &&
           std::all_of(address.begin(), address.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '@' || c == '.' || c == '_' || c == '-' || c == '+';
           });
}

std::string PersistentFile(const char* name) {
    return (std::filesystem::path(platform::Engine::Get().PersistentDataPath()) / name).string();
}

}  // namespace

DesktopPlugin::DesktopPlugin() {
    // The engine's pause list may outlive this object, so the callback holds only a weak reference
    // to the flag and does nothing once the plug-in is gone.
    std::weak_ptr<bool> home = mHomePressed;
    platform::Engine::Get().onPause.push_back([home](bool paused) {
        // Resuming does not clear the flag; it stays set until the game calls homePress with
        // false.
        if (auto flag = home.lock(); flag && paused) *flag = true;
    });
}

platform::Value DesktopPlugin::CallStatic(const std::string& className, const std::string& method,
                                          const platform::Args& args) {
    if (className == ZRKSdkHelper::COMM_CLASS) return CallComm(method, args);
    if (className == ZRKSdkHelper::HELPER_CLASS && method == "isHomePress") return *mHomePressed;
    if (className == ZRKSdkHelper::HELPER_CLASS && method == "homePress") {
        *mHomePressed = platform::ArgAs<bool>(args, 0, false);
        return std::string();
    }
    if (className == ZRKSdkHelper::BILLING_CLASS && method == "purchaseItem") {
        std::string productId = Text(args, 0);
        // The product and result code travel as one string: product "gems" with code 0 is sent as
        // "gems|0". productId is copied into the callback, so it does not depend on this call's
        // local variable.
        mStore.Purchase(productId, [this, productId](int code) {
            Answer("HandleIAPPaidResult", productId + "|" + std::to_string(code));
        });
        return std::string();
    }
    if (className == ZRKSdkHelper::PARSE_CLASS && method == "syncData") {
        // Sync has returned its text before the message is queued.
        Answer("SyncDataEnd", mServer.Sync());
        return std::string();
    }
    if (className == ZRKSdkHelper::INIT_CLASS && method == "saveSingleCfgToIOS") {
        mSavedConfig[Text(args, 0)] = Text(args, 1);
        return std::string();
    }
    if (className == ZRKSdkHelper::ANALYTICS_CLASS && (method == "init" || method == "onEvent")) {
        AppendAnalytics(method + " " + Text(args, 0) + " " + Text(args, 1));
        return std::string();
    }
    ZRKTools::LogWarning("desktop plug-in has no method {0}.{1}", className, method);
    return std::string();
}

platform::Value DesktopPlugin::CallComm(const std::string& method, const platform::Args& args) {
    auto& backend = platform::Engine::Get().GetBackend();
    if (method == "getAppVersionName") return std::string(APP_VERSION);
    if (method == "getExtLibVersion") return std::string(EXT_LIB_VERSION);
    if (method == "getDeviceToken") return DeviceToken();
    if (method == "getDeviceType") return DeviceType();
    if (method == "getCountryIso") return CountryIso();
    if (method == "checkVersionUpdate") {
        std::string latest = mServer.LatestVersion();
        // The versions are compared as text for equality, not order. An empty latest version
        // counts as no update.
        Answer("VersionUpdateCheckResult", !latest.empty() && latest != APP_VERSION ? "yes" : "no");
        return std::string();
    }
    if (method == "urlView") {
        backend.OpenUrl(Text(args, 0));
        return std::string();
    }
    if (method == "mailTo") {
        std::string address = Text(args, 0);
        // The address goes into the link unencoded, so this check has to come before the link is
        // built.
        if (!IsPlainMailAddress(address)) {
            ZRKTools::LogError("mailTo refused the address \"{0}\"", address);
            return std::string();
        }
        bool hasPaid = platform::ArgAs<bool>(args, 1, false);
        std::string subject = std::string("Feedback ") + APP_VERSION + (hasPaid ? " (paying player)" : "");
        // The subject contains spaces and perhaps parentheses, so it is encoded to remain one
        // query value.
        backend.OpenUrl("mailto:" + address + "?subject=" + QueryText::Encode(subject));
        return std::string();
    }
    ZRKTools::LogWarning("desktop plug-in has no method {0}.{1}", ZRKSdkHelper::COMM_CLASS, method);
    return std::string();
}

void DesktopPlugin::Answer(const std::string& method, const std::string& text) {
    // Without a receiver the answer is logged and lost, not kept for later.
    if (mReceiver.empty()) {
        ZRKTools::LogError("desktop plug-in has no receiver for {0}", method);
        return;
    }
    platform::Engine::Get().QueueMessage(mReceiver, method, text);
}

void DesktopPlugin::AppendAnalytics(const std::string& line) {
    // Opened in append mode on every call, so earlier lines remain and no stream is held between
    // events.
    std::ofstream out(PersistentFile(ANALYTICS_LOG_FILE), std::ios::app);
    out << ZRKHelper::Time() << ' ' << line << '\n';
}

// A random token made once per installation, as a device hands out.
std::string DesktopPlugin::DeviceToken() {
    std::string path = PersistentFile(DEVICE_TOKEN_FILE);
    std::string token;
    // Only a word of exactly 32 characters is reused. A missing, empty or cut-off file therefore
    // leads to a new token, which overwrites it.
    if (std::ifstream in(path); in >> token && token.size() == 32) return token;
    // The device's identity, not a move of the game: it leaves the game's (seedable) numbers alone,
    // so a replayed script plays the same whenever the token is first asked for.
    token.clear();
    static const char* hex = "0123456789abcdef";
    std::random_device device;
    // Must produce the same length as the check above expects, or every call would make a new
    // token. Sixteen divides the generator's range evenly, so no digit is favoured.
    for (int i = 0; i < 32; ++i) token += hex[device() % 16];
    std::ofstream(path, std::ios::trunc) << token << '\n';
    return token;
}

std::string DesktopPlugin::DeviceType() {
    utsname name{};
    // uname can fail, and the name fields would then hold nothing useful.
    if (uname(&name) != 0) return "desktop";
    return std::string(name.sysname) + " " + name.machine;
}

// The region of the user's locale ("en_GB.UTF-8" gives "gb"), "us" when it names none.
std::string DesktopPlugin::CountryIso() {
    // Tried in this order, and a variable that names no region passes the choice on: LC_ALL "C"
    // with LANG "fr_CA.UTF-8" gives "ca".
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        std::string locale = value ? value : "";
        size_t sep = locale.find('_');
        // Two characters have to follow the '_': "en_GB" has it at 2 and needs a length of 5, so
        // "en_G" is skipped.
        if (sep == std::string::npos || sep + 3 > locale.size()) continue;
        std::string region = locale.substr(sep + 1, 2);
        // A numeric region is skipped too: "es_419" yields "41". The casts matter because isalpha
        // is undefined for negative char values.
        if (!std::isalpha(static_cast<unsigned char>(region[0])) ||
            !std::isalpha(static_cast<unsigned char>(region[1])))
            continue;
        std::transform(region.begin(), region.end(), region.begin(), [](unsigned char c) { return std::tolower(c); });
        return region;
    }
    return "us";
}
