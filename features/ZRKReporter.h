#pragma once
#include <string>

#include "core/ZRKIModule.h"
#include "features/ReportRechargeInfo.h"
#include "platform/Singleton.h"
#include "puzzle/ReportLevelInfo.h"

// Sends every level outcome and every purchase to the maker's report server: one GET each,
// the values packed into one comma-separated option. Nothing waits for the answer.
class ZRKReporter : public ZRKIModule, public platform::Singleton<ZRKReporter> {
public:
    static constexpr const char* REPORT_PATH = "/apns/app_analyse6.php";

    platform::Task OnInit() override;
    // Sends to this server instead of the configured one (makers and tests; before start-up).
    void UseServer(const std::string& prefix) { mServerOverride = prefix; }

    void ReportLevel(const ReportLevelInfo& reportInfo);
    void ReportRecharge(const ReportRechargeInfo& info);
    void DoReport(const std::string& reportTable, const std::string& option);

    // The option texts, as the server reads them.
    static std::string LevelOption(int version, int installDays, const ReportLevelInfo& info);
    static std::string RechargeOption(int version, int installDays, const ReportRechargeInfo& info);
    // The whole address of one report, at local time `time` (seconds since 1970).
    std::string ReportUrl(const std::string& reportTable, const std::string& option, int64_t time) const;

    std::string mReportTable;
    std::string mReportRechargeTable;
    std::string mToken;
    std::string mDevice;
    int mVersion = 0;
    std::string mChannel;
    std::string mServerPrefix;
    int mInstallDays = 0;

private:
    friend class platform::Singleton<ZRKReporter>;
    ZRKReporter() = default;

    std::string mServerOverride;
};
