#pragma once
#include <memory>
#include <string>

#include "bridges/HttpWorker.h"
#include "platform/Singleton.h"
#include "platform/Task.h"

// Fire-and-forget GET requests for the reports. The network thread does the transfer; a task
// on the main thread watches for the end and logs a failure once. Nothing is retried.
class ZRKHttp : private platform::Singleton<ZRKHttp> {
public:
    static ZRKHttp& shared() { return Inst(); }

    void requestByURL(const std::string& url);

private:
    friend class platform::Singleton<ZRKHttp>;
    ZRKHttp() = default;
    static platform::Task CoRequest(std::shared_ptr<const HttpWorker::Request> request);

    HttpWorker mWorker;
};
