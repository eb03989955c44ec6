/*
 * Pins the exact text of the game's analytics: the comma-separated options for levels and
 * recharges, the request address built around them, and the purchase events written as JSON lines.
 * The option and address tests compare returned strings, so a value that moves, disappears or
 * loses its encoding fails at once. The purchase test starts the attribution code first and then
 * reads its output file back from the data directory.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bridges/DesktopAttributionSdk.h"
#include "core/ZRKHelper.h"
#include "features/ZRKKochava.h"
#include "features/ZRKReporter.h"
#include "platform/Engine.h"
#include "tests/support/engine/CommaList.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

ReportLevelInfo Attempt(int chapter, int level, const std::string& name) {
    ReportLevelInfo info;
    info.Star = 7, info.Chapter = chapter, info.Level = level, info.Result = 2, info.Duration = 41, info.Hint = 1;
    info.Quit = 2, info.HomeQuit = 3, info.PieceNum = 5, info.ExtraNum = 1, info.WrongNum = 9, info.Vip = 1;
    info.Diamond = 120, info.LevelAniTest = 4, info.AdsDuration = 6, info.MapScaleTest = 2;
    info.StringLevelName = name;
    return info;
}

class ZRKReporterTest : public EngineFixture {};

TEST_F(ZRKReporterTest, ALevelOptionHoldsTwentyNineValuesInTheirOrder) {
    const auto v = SplitCommas(ZRKReporter::LevelOption(1002, 3, Attempt(12, 5, "1205")));
    // Stops the test on a wrong length, because the checks below index up to v[28].
    ASSERT_EQ(v.size(), 29u);
    const std::vector<std::string> head = {"1002", "3", "7", "12", "5",   "2", "41", "1", "2", "3", "5",
                                           "1",    "9", "0", "1",  "120", "0", "4",  "6", "2", "-1"};
    // After the two leading arguments the values follow in the order Attempt sets them, from Star
    // 7 at index 2 to MapScaleTest 2 at index 19. The zeros at 13 and 16 match no field that
    // Attempt sets.
    EXPECT_EQ(std::vector<std::string>(v.begin(), v.begin() + 21), head);
    EXPECT_EQ(v[21], "'1205'");
    for (size_t i = 22; i < 29; ++i) EXPECT_EQ(v[i], "-1") << i;

    EXPECT_EQ(SplitCommas(ZRKReporter::LevelOption(1002, 3, Attempt(10001, 4, "")))[21], "''");  // a daily level
    // A name is the game's own digits; anything else cannot reach past its quotes.
    EXPECT_EQ(SplitCommas(ZRKReporter::LevelOption(1, 0, Attempt(1, 1, "1,2&x=';")))[21], "'1%2C2%26x%3D%27%3B'");
}

TEST_F(ZRKReporterTest, ARechargeOptionHoldsFourteenValuesWithThePriceInShortestForm) {
    struct Case {
        ReportRechargeInfo info;
        std::string option;
    };
    // The six fields of the info land at indexes 2 to 7, between the arguments 100 and 0 and six
    // values of -1, which makes 14. The price must print as 4.99, although the float is really
    // about 4.98999977.
    const std::vector<Case> cases = {
        {{9, 2, 7, 3, 4.99f, 0}, "100,0,9,2,7,3,4.99,0,-1,-1,-1,-1,-1,-1"},
        {{9, 0, 0, 0, 0.f, 3}, "100,0,9,0,0,0,0,3,-1,-1,-1,-1,-1,-1"},  // a chapter unlocked with diamonds
        {{9, 1, 1, 1, 19.99f, 0}, "100,0,9,1,1,1,19.99,0,-1,-1,-1,-1,-1,-1"},
    };
    for (const Case& c : cases) EXPECT_EQ(ZRKReporter::RechargeOption(100, 0, c.info), c.option);
}

TEST_F(ZRKReporterTest, TheAddressCarriesTheDeviceValuesEncoded) {
    ZRKReporter& r = ZRKReporter::Inst();
    r.mServerPrefix = "http://127.0.0.1:8420/apns/app_analyse6.php";
    r.mToken = "tok&en=1 2";
    r.mDevice = "Desk top/x86_64#1";
    r.mChannel = "GooglePlay";
    const int64_t time = 1766540000;  // any moment; the text is its local time
    // The token and device are percent-encoded, with a space as %20 and not as a plus, while the
    // comma of the option stays as it is.
    const std::string url = r.ReportUrl("android_plotWise", "1,2", time);
    EXPECT_EQ(url, "http://127.0.0.1:8420/apns/app_analyse6.php?table=android_plotWise&token=tok%26en%3D1%202&time=" +
                       ZRKHelper::ConvertTimeToStr(time) +
                       "&channel=GooglePlay&lang=English&device=Desk%20top%2Fx86_64%231&option=1,2");
}

class ZRKKochavaTest : public EngineFixture {};

TEST_F(ZRKKochavaTest, StartsWithTheAppGuidAndLogsEveryPurchaseAsOneLine) {
    platform::Task init = ZRKKochava::Inst().OnInit();
    // The task is driven by hand; this one step has to write the init line before the purchases,
    // because lines[0] is expected to be it.
    init.Step();
    ZRKKochava::Inst().EventPurchase(4.99f);
    ZRKKochava::Inst().EventPurchase(0.f);
    std::ifstream in(mDataDir / DesktopAttributionSdk::FILE_NAME);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "init");
    EXPECT_EQ(lines[0]["guid"], ZRKKochava::DEFAULT_APP_GUID);  // no setting names another
    EXPECT_EQ(lines[0]["logLevel"], "info");
    EXPECT_EQ(lines[1]["event"], "purchase");
    EXPECT_EQ(lines[1]["currency"], "USD");
    // Widened to double, 4.99f is off by about 2.3e-7, so an exact comparison with 4.99 would
    // fail.
    EXPECT_NEAR(lines[1]["price"].get<double>(), 4.99, 1e-6);
    const std::string user = lines[1]["userId"];
    EXPECT_EQ(lines[1]["orderId"], user + "_" + std::to_string(lines[1]["time"].get<int64_t>()));
    EXPECT_EQ(lines[2]["price"], 0.0);  // also sent for a free product
}

}  // namespace
