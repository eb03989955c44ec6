/*
 * Drives HttpWorker against loopback servers on this machine and checks how its requests end. A
 * test takes a shared request object from Get(), waits in Ends() for the done flag, and only then
 * reads the error text, which belongs to the network thread until that point. The raw servers send
 * scripted bytes and keep the request heads they received, so a test can also tell what was sent
 * or that nothing was. The libcurl check runs in a process of its own, because a loaded library
 * would spoil its result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bridges/HttpWorker.h"
#include "tests/support/engine/LoopbackServer.h"
#include "tests/support/engine/RawAnswerServer.h"

namespace {

using After = RawAnswerServer::After;

// Waits, in real time, for the network thread to end `request`.
bool Ends(const HttpWorker::Request& request) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The acquire load pairs with a release store on the network thread, so a caller that sees
    // true may read the request's other fields without a lock.
    while (!request.done.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Read again rather than assumed, so a request that ended during the last sleep still counts;
    // false means that five seconds ran out.
    return request.done.load(std::memory_order_acquire);
}

TEST(HttpClientTest, EachAnswerEndsItsRequestWithItsOwnError) {
    struct Case {
        const char* name;
        std::string answer;
        After after;  // Hold: the answer must end by its own framing, not by the close
        std::string error;
    };
    // The length must stay equal to the Content-Length of 300 written out in the "long error body"
    // answer.
    const std::string big(300, 'x');
    const std::string cut = "the server closed the connection before its answer was complete";
    // In the chunked case the sizes 4 and 6 frame "bad " and "option", the ";x=y" extension is
    // skipped, and the joined body gives "HTTP 500: bad option". In "body cut short" only 5 of the
    // 10 promised bytes arrive before the close. The 100 answer must be passed over and the 204
    // taken as the real one, which has no body to wait for.
    const std::vector<Case> cases = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", After::Hold, ""},
        {"chunked error body",
         "HTTP/1.1 500 Oops\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nbad \r\n6;x=y\r\noption\r\n0\r\n\r\n",
         After::Hold, "HTTP 500: bad option"},
        {"interim answer first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 204 No Content\r\n\r\n", After::Hold, ""},
        {"body up to the close", "HTTP/1.0 404 Not Found\r\n\r\nno such page", After::Close, "HTTP 404: no such page"},
        {"long error body", "HTTP/1.1 503 Busy\r\nContent-Length: 300\r\n\r\n" + big, After::Close,
         "HTTP 503: " + big.substr(0, HttpWorker::ERROR_BODY_LIMIT)},
        {"accepts and closes", "", After::Close, "the server closed the connection without answering"},
        {"half a status line", "HTTP/1.1 20", After::Close, cut},
        {"body cut short", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort", After::Close, cut},
        {"not HTTP", "hello there\r\n", After::Hold, "the server's answer is not HTTP"},
        {"no status", "HTTP/1.1 OK\r\n\r\n", After::Close, "the server's answer has a malformed status line"},
        {"bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", After::Hold,
         "the server's answer has a malformed chunked body"},
    };
    // One worker serves the whole table, so a broken answer must not leave it unable to handle the
    // next request.
    HttpWorker worker;
    for (const Case& c : cases) {
        RawAnswerServer server(c.answer, c.after);
        const auto request = worker.Get(server.Url("/r"));
        ASSERT_TRUE(Ends(*request)) << c.name;
        EXPECT_EQ(request->error, c.error) << c.name;
        // A single head per case shows that a failed request is not quietly sent again.
        EXPECT_EQ(server.Heads().size(), 1u) << c.name;
    }
}

TEST(HttpClientTest, AnAddressThatCouldAddHeadersIsRefusedBeforeAnythingIsSent) {
    RawAnswerServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    HttpWorker worker;
    // Space, CR LF, tab and DEL (0x7f) would each break or extend the request head if copied into
    // it as they are.
    for (const std::string target : {"/a b", "/a\r\nX-Injected: 1", "/a\tb", "/a\x7f"}) {
        const auto request = worker.Get(server.Url(target));
        ASSERT_TRUE(Ends(*request));
        EXPECT_THAT(request->error, testing::StartsWith("refused: ")) << target;
    }
    // A good request at the end proves that the server was reachable, so the count below really
    // measures the refusals.
    const auto good = worker.Get(server.Url("/ok"));
    ASSERT_TRUE(Ends(*good));
    EXPECT_EQ(good->error, "");
    EXPECT_EQ(server.Heads().size(), 1u);  // only the good one connected
}

TEST(HttpClientTest, AnIpv6LiteralIsReachedAndNamedInTheHostHeader) {
    RawAnswerServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", After::Close, AF_INET6);
    if (!server.Listening()) GTEST_SKIP() << "this machine has no ::1";
    HttpWorker worker;
    const auto request = worker.Get(server.Url("/a.php?option=1,'2'"));
    ASSERT_TRUE(Ends(*request));
    EXPECT_EQ(request->error, "");
    const std::string port = std::to_string(server.Port());
    // The whole head is compared: the brackets stay around the address in Host, the port follows
    // them, and the comma and quotes of the target go out unescaped.
    EXPECT_EQ(server.Heads(), std::vector<std::string>{"GET /a.php?option=1,'2' HTTP/1.1\r\nHost: [::1]:" + port +
                                                       "\r\nConnection: close\r\n\r\n"});
}

TEST(HttpClientTest, AServerThatNeverAnswersHoldsUpNoOtherRequestAndEndsWithTheWorker) {
    RawAnswerServer silent("", After::Hold);
    LoopbackServer server;
    // Declared outside the block so that the request object outlives the worker and can be
    // examined after it is gone.
    std::shared_ptr<const HttpWorker::Request> stuck;
    {
        HttpWorker worker;
        stuck = worker.Get(silent.Url("/stuck"));
        const auto other = worker.Get(server.Url("/other"));
        ASSERT_TRUE(Ends(*other));
        EXPECT_EQ(other->error, "");
        // Still pending although it was asked for first, so the second request did not have to
        // wait its turn behind it.
        EXPECT_FALSE(stuck->done.load());
    }
    // There is no wait here: the worker's destructor must have ended the request before it
    // returned.
    EXPECT_TRUE(stuck->done.load());
    EXPECT_EQ(stuck->error, "not answered before the game quit");
}

bool LibcurlMapped() {
    // Linux lists the files mapped into the process here. If the list cannot be opened the loop
    // never runs and the answer is false.
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("libcurl") != std::string::npos) return true;
    return false;
}

// Run in a fresh copy of the test program: 0 when an http:// request leaves libcurl unloaded
// and an https:// one then loads it.
int CheckLibcurlIsLoadedOnlyForHttps() {
    LoopbackServer server;
    HttpWorker worker;
    const auto plain = worker.Get(server.Url("/plain"));
    if (!Ends(*plain) || !plain->error.empty()) return std::fprintf(stderr, "http:// failed\n"), 1;
    if (LibcurlMapped()) return std::fprintf(stderr, "an http:// request loaded libcurl\n"), 1;
    // Nothing listens on this port, so the request is expected to fail. Only its ending and the
    // loading of the library matter, which is why its error is not looked at.
    const auto secure = worker.Get("https://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/secure");
    if (!Ends(*secure)) return std::fprintf(stderr, "https:// did not end\n"), 1;
    if (!LibcurlMapped()) return std::fprintf(stderr, "an https:// request did not load libcurl\n"), 1;
    return 0;
}

// Once loaded, libcurl stays for the process, and other tests in this program load it. The
// threadsafe death-test style runs the check in a new process of this program that runs only
// this test, so nothing before it can have loaded the library.
TEST(HttpClientTest, OnlyAnHttpsRequestLoadsLibcurl) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code carries the verdict from the child process to this one, and the child's stderr
    // names the step that failed.
    EXPECT_EXIT(std::exit(CheckLibcurlIsLoadedOnlyForHttps()), testing::ExitedWithCode(0), "");
}

}  // namespace
