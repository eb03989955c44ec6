#pragma once
#include "core/ZRKIModule.h"
#include "features/GuideId.h"
#include "platform/Singleton.h"

// The guide running now: the tutorial level or one explanation board, each at most once.
//
//   if (ZRKGuideManager::Inst().TryStartGuide(GuideId::eFistLevel)) ...   // the tutorial opened
//   ZRKGuideManager::Inst().FinishGuide();   // remembered: never again
//   ZRKGuideManager::Inst().CancelGuide();   // not remembered: starts again next time
class ZRKGuideManager : public ZRKIModule, public platform::Singleton<ZRKGuideManager> {
public:
    platform::Task OnInit() override { co_return; }

    // True when the guide started: the first-level guide opens the screen "Level" with the
    // tutorial level, the others open the screen "Guide". False (and nothing changes) for a
    // finished guide, one that is not configured, and while another guide runs.
    bool TryStartGuide(GuideId guideId);
    void FinishGuide();
    void CancelGuide();

    bool IsGuiding() const { return mGuideId != GuideId::eNone; }
    bool IsFirstLevelGuide() const { return mGuideId == GuideId::eFistLevel; }
    GuideId GetGuideId() const { return mGuideId; }

    GuideId mGuideId = GuideId::eNone;

private:
    friend class platform::Singleton<ZRKGuideManager>;
    ZRKGuideManager() = default;
};
