#include "bridges/HttpWorker.h"

#include <poll.h>
#include <strings.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "bridges/CurlTransfers.h"
#include "bridges/HttpClient.h"

namespace {

// What was sent before the game quit still gets this long to arrive (the last level's report
// goes out as the player quits).
constexpr auto STOP_GRACE = std::chrono::seconds(1);
using Clock = std::chrono::steady_clock;
// An https:// request's error when libcurl could not be loaded.
constexpr const char* NO_NETWORK = "no network library";
constexpr const char* STOPPED = "not answered before the game quit";

bool IsHttps(const std::string& url) { return url.size() >= 8 && strncasecmp(url.c_str(), "https://", 8) == 0; }

// Milliseconds from now to the nearer of two deadlines, rounded up so that it is not woken early;
// -1 (no limit) when there is none.
int WaitMs(std::optional<Clock::time_point> a, std::optional<Clock::time_point> b, Clock::time_point now) {
    if (!a || (b && *b < *a)) a = b;
    if (!a) return -1;
    return static_cast<int>(std::max<long long>(0, std::chrono::ceil<std::chrono::milliseconds>(*a - now).count()));
}

}  // namespace

std::string HttpWorker::StatusError(long status, const std::string& bodyStart) {
    if (status < 400) return {};
    std::string text = "HTTP " + std::to_string(status);
    if (!bodyStart.empty()) text += ": " + bodyStart;
    return text;
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
    }
    if (!mThread.joinable()) return;
    Wake();
    mThread.join();
    close(mWake);
}

std::shared_ptr<const HttpWorker::Request> HttpWorker::Get(const std::string& url) {
    auto request = std::make_shared<Request>();
    request->url = url;
    {
        std::lock_guard lock(mMutex);
        if (!mThread.joinable()) {
            mWake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
            if (mWake < 0) {
                request->Finish(std::string("no network thread: ") + std::strerror(errno));
                return request;
            }
            mThread = std::thread([this] { Run(); });
        }
        mQueued.push_back(request);
    }
    Wake();
    return request;
}

void HttpWorker::Wake() {
    const uint64_t one = 1;
    // Only fails when the counter is already far from zero, which wakes the thread as well.
    [[maybe_unused]] const ssize_t written = write(mWake, &one, sizeof one);
}

void HttpWorker::Run() {
    HttpClient plain;
    std::unique_ptr<CurlTransfers> secure;  // from the first https:// request on
    std::optional<Clock::time_point> stopBy;
    std::vector<pollfd> fds;
    for (;;) {
        std::vector<std::shared_ptr<Request>> queued;
        {
            std::lock_guard lock(mMutex);
            if (mStopping && !stopBy) stopBy = Clock::now() + STOP_GRACE;
            queued.swap(mQueued);
        }
        const auto now = Clock::now();
        for (auto& request : queued) {
            if (!IsHttps(request->url)) {
                plain.Add(std::move(request), now);
                continue;
            }
            if (!secure) secure = CurlTransfers::Make();
            if (secure)
                secure->Add(std::move(request));
            else
                request->Finish(NO_NETWORK);
        }
        if (secure) secure->Perform();
        if (stopBy && ((plain.Empty() && (!secure || secure->Empty())) || now >= *stopBy)) break;

        fds.assign(1, pollfd{mWake, POLLIN, 0});
        plain.Watch(fds);
        const int waitMs = WaitMs(plain.NextDeadline(), stopBy, now);
        if (secure)
            secure->Wait(fds, waitMs);
        else
            poll(fds.data(), fds.size(), waitMs);
        if (fds[0].revents) {
            uint64_t wakes = 0;
            [[maybe_unused]] const ssize_t got = read(mWake, &wakes, sizeof wakes);  // back to zero
        }
        plain.Step(fds.data() + 1, Clock::now());
    }
    plain.Abandon(STOPPED);
    if (secure) secure->Abandon(STOPPED);
}
