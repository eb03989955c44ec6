#pragma once
#include <deque>
#include <memory>
#include <string>

#include "platform/Value.h"

class ZRKUI;
class ZRKUIRecorder;

// One registered screen: loading, loaded, its pending open and queued method calls.
struct ZRKUIState {
    std::string mName;
    std::string mType;  // "ZRKUI" + name
    ZRKUI* mUI = nullptr;
    bool mIsLoading = false;
    ZRKUIRecorder* mRecorder = nullptr;
    bool mOpenWhenFinish = false;
    platform::Args mOpenArgs;
    std::unique_ptr<std::deque<std::string>> mCallbackList;
    std::unique_ptr<std::deque<platform::Args>> mCallbackListArgs;
};
