/*
 * Checks the dashboard as a real browser shows it. A report server is started over a fresh SQLite
 * file, filled through its own HTTP interface, and its page is then loaded by headless Chromium.
 * One run returns the document as text, a second one writes a screenshot. The server has to stay
 * up until both runs are over.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "reports/ReportServer.h"
#include "reports/SqliteReportStore.h"
#include "tests/reports/ReportQuery.h"

namespace {

std::string Browser() {
    for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
        if (std::filesystem::exists(path)) return path;
    // An empty string means no browser was found, and the test then skips itself.
    return {};
}

// What a headless browser makes of a page: its document after layout, or a screenshot.
std::string RunBrowser(const std::string& browser, const std::string& args) {
    // The profile folder carries the process id, so parallel test runs do not share one, while
    // both browser runs of this process do. Error output is dropped, and what the function returns
    // is standard output alone.
    const std::string cmd =
        browser + " --headless --no-sandbox --disable-gpu --no-first-run --user-data-dir=" +
        (std::filesystem::temp_directory_path() / ("cropfit-browser-" + std::to_string(getpid()))).string() + " " +
        args + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(cmd.c_str(), "r")) {
        char buf[4096];
        // The buffer has no closing zero, so each piece is appended with its own length until a
        // read returns 0.
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
        // Waits for the browser to end, so a screenshot file is complete once this function
        // returns.
        pclose(pipe);
    }
    return out;
}

TEST(DashboardBrowserTest, ABrowserShowsTheFunnelOfThePlayedLevels) {
    const std::string browser = Browser();
    if (browser.empty()) GTEST_SKIP() << "no chromium installed";
    const auto dir = std::filesystem::temp_directory_path() / ("cropfit-dashboard-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ReportServer server(SqliteReportStore::Opener((dir / "reports.db").string()));
    // Port 0 asks for any free port; the returned number goes into the URL below.
    const int port = server.Start("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    // Two levels in chapter 1, one in chapter 2 and one payment: each has a matching text to be
    // found in the page.
    for (const auto& q : {ReportQuery::Level(1, 1, 2, 20, 0, "a"), ReportQuery::Level(1, 2, 0, 8, 1, "a"),
                          ReportQuery::Level(2, 1, 2, 41, 0, "a"), ReportQuery::Recharge(2, "4.99")})
        ASSERT_EQ(client.Get(q.Target().c_str())->status, 200);

    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
    // The dump is taken after the page's scripts have run, so it holds headings and plots that
    // they add.
    const std::string dom = RunBrowser(browser, "--dump-dom " + url);
    EXPECT_NE(dom.find("<h2>Chapter 1</h2>"), std::string::npos) << dom.substr(0, 500);
    EXPECT_NE(dom.find("<h2>Chapter 2</h2>"), std::string::npos);
    for (const char* level : {"data-level=\"1_1\"", "data-level=\"1_2\"", "data-level=\"2_1\""})
        EXPECT_NE(dom.find(level), std::string::npos) << level;
    EXPECT_NE(dom.find("<rect"), std::string::npos);  // the plots were drawn
    EXPECT_NE(dom.find("4.99"), std::string::npos);

    const auto shot = dir / "dashboard.png";
    RunBrowser(browser, "--window-size=1000,1400 --screenshot=" + shot.string() + " " + url);
    std::ifstream png(shot, std::ios::binary);
    // A PNG file starts with one non-text byte followed by the letters PNG, hence the comparison
    // from the second byte. If no file was written, the zeros stay and the check fails.
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    // The server goes first, as its database lies in the folder removed next.
    server.Stop();
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                ("cropfit-browser-" + std::to_string(getpid())));
}

}  // namespace
