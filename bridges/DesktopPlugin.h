#pragma once
#include <map>
#include <memory>
#include <string>

#include "bridges/DesktopServer.h"
#include "bridges/DesktopStore.h"
#include "bridges/Plugin.h"

// The plug-in on a desktop: real device facts and the desktop's own opener for pages and
// mail; the store and the server simulated with files in the persistent folder. Answers come
// back as messages on the next frame, as from a device.
class DesktopPlugin : public Plugin {
public:
    static constexpr const char* APP_VERSION = "1.0";
    static constexpr const char* EXT_LIB_VERSION = "desktop-1";
    static constexpr const char* DEVICE_TOKEN_FILE = "DesktopDeviceToken.txt";
    static constexpr const char* ANALYTICS_LOG_FILE = "DesktopAnalytics.log";

    DesktopPlugin();

    void SetReceiver(const std::string& nodeName) override { mReceiver = nodeName; }
    platform::Value CallStatic(const std::string& className, const std::string& method,
                               const platform::Args& args) override;

private:
    platform::Value CallComm(const std::string& method, const platform::Args& args);
    void Answer(const std::string& method, const std::string& text);
    void AppendAnalytics(const std::string& line);
    std::string DeviceToken();
    static std::string DeviceType();
    static std::string CountryIso();

    std::string mReceiver;
    DesktopStore mStore;
    DesktopServer mServer;
    std::map<std::string, std::string> mSavedConfig;  // the app settings the game handed over
    // Set when the app goes to the background: the desktop's home key. Shared with the
    // engine's notification, which may outlive this plug-in.
    std::shared_ptr<bool> mHomePressed = std::make_shared<bool>(false);
};
