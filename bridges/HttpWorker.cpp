#include "bridges/HttpWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>

namespace {

// Generous: a report is tiny, but a phone may sit on a slow network.
constexpr long CONNECT_TIMEOUT_MS = 10000;
constexpr long TOTAL_TIMEOUT_MS = 30000;
// Kept of an error answer's body, so a refusal's reason reaches the log.
constexpr size_t ERROR_BODY_LIMIT = 200;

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

std::string ErrorText(CURL* easy, CURLcode code, const Transfer& transfer) {
    if (code != CURLE_OK) return transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(code);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (status < 400) return {};
    std::string text = "HTTP " + std::to_string(status);
    if (!transfer.body.empty()) text += ": " + transfer.body;
    return text;
}

}  // namespace

HttpWorker::HttpWorker() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    mMulti = curl_multi_init();
    mThread = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(mMulti));
    mThread.join();
    curl_multi_cleanup(static_cast<CURLM*>(mMulti));
}

std::shared_ptr<const HttpWorker::Request> HttpWorker::Get(const std::string& url) {
    auto request = std::make_shared<Request>();
    request->url = url;
    {
        std::lock_guard lock(mMutex);
        mQueued.push_back(request);
    }
    curl_multi_wakeup(static_cast<CURLM*>(mMulti));
    return request;
}

void HttpWorker::Run() {
    auto* multi = static_cast<CURLM*>(mMulti);
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    for (;;) {
        std::vector<std::shared_ptr<Request>> queued;
        {
            std::lock_guard lock(mMutex);
            if (mStopping) break;
            queued.swap(mQueued);
        }
        for (auto& request : queued) {
            CURL* easy = curl_easy_init();
            auto transfer = std::make_unique<Transfer>();
            transfer->request = std::move(request);
            curl_easy_setopt(easy, CURLOPT_URL, transfer->request->url.c_str());
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, KeepBodyStart);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, CONNECT_TIMEOUT_MS);
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, TOTAL_TIMEOUT_MS);
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_multi_add_handle(multi, easy);
            running.emplace(easy, std::move(transfer));
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            auto it = running.find(easy);
            Request& request = *it->second->request;
            request.error = ErrorText(easy, msg->data.result, *it->second);
            request.done.store(true, std::memory_order_release);
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            running.erase(it);
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, transfer] : running) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
}
