/*
 * Runs requests side by side on one curl multi handle. Add starts a transfer, Wait sleeps until a
 * socket is ready, and Perform moves the transfers on and finishes those that have ended. Each
 * easy handle is the key of its Transfer in mRunning, and the two are released together in Remove.
 */
#include "bridges/CurlTransfers.h"

// libcurl keeps raw pointers to body and errorBuffer, so a Transfer has to stay at one address
// while its handle lives; the map holds it by unique_ptr.
struct CurlTransfers::Transfer {
    std::shared_ptr<HttpWorker::Request> request;
    std::string body;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

size_t KeepBodyStart(char* data, size_t size, size_t count, void* user) {
    HttpWorker::KeepBodyStart(*static_cast<std::string*>(user), {data, size * count});
    // Report every byte as taken, even those not kept: a smaller count makes libcurl abort the
    // transfer with a write error.
    return size * count;
}

}  // namespace

std::unique_ptr<CurlTransfers> CurlTransfers::Make() {
    const CurlLibrary* curl = CurlLibrary::Get();
    CURLM* multi = curl ? curl->multi_init() : nullptr;
    if (!multi) return nullptr;
    return std::unique_ptr<CurlTransfers>(new CurlTransfers(*curl, multi));
}

CurlTransfers::CurlTransfers(const CurlLibrary& curl, CURLM* multi) : mCurl(curl), mMulti(multi) {}

// Easy handles have to leave the multi handle before it is cleaned up. Requests still running are
// dropped without a Finish; Abandon is the way to end them with an error.
CurlTransfers::~CurlTransfers() {
    while (!mRunning.empty()) Remove(mRunning.begin()->first);
    mCurl.multi_cleanup(mMulti);
}

void CurlTransfers::Add(std::shared_ptr<HttpWorker::Request> request) {
    CURL* easy = mCurl.easy_init();
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    mCurl.easy_setopt(easy, CURLOPT_URL, transfer->request->url.c_str());
    mCurl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, KeepBodyStart);
    mCurl.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->body);
    mCurl.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    mCurl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(HttpWorker::CONNECT_TIMEOUT.count()));
    mCurl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(HttpWorker::TOTAL_TIMEOUT.count()));
    // Keeps libcurl from using signals for its timeouts, which would be unsuitable on a thread of
    // a larger process.
    mCurl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    mCurl.multi_add_handle(mMulti, easy);
    mRunning.emplace(easy, std::move(transfer));
}

void CurlTransfers::Perform() {
    int active = 0;
    mCurl.multi_perform(mMulti, &active);
    int left = 0;
    while (CURLMsg* msg = mCurl.multi_info_read(mMulti, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // Copied out because the message is no longer valid once Remove has taken the handle off
        // the multi handle.
        CURL* easy = msg->easy_handle;
        const Transfer& transfer = *mRunning.at(easy);
        std::string error;
        if (msg->data.result != CURLE_OK) {
            // The buffer holds the more detailed text but may be empty; the general text for the
            // code then stands in.
            error = transfer.errorBuffer[0] ? transfer.errorBuffer : mCurl.easy_strerror(msg->data.result);
        } else {
            long status = 0;
            mCurl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            // CURLE_OK only means that an answer arrived, so the HTTP status still decides whether
            // the request failed.
            error = HttpWorker::StatusError(status, transfer.body);
        }
        // Finish comes first, since Remove destroys the Transfer that holds the request and error
        // buffer.
        transfer.request->Finish(std::move(error));
        Remove(easy);
    }
}

void CurlTransfers::Wait(std::vector<pollfd>& fds, int timeoutMs) {
    // The caller's poll flags are translated to libcurl's and the results back, index by index, so
    // both lists keep the same order.
    std::vector<curl_waitfd> extra;
    for (const pollfd& fd : fds) {
        const short events = static_cast<short>(((fd.events & POLLIN) ? CURL_WAIT_POLLIN : 0) |
                                                ((fd.events & POLLOUT) ? CURL_WAIT_POLLOUT : 0));
        extra.push_back({fd.fd, events, 0});
    }
    // libcurl wants a limit; its own timers still shorten the wait.
    const int limitMs = timeoutMs < 0 ? 1000 : timeoutMs;
    mCurl.multi_poll(mMulti, extra.data(), static_cast<unsigned>(extra.size()), limitMs, nullptr);
    for (size_t i = 0; i < fds.size(); ++i)
        fds[i].revents = static_cast<short>(((extra[i].revents & CURL_WAIT_POLLIN) ? POLLIN : 0) |
                                            ((extra[i].revents & CURL_WAIT_POLLOUT) ? POLLOUT : 0));
}

void CurlTransfers::Abandon(const std::string& error) {
    while (!mRunning.empty()) {
        mRunning.begin()->second->request->Finish(error);
        Remove(mRunning.begin()->first);
    }
}

// The handle is detached, then freed, and only then is the Transfer erased, because until that
// point libcurl may still use its buffers.
void CurlTransfers::Remove(CURL* easy) {
    mCurl.multi_remove_handle(mMulti, easy);
    mCurl.easy_cleanup(easy);
    mRunning.erase(easy);
}
