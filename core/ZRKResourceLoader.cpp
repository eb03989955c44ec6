/*
 * Loads resources in the background, letting callers that ask for a path already in flight share
 * one request while each polls its own result.
 */
#include "core/ZRKResourceLoader.h"

#include "core/ZRKTaskHelper.h"
#include "platform/Engine.h"

std::shared_ptr<ZRKLoadResult> ZRKResourceLoader::Load(const std::string& path) {
    auto result = std::make_shared<ZRKLoadResult>();
    if (auto it = mLoadRequest.find(path); it != mLoadRequest.end()) {
        it->second.mLoadResults.push_back(result);
        return result;
    }
    // Registered before the task starts, because CoLoad finishes only the waiters it finds under
    // this path.
    mLoadRequest[path] = ZRKLoadRequest{path, {result}};
    ZRKTaskHelper::StartTask(CoLoad(path));
    return result;
}

platform::Task ZRKResourceLoader::CoLoad(std::string path) {
    auto request = platform::Engine::Get().GetResources().LoadAsync(path);
    while (!request->IsDone()) co_await platform::NextFrame();
    auto node = mLoadRequest.extract(path);
    if (node.empty()) co_return;
    for (auto& result : node.mapped().mLoadResults) {
        result->mResult = request->asset;
        result->isFinish = true;
    }
}
