/*
 * Packs level results and purchases into comma-separated options and sends each as a single web
 * request. OnInit collects the server address, token, device and table names, so it has to run
 * before the first report. A report then goes from the option builder through ReportUrl to
 * DoReport's request. Fields are known by position alone, which is why unused ones are filled with
 * -1 and the order must stay as it is.
 */
#include "features/ZRKReporter.h"

#include <fmt/format.h>

#include <vector>

#include "bridges/QueryText.h"
#include "bridges/ZRKHttp.h"
#include "bridges/ZRKSdkHelper.h"
#include "core/ZRKHelper.h"
#include "monetisation/ZRKAppModel.h"
#include "shell/StatsData.h"

namespace {

constexpr int UNUSED_VALUE = -1;

std::string Join(const std::vector<std::string>& values) {
    std::string text;
    // The comma goes before each value but the first, so there is none at the end and an empty
    // list gives an empty text.
    for (size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + values[i];
    return text;
}

void AddUnused(std::vector<std::string>& values, int count) {
    values.insert(values.end(), count, std::to_string(UNUSED_VALUE));
}

}  // namespace

platform::Task ZRKReporter::OnInit() {
    std::string prefix = mServerOverride.empty() ? ZRKAppModel::Inst().GetServerUrlPrefix() : mServerOverride;
    // One trailing slash is dropped, so a prefix with or without it gives the same address.
    if (!prefix.empty() && prefix.back() == '/') prefix.pop_back();  // the path brings its own
    mServerPrefix = prefix + REPORT_PATH;
    mInstallDays = StatsData::shared().InstallDays();
    mVersion = StatsData::shared().getCurVersionCode();
    mToken = ZRKSdkHelper::Inst().GetDevToken();
    mDevice = ZRKSdkHelper::Inst().GetDevType();
    mReportTable = "android_plotWise";
    mReportRechargeTable = "android_plotwise_recharge";
    mChannel = "GooglePlay";
    co_return;
}

void ZRKReporter::ReportLevel(const ReportLevelInfo& reportInfo) {
    // Read again for each report: a game left running into the next day would otherwise send the
    // start-up value.
    mInstallDays = StatsData::shared().getInstallDays();
    DoReport(mReportTable, LevelOption(mVersion, mInstallDays, reportInfo));
}

void ZRKReporter::ReportRecharge(const ReportRechargeInfo& info) {
    mInstallDays = StatsData::shared().getInstallDays();
    DoReport(mReportRechargeTable, RechargeOption(mVersion, mInstallDays, info));
}

void ZRKReporter::DoReport(const std::string& reportTable, const std::string& option) {
    ZRKHttp::shared().requestByURL(ReportUrl(reportTable, option, ZRKHelper::Time()));
}

// The result has 29 fields: 20 numbers, one unused, the level name and seven unused.
std::string ZRKReporter::LevelOption(int version, int installDays, const ReportLevelInfo& info) {
    std::vector<std::string> v;
    for (int n :
         {version,   installDays,  info.Star,     info.Chapter,      info.Level,       info.Result,      info.Duration,
          info.Hint, info.Quit,    info.HomeQuit, info.PieceNum,     info.ExtraNum,    info.WrongNum,    info.Video,
          info.Vip,  info.Diamond, info.Flag,     info.LevelAniTest, info.AdsDuration, info.MapScaleTest})
        v.push_back(std::to_string(n));
    AddUnused(v, 1);
    // The name is the only free text in this option, so it is encoded here, inside plain quotes;
    // ReportUrl adds the option as it stands.
    v.push_back("'" + QueryText::Encode(info.StringLevelName) + "'");
    AddUnused(v, 7);
    return Join(v);
}

std::string ZRKReporter::RechargeOption(int version, int installDays, const ReportRechargeInfo& info) {
    std::vector<std::string> v;
    for (int n : {version, installDays, info.Star, info.Chapter, info.Level, info.Payment})
        v.push_back(std::to_string(n));
    // Formats the amount in its shortest form: 4.99 stays 4.99, where std::to_string would write
    // 4.990000.
    v.push_back(fmt::format("{}", info.PayMoney));
    v.push_back(std::to_string(info.UnlockChapter));
    // Six unused fields bring this option to 14.
    AddUnused(v, 6);
    return Join(v);
}

// The device's token and type come from outside the game: they are encoded, so that no
// value can end its field or add another. Numbers and the fixed texts need nothing.
std::string ZRKReporter::ReportUrl(const std::string& reportTable, const std::string& option, int64_t time) const {
    // Only the token and device are encoded at this point, so a caller that passes its own option
    // must have encoded any text in it.
    return mServerPrefix + "?table=" + reportTable + "&token=" + QueryText::Encode(mToken) +
           "&time=" + ZRKHelper::ConvertTimeToStr(time) + "&channel=" + mChannel + "&lang=English" +
           "&device=" + QueryText::Encode(mDevice) + "&option=" + option;
}
