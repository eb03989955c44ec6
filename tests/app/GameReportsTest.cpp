#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/engine/ChildProcess.h"
#include "tests/support/engine/CommaList.h"
#include "tests/support/engine/EngineFixture.h"
#include "tests/support/engine/HeadlessBrowser.h"

namespace fs = std::filesystem;

namespace {

// A scripted session of the built game, reporting to the built collector on a free loopback
// port: the tutorial, level 2_1 passed, a diamond pack bought during 2_2, then 2_2 left
// through the home button and quit.
constexpr const char* SESSION = R"(wait-open MainView 10
wait-open Sign 10
wait 1
tap Sign/Board/BtnOk
wait 3
tap MainView/BtnNode/PlayBtn
wait-open SelectChapter 5
wait 1
tap SelectChapter/ScrollViewHor/Grid/Page0/Base/ScrollViewVer/Grid/Page0/2
wait-open SelectLevel 3
wait 1
tap SelectLevel/ScrollView/Grid/Page0/2_1
wait-open Level 5
wait 2
autoplay 0.2
wait 6
wait-open Level 10
wait 1
autoplay 0.1
wait-open Settlement 30
wait 3
tap Settlement/Board/BtnNext
wait 3
tap Level/Diamond/AddBtn
wait-open Recharge 5
wait 1
tap Recharge/Board/ScrollView/Grid/Page0/item2/BtnBuy
wait 1
click 384 722
wait-open LevelReward 5
wait 1
tap LevelReward/Board/BtnOk
wait 2
tap Recharge/Board/BtnClose
wait 1
focus off
wait 1
focus on
wait 1
tap Level/SettingBtn
wait-open Setting 3
wait 1
tap Setting/Board/BtnQUit
wait 2
quit
)";

struct Row {
    std::string table;
    std::vector<std::string> values;
};

std::vector<Row> StoredReports(const std::string& db) {
    std::vector<Row> rows;
    sqlite3* conn = nullptr;
    if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(conn, "SELECT report_table, option_text FROM reports ORDER BY id", -1, &stmt, nullptr);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                            SplitCommas(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)))});
        sqlite3_finalize(stmt);
    }
    sqlite3_close(conn);
    return rows;
}

class GameReportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::temp_directory_path() / ("cropfit-reports-session-" + std::to_string(getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }
    fs::path mDir;
};

TEST_F(GameReportsTest, ASessionsOutcomesArriveAtTheCollectorAndItsDashboardShowsThem) {
    const std::string db = (mDir / "reports.db").string();
    ChildProcess collector(BinDir() + "/cropfit-reports", {"--port", "0", "--db", db});
    const int port = ListeningPort(collector.ReadLine());
    ASSERT_GT(port, 0);
    const std::string server = "http://127.0.0.1:" + std::to_string(port);

    std::ofstream(mDir / "session.txt") << SESSION;
    const std::string cmd = BinDir() + "/cropfit --headless --seed 1 --data-dir " + (mDir / "data").string() +
                            " --report-server " + server + "/ --script " + (mDir / "session.txt").string() + " >" +
                            (mDir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << std::ifstream(mDir / "out.txt").rdbuf();

    // The requests are on their way when the game ends; the collector answers each once stored.
    std::vector<Row> rows;
    for (int i = 0; i < 100 && (rows = StoredReports(db)).size() < 4; ++i) usleep(20000);
    ASSERT_EQ(rows.size(), 4u);
    // The purchase: version, install days, flowers, chapter and level played, product, price,
    // no chapter, then six unused values.
    EXPECT_EQ(rows[1].table, "android_plotwise_recharge");
    EXPECT_EQ(rows[1].values, (std::vector<std::string>{"1000", "0", "1", "2", "2", "3", "4.99", "0", "-1", "-1", "-1",
                                                        "-1", "-1", "-1"}));
    rows.erase(rows.begin() + 1);
    // ... and went to the attribution service as well.
    std::ifstream attribution(mDir / "data/Attribution.jsonl");
    std::string line, purchases;
    while (std::getline(attribution, line))
        if (line.find("\"event\":\"purchase\"") != std::string::npos) purchases += line;
    EXPECT_NE(purchases.find("\"price\":4.99,"), std::string::npos) << purchases;
    // The levels: version, install days, flowers, chapter, level, result, duration, hint, quit,
    // home quit, pieces, extra pieces, moves, video, vip, diamonds, flag, three test ids, the name.
    const std::vector<std::pair<const char*, int>> expected = {{"pass", 2}, {"home quit", 1}, {"quit", 0}};
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto& v = rows[r].values;
        SCOPED_TRACE(expected[r].first);
        EXPECT_EQ(rows[r].table, "android_plotWise");
        ASSERT_EQ(v.size(), 29u);
        EXPECT_EQ(v[0], "1000");
        EXPECT_EQ(v[1], "0");
        EXPECT_EQ(v[2], "1");  // the flower of 2_1
        EXPECT_EQ(v[3], "2");
        EXPECT_EQ(v[4], r == 0 ? "1" : "2");
        EXPECT_EQ(v[5], std::to_string(expected[r].second));
        EXPECT_GE(std::stoi(v[6]), r == 0 ? 1 : 0);
        EXPECT_EQ(v[7], "0");
        EXPECT_EQ(v[8], r == 2 ? "1" : "0");
        EXPECT_EQ(v[9], r == 0 ? "0" : "1");
        EXPECT_EQ(v[12], r == 0 ? v[10] : "0");  // autoplay moves each normal piece once
        EXPECT_EQ(v[13], "0");
        EXPECT_EQ(v[14], r == 0 ? "0" : "1");  // a paying player after the purchase
        if (r > 0) {
            EXPECT_EQ(std::stoi(v[15]), std::stoi(rows[0].values[15]) + 550);  // the pack's diamonds
        }
        EXPECT_EQ(v[16], "0");
        EXPECT_EQ(v[20], "-1");
        EXPECT_EQ(v[21], r == 0 ? "'0201'" : "'0202'");
        for (size_t i = 22; i < 29; ++i) EXPECT_EQ(v[i], "-1");
    }

    if (!HeadlessBrowser::Available()) GTEST_SKIP() << "no chromium installed";
    const std::string dom = HeadlessBrowser::DumpDom(server + "/");
    EXPECT_NE(dom.find("<h2>Chapter 2</h2>"), std::string::npos) << dom.substr(0, 400);
    EXPECT_NE(dom.find("data-level=\"2_1\"><td>1</td><td>1</td><td>100 %</td>"), std::string::npos);
    EXPECT_NE(dom.find("data-level=\"2_2\"><td>2</td><td>1</td><td>0 %</td>"), std::string::npos);
    EXPECT_NE(dom.find("<rect"), std::string::npos);                    // the plots were drawn
    EXPECT_NE(dom.find("<td>1</td><td>4.99</td>"), std::string::npos);  // the day's purchase
    EXPECT_TRUE(HeadlessBrowser::Screenshot(server + "/", (mDir / "dashboard.png").string(), 1000, 900));
}

}  // namespace
