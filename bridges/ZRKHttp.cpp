#include "bridges/ZRKHttp.h"

#include "core/ZRKTaskHelper.h"
#include "core/ZRKTools.h"

void ZRKHttp::requestByURL(const std::string& url) { ZRKTaskHelper::StartTask(CoRequest(mWorker.Get(url))); }

platform::Task ZRKHttp::CoRequest(std::shared_ptr<const HttpWorker::Request> request) {
    const HttpWorker::Request* watched = request.get();
    co_await platform::WaitUntil([watched] { return watched->done.load(std::memory_order_acquire); });
    // The error alone: a report's query string carries the device token.
    if (!request->error.empty()) ZRKTools::Log("http request failed : {0}", request->error);
}
