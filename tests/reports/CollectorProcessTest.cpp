/*
 * Runs the report collector as a real child process and checks what can be seen from outside:
 * stored data after a sudden kill, and the exit status after a failed start. In the first test,
 * client threads send reports and note each token the collector confirmed. The process is then
 * killed and its database opened directly, to compare the stored tokens with the confirmed ones.
 * Each test works in a temporary folder of its own.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "reports/SqliteReportStore.h"
#include "tests/reports/ReportQuery.h"
#include "tests/support/engine/ChildProcess.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

// The collector program itself.
class Collector : public ChildProcess {
public:
    explicit Collector(const std::vector<std::string>& args) : ChildProcess(BinDir() + "/cropfit-reports", args) {}
};

class CollectorProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = std::filesystem::temp_directory_path() / ("cropfit-collector-" + std::to_string(getpid()));
        // A folder left by an earlier run with the same process id would bring old reports into
        // the test.
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
    }
    void TearDown() override { std::filesystem::remove_all(mDir); }
    std::string Db() const { return (mDir / "reports.db").string(); }
    std::filesystem::path mDir;
};

TEST_F(CollectorProcessTest, AKillDuringLoadLosesNoAcknowledgedReport) {
    // Port 0 lets the system choose a free one, so the real number has to be read from the first
    // line the program prints.
    Collector collector({"--port", "0", "--db", Db()});
    const std::string line = collector.ReadLine();
    const int port = ListeningPort(line);
    ASSERT_GT(port, 0) << line;
    EXPECT_NE(line.find("http://127.0.0.1:"), std::string::npos) << "loopback unless told otherwise";

    std::mutex mutex;
    std::set<std::string> acknowledged;
    std::atomic<bool> stop{false};
    std::vector<std::thread> clients;
    for (int c = 0; c < 6; ++c)
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            for (int i = 0; !stop; ++i) {
                // Client and counter together make each token unique, such as k3-17, so every
                // report can be found again by itself.
                const std::string token = "k" + std::to_string(c) + "-" + std::to_string(i);
                auto res = client.Get(ReportQuery::Level(1, 1, 2, 10, 0, token).Target().c_str());
                if (!res) return;  // the collector is gone
                // A token is noted only after a 200. A report that was stored but not yet answered
                // when the kill came is therefore no loss.
                if (res->status == 200) {
                    std::lock_guard lock(mutex);
                    acknowledged.insert(token);
                }
            }
        });
    while (true) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The lock is held just for the size check and released at the end of each pass, so the
        // clients can go on adding tokens during the sleep.
        std::lock_guard lock(mutex);
        if (acknowledged.size() > 2000) break;
    }
    // SIGKILL cannot be caught, so the collector has no chance to flush or close anything. The
    // clients are stopped afterwards, which keeps requests under way at the moment of the kill.
    const int status = collector.Kill(SIGKILL);
    stop = true;
    // After the joins no thread touches the set any more, so it is read below without the lock.
    for (auto& t : clients) t.join();
    EXPECT_TRUE(WIFSIGNALED(status));

    std::set<std::string> stored;
    SqliteReportStore(Db()).ReadLevels([&](const ReportStore::LevelRow& row) { stored.insert(row.token); });
    std::vector<std::string> lost;
    // Both ranges must be sorted, which std::set provides. With a and b confirmed but a and c
    // stored, the result is b; the extra c does not count.
    std::set_difference(acknowledged.begin(), acknowledged.end(), stored.begin(), stored.end(),
                        std::back_inserter(lost));
    // The message is built only when the check fails, so front() is not reached on an empty
    // vector.
    EXPECT_TRUE(lost.empty()) << lost.size() << " acknowledged reports lost, e.g. " << lost.front();
}

TEST_F(CollectorProcessTest, ExitsWithAnErrorWhenItCannotStart) {
    const std::vector<std::vector<std::string>> cases = {
        {"--db", Db(), "--postgres", "dbname=x"},                      // two stores
        {"--postgres", "host=/nonexistent-folder connect_timeout=2"},  // no server there
        {"--db", Db(), "--bind", "192.0.2.1"},                         // not an address of this machine
        {"--db", (mDir / "missing/folder/reports.db").string()},
    };
    for (const auto& args : cases) {
        Collector collector(args);
        const int status = collector.Wait();
        // Asks for a normal exit with a nonzero code; a crash by signal would not count as a
        // reported error.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << args[0] << " " << args[1];
    }
}

}  // namespace
