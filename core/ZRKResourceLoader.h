#pragma once
#include <map>
#include <memory>
#include <string>

#include "core/ZRKLoadRequest.h"
#include "platform/Singleton.h"
#include "platform/Task.h"

// Loads object templates asynchronously; all requests for one path made while its load is
// in flight share that load.
class ZRKResourceLoader : public platform::Singleton<ZRKResourceLoader> {
public:
    // Returns at once; the result's isFinish turns true on a later frame.
    std::shared_ptr<ZRKLoadResult> Load(const std::string& path);

private:
    friend class platform::Singleton<ZRKResourceLoader>;
    ZRKResourceLoader() = default;
    platform::Task CoLoad(std::string path);

    std::map<std::string, ZRKLoadRequest> mLoadRequest;
};
