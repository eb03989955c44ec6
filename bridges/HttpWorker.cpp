#include "bridges/HttpWorker.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>

#include "bridges/CurlLibrary.h"

namespace {

// Generous: a report is tiny, but a phone may sit on a slow network.
constexpr long CONNECT_TIMEOUT_MS = 10000;
constexpr long TOTAL_TIMEOUT_MS = 30000;
// Kept of an error answer's body, so a refusal's reason reaches the log.
constexpr size_t ERROR_BODY_LIMIT = 200;
// What was sent before the game quit still gets this long to arrive (the last level's report
// goes out as the player quits).
constexpr auto STOP_GRACE = std::chrono::seconds(1);
using Clock = std::chrono::steady_clock;
// Every request's error once libcurl could not be loaded.
constexpr const char* NO_NETWORK = "no network library";

struct Transfer {
    std::shared_ptr<HttpWorker::Request> request;
    std::string body;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

size_t KeepBodyStart(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->body.size() < ERROR_BODY_LIMIT)
        transfer->body.append(data, std::min(bytes, ERROR_BODY_LIMIT - transfer->body.size()));
    return bytes;
}

std::string ErrorText(const CurlLibrary& curl, CURL* easy, CURLcode code, const Transfer& transfer) {
    if (code != CURLE_OK) return transfer.errorBuffer[0] ? transfer.errorBuffer : curl.easy_strerror(code);
    long status = 0;
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (status < 400) return {};
    std::string text = "HTTP " + std::to_string(status);
    if (!transfer.body.empty()) text += ": " + transfer.body;
    return text;
}

}  // namespace

HttpWorker::~HttpWorker() {
    void* multi = nullptr;
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
        multi = mMulti;
    }
    if (!mThread.joinable()) return;
    if (multi) CurlLibrary::Get()->multi_wakeup(static_cast<CURLM*>(multi));
    mThread.join();
    if (mMulti) CurlLibrary::Get()->multi_cleanup(static_cast<CURLM*>(mMulti));
}

std::shared_ptr<const HttpWorker::Request> HttpWorker::Get(const std::string& url) {
    auto request = std::make_shared<Request>();
    request->url = url;
    void* multi = nullptr;
    {
        std::lock_guard lock(mMutex);
        if (mNoNetwork) {
            request->error = NO_NETWORK;
            request->done.store(true, std::memory_order_release);
            return request;
        }
        mQueued.push_back(request);
        if (!mThread.joinable()) mThread = std::thread([this] { Run(); });
        multi = mMulti;  // none yet: the thread takes the queue once it has started
    }
    if (multi) CurlLibrary::Get()->multi_wakeup(static_cast<CURLM*>(multi));
    return request;
}

void HttpWorker::FailQueued(const std::string& error) {
    std::lock_guard lock(mMutex);
    mNoNetwork = true;
    for (auto& request : mQueued) {
        request->error = error;
        request->done.store(true, std::memory_order_release);
    }
    mQueued.clear();
}

void HttpWorker::Run() {
    const CurlLibrary* curl = CurlLibrary::Get();
    CURLM* multi = curl ? curl->multi_init() : nullptr;
    if (!multi) {
        FailQueued(NO_NETWORK);
        return;
    }
    {
        std::lock_guard lock(mMutex);
        mMulti = multi;
    }
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    std::optional<Clock::time_point> stopBy;
    for (;;) {
        std::vector<std::shared_ptr<Request>> queued;
        {
            std::lock_guard lock(mMutex);
            if (mStopping && !stopBy) stopBy = Clock::now() + STOP_GRACE;
            queued.swap(mQueued);
        }
        for (auto& request : queued) {
            CURL* easy = curl->easy_init();
            auto transfer = std::make_unique<Transfer>();
            transfer->request = std::move(request);
            curl->easy_setopt(easy, CURLOPT_URL, transfer->request->url.c_str());
            curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, KeepBodyStart);
            curl->easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
            curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
            curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, CONNECT_TIMEOUT_MS);
            curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, TOTAL_TIMEOUT_MS);
            curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl->multi_add_handle(multi, easy);
            running.emplace(easy, std::move(transfer));
        }
        int active = 0;
        curl->multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* msg = curl->multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            auto it = running.find(easy);
            Request& request = *it->second->request;
            request.error = ErrorText(*curl, easy, msg->data.result, *it->second);
            request.done.store(true, std::memory_order_release);
            curl->multi_remove_handle(multi, easy);
            curl->easy_cleanup(easy);
            running.erase(it);
        }
        if (stopBy && (running.empty() || Clock::now() >= *stopBy)) break;
        const auto wait = stopBy ? std::chrono::duration_cast<std::chrono::milliseconds>(*stopBy - Clock::now())
                                 : std::chrono::milliseconds(1000);
        curl->multi_poll(multi, nullptr, 0, static_cast<int>(std::max<long long>(1, wait.count())), nullptr);
    }
    for (auto& [easy, transfer] : running) {
        curl->multi_remove_handle(multi, easy);
        curl->easy_cleanup(easy);
    }
}
