#pragma once
#include <map>
#include <vector>

#include "core/ZRKIModule.h"
#include "core/ZRKTimerInfo.h"
#include "platform/Singleton.h"

// Callbacks after a delay of game time, once or repeating, fired from the per-frame tick.
class ZRKTimer : public ZRKIModule, public platform::Singleton<ZRKTimer> {
public:
    platform::Task OnInit() override;
    void OnActivate() override;

    // The callback returns true when finished, false to run again `timeout` seconds later.
    int Register(float timeout, TimeoutDelegate callback, platform::Args param = {});
    // Takes effect at the end of the current or next tick; unknown ids are ignored.
    void Delete(int timerId);

private:
    friend class platform::Singleton<ZRKTimer>;
    ZRKTimer() = default;
    bool Deleted(int timerId) const;

    int mBaseTimerId = 1;  // ids are never reused within a run
    std::map<int, ZRKTimerInfo> mTimerDic;
    std::vector<int> mDeleteList;
};
