#include "core/ZRKTimer.h"

#include <algorithm>

#include "platform/Engine.h"

platform::Task ZRKTimer::OnInit() { co_return; }

int ZRKTimer::Register(float timeout, TimeoutDelegate callback, platform::Args param) {
    int id = mBaseTimerId++;
    float now = platform::Engine::Get().GetClock().Time();
    mTimerDic[id] = ZRKTimerInfo{id, now, timeout, std::move(callback), std::move(param)};
    return id;
}

void ZRKTimer::Delete(int timerId) {
    if (mTimerDic.count(timerId) && !Deleted(timerId)) mDeleteList.push_back(timerId);
}

bool ZRKTimer::Deleted(int timerId) const {
    return std::find(mDeleteList.begin(), mDeleteList.end(), timerId) != mDeleteList.end();
}

void ZRKTimer::OnActivate() {
    float now = platform::Engine::Get().GetClock().Time();
    // The expired list is this tick's own: a callback that throws leaves nothing behind that
    // would fire twice on the next frame. Map nodes stay put while callbacks register timers.
    std::vector<ZRKTimerInfo*> changeList;
    for (auto& [id, info] : mTimerDic)
        if (!Deleted(id) && now >= info.mStartTime + info.mTimeout) changeList.push_back(&info);

    for (ZRKTimerInfo* info : changeList) {
        if (info->mTimeoutCallback(info->mArgs)) {
            if (!Deleted(info->mTimeId)) mDeleteList.push_back(info->mTimeId);
        } else {
            info->mStartTime = now;
        }
    }

    for (int id : mDeleteList) mTimerDic.erase(id);
    mDeleteList.clear();
}
