/*
 * Runs the report server on a local port and talks to it over HTTP, once with an SQLite store and
 * once with a PostgreSQL one. SetUp picks the store opener from the test parameter, then starts
 * the server and a client for it. The tests send reports, then compare the replies, the number of
 * stored rows and the CSV and HTML summaries. Every test starts with an empty store, so the
 * expected counts are exact.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>

#include "reports/PostgresReportStore.h"
#include "reports/ReportServer.h"
#include "reports/SqliteReportStore.h"
#include "tests/reports/PostgresCluster.h"
#include "tests/reports/ReportQuery.h"

namespace {

// The same checks against both stores; the PostgreSQL one runs on a throwaway server.
class ReportServerTest : public ::testing::TestWithParam<std::string> {
protected:
    // The cluster is started by the first test that needs it and shared by the later ones. It is
    // shut down here, after the last test of the suite.
    static void TearDownTestSuite() { sCluster.reset(); }

    void SetUp() override {
        if (GetParam() == "postgres") {
            if (!sCluster) sCluster = std::make_unique<PostgresCluster>();
            // The skip leaves SetUp at once, so the server and client stay null. TearDown still
            // runs and has to cope with that.
            if (!sCluster->Available()) GTEST_SKIP() << sCluster->Error();
            sCluster->Clear();
            mOpener = PostgresReportStore::Opener(sCluster->Conninfo());
        } else {
            mDir = std::filesystem::temp_directory_path() /
                   ("cropfit-reports-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
            std::filesystem::remove_all(mDir);
            // The name of a parameterised test holds a slash, as in ".../sqlite", so more than one
            // folder level may have to be created.
            std::filesystem::create_directories(mDir);
            mOpener = SqliteReportStore::Opener((mDir / "reports.db").string());
        }
        mServer = std::make_unique<ReportServer>(mOpener);
        // Port 0 lets the system choose a free port, and Start returns the one it got. The client
        // must use that number.
        mPort = mServer->Start("127.0.0.1", 0);
        ASSERT_GT(mPort, 0);
        mClient = std::make_unique<httplib::Client>("127.0.0.1", mPort);
    }
    void TearDown() override {
        // The order matters: the client lets go of its connection before the server stops, and the
        // folder with the database file is removed only after the server is gone. With PostgreSQL
        // mDir stays empty and nothing is deleted.
        mClient.reset();
        mServer.reset();
        if (!mDir.empty()) std::filesystem::remove_all(mDir);
    }

    httplib::Result Send(const ReportQuery& q) { return mClient->Get(q.Target().c_str()); }
    // Asks a store from the opener directly, so the count does not depend on the server's own
    // pages.
    int64_t Stored() { return mOpener()->Count(); }
    std::string Body(const char* path) {
        auto res = mClient->Get(path);
        // No reply and a status other than 200 both give an empty string, which then fails the
        // text comparison in the test.
        return res && res->status == 200 ? res->body : "";
    }

    static std::unique_ptr<PostgresCluster> sCluster;
    StoreOpener mOpener;
    std::filesystem::path mDir;
    std::unique_ptr<ReportServer> mServer;
    std::unique_ptr<httplib::Client> mClient;
    int mPort = 0;
};
std::unique_ptr<PostgresCluster> ReportServerTest::sCluster;

TEST_P(ReportServerTest, StoresWhatItAcknowledgesAndSumsItUpPerLevelAndDay) {
    // The last argument of Level is the token, which tells the players apart: "a" and "b" here.
    const std::vector<ReportQuery> reports = {
        ReportQuery::Level(1, 1, 2, 20, 0, "a"),
        ReportQuery::Level(1, 1, 2, 40, 1, "b"),
        ReportQuery::Level(1, 2, 0, 15, 2, "a"),
        ReportQuery::Level(1, 2, 1, 5, 0, "a"),
        ReportQuery::Level(1, 2, 2, 60, 0, "a"),
        ReportQuery::Level(1, 2, 0, 9, 0, "b"),
        ReportQuery::Level(10001, 3, 2, 33, 0, "a"),
        ReportQuery::Recharge(2, "4.99"),
        ReportQuery::Recharge(1, "0.99"),
        ReportQuery::Recharge(0, "0", 3),
    };
    for (const auto& q : reports) {
        auto res = Send(q);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200) << res->body;
    }
    EXPECT_EQ(Stored(), static_cast<int64_t>(reports.size()));
    // Level 1_2 shows the rules: players a and b made 4 attempts and only a passed, so the rate is
    // 0.5000. The median of 60 takes in passed attempts only, leaving out 15, 5 and 9. The two
    // results of 0 are the quits, the single 1 is the home quit. In level 1_1 the median of 20 and
    // 40 is 30.
    EXPECT_EQ(Body("/funnel.csv"),
              "chapter,level,players,passed_players,pass_rate,median_duration_s,attempts,hints,quits,home_quits\n"
              "1,1,2,2,1.0000,30,2,1,0,0\n"
              "1,2,2,1,0.5000,60,4,2,2,1\n"
              "10001,3,1,1,1.0000,33,1,0,0,0\n");
    const std::string purchases = Body("/purchases.csv");
    EXPECT_EQ(purchases.substr(0, purchases.find('\n')), "date,purchases,revenue_usd,chapter_unlocks");
    // 4.99 and 0.99 make two purchases worth 5.98. The report with payment 0 and chapter 3 counts
    // as a chapter unlock and not as a purchase. The search text starts after the date, which is
    // left open.
    EXPECT_NE(purchases.find(",2,5.98,1\n"), std::string::npos) << purchases;
    const std::string page = Body("/");
    EXPECT_NE(page.find("<h2>Chapter 1</h2><svg"), std::string::npos);
    EXPECT_NE(page.find("<h2>Daily levels</h2>"), std::string::npos);
    EXPECT_NE(page.find("data-level=\"1_2\"><td>2</td><td>2</td><td>50 %</td><td>60 s</td>"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
}

TEST_P(ReportServerTest, RefusesMalformedRequestsWith400AndStoresNothing) {
    std::vector<std::string> targets;
    auto level = ReportQuery::Level(1, 1, 2);
    // Applies one change to a copy of the good report, which itself stays intact for the final
    // check.
    auto with = [&](auto change) {
        ReportQuery q = level;
        change(q);
        targets.push_back(q.Target());
    };
    with([](ReportQuery& q) { q.values.pop_back(); });
    with([](ReportQuery& q) { q.values[3] = "one"; });
    with([](ReportQuery& q) { q.table = "sqlite_master"; });
    with([](ReportQuery& q) { q.token = "x'); DROP TABLE reports; --"; });
    with([](ReportQuery& q) { q.values[21] = "'1'||(SELECT 1)||'"; });
    with([](ReportQuery& q) { q.device = std::string(4000, 'd'); });
    // A request with no query at all must get the same answer as a malformed one.
    targets.push_back("/apns/app_analyse6.php");
    for (const std::string& target : targets) {
        auto res = mClient->Get(target.c_str());
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400) << target;
        EXPECT_FALSE(res->body.empty()) << target;
    }
    EXPECT_EQ(Stored(), 0);
    EXPECT_EQ(Send(level)->status, 200);  // the table is still there and takes reports
    EXPECT_EQ(Stored(), 1);
}

// The generator puts the store's name into the test name, so a failure shows which store it came
// from. SetUp compares the same string.
INSTANTIATE_TEST_SUITE_P(Stores, ReportServerTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& store) { return store.param; });

}  // namespace
