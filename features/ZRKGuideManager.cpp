/*
 * Starts, finishes and cancels guides, with mGuideId as the only state. A start passes the
 * finished, running and configured checks before the id is set and a screen opens. FinishGuide
 * stores the guide as done, while CancelGuide only frees the slot.
 */
#include "features/ZRKGuideManager.h"

#include "core/ZRKTools.h"
#include "features/ZRKGuideModel.h"
#include "ui/ZRKUIManager.h"

bool ZRKGuideManager::TryStartGuide(GuideId guideId) {
    ZRKGuideModel& model = ZRKGuideModel::Inst();
    if (model.IsGuideFinished(guideId)) return false;
    // One guide at a time: a second one would take over the first one's finish.
    if (IsGuiding()) {
        ZRKTools::LogWarning("Guide {0} not started: guide {1} is running", static_cast<int>(guideId),
                             static_cast<int>(mGuideId));
        return false;
    }
    // An unknown or unconfigured guide must not leave the game "guiding" (no hints) for good.
    const GuideData* data = model.GetGuideData(guideId);
    if (!data) {
        ZRKTools::LogWarning("Guide {0} is not configured", static_cast<int>(guideId));
        return false;
    }
    switch (guideId) {
    case GuideId::eFistLevel:
        if (data->TriggerArgs.empty()) {
            ZRKTools::LogError("Guide {0} has no tutorial level", static_cast<int>(guideId));
            return false;
        }
        // Set before OpenUI, so code that runs while the screen opens already sees the guide as
        // running.
        mGuideId = guideId;
        ZRKUIManager::Inst().OpenUI("Level", {data->TriggerArgs});
        return true;
    case GuideId::eInterferenceLevel:
    case GuideId::eFill2Level:
    case GuideId::eBlockHoleLevel:
        mGuideId = guideId;
        ZRKUIManager::Inst().OpenUI("Guide", {static_cast<int>(guideId)});
        return true;
    // A configured row may carry a number outside the known guides; it starts nothing and leaves
    // mGuideId alone.
    default:
        return false;
    }
}

void ZRKGuideManager::FinishGuide() {
    if (!IsGuiding()) return;
    // Saved before the reset because the store key comes from mGuideId.
    ZRKGuideModel::Inst().SaveGuideFinished(mGuideId, true);
    mGuideId = GuideId::eNone;
}

void ZRKGuideManager::CancelGuide() { mGuideId = GuideId::eNone; }
