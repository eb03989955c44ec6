#pragma once
#include "bridges/AttributionSdk.h"
#include "bridges/JsonLineLog.h"

// On the desktop the attribution service is a log in the data folder: one line per call.
class DesktopAttributionSdk : public AttributionSdk {
public:
    static constexpr const char* FILE_NAME = "Attribution.jsonl";

    void SetAppGuid(const std::string& guid) override { mGuid = guid; }
    void SetLogLevel(const std::string& level) override { mLogLevel = level; }
    void Init() override;
    void SendPurchase(const Purchase& purchase) override;

private:
    std::string mGuid, mLogLevel;
    bool mInited = false;
    JsonLineLog mLog{FILE_NAME};
};
