/*
 * Loads the guide rows into a map by id and keeps a finished flag per guide in the synced store.
 * The flags are read from the store on each query, so reloading the configuration doesn't affect
 * them.
 */
#include "features/ZRKGuideModel.h"

#include "core/ZRKTools.h"
#include "storage/GameConfigHelper.h"
#include "storage/ZRKDefSyncData.h"

namespace {
// The guide's number fills the placeholder: eFill2Level gives "guide_finish3". Renumbering the
// enum would detach players' saved flags.
std::string FinishKey(GuideId gi) { return ZRKTools::Format(ZRKGuideModel::GUIDE_FINISH_KEY, static_cast<int>(gi)); }
}  // namespace

platform::Task ZRKGuideModel::OnInit() {
    LoadGuideConfig();
    co_return;
}

void ZRKGuideModel::LoadGuideConfig() { LoadGuideConfig(GameConfigHelper::Inst()); }

void ZRKGuideModel::LoadGuideConfig(const ZRKGameConfig& cfg) {
    mGuideDataDic.clear();
    for (int i = 0; i < cfg.getListSize(GUIDE_CFG); ++i) {
        GuideData data;
        // A missing id falls back to 0, which is eNone and is skipped below.
        data.Id = static_cast<GuideId>(cfg.getIntValue(GUIDE_CFG, "Id", i, 0));
        data.TriggerArgs = cfg.getStrValue(GUIDE_CFG, "TriggerArgs", i);
        data.Description = cfg.getStrValue(GUIDE_CFG, "Description", i);
        data.BtnText = cfg.getStrValue(GUIDE_CFG, "BtnText", i);
        // A row without a usable id could never be started; keep it out of the way of real ones.
        if (data.Id == GuideId::eNone) {
            ZRKTools::LogWarning("GuideCfg row {0} has no guide id", i);
            continue;
        }
        mGuideDataDic[data.Id] = std::move(data);
    }
}

// The pointer leads into the map and dangles once LoadGuideConfig clears it.
const GuideData* ZRKGuideModel::GetGuideData(GuideId guideId) const {
    auto it = mGuideDataDic.find(guideId);
    return it == mGuideDataDic.end() ? nullptr : &it->second;
}

bool ZRKGuideModel::ReadGuideFinished(GuideId gi) const {
    // A guide never saved counts as unfinished.
    return ZRKDefSyncData::shared().getBoolDataByKey(FinishKey(gi), false);
}

void ZRKGuideModel::SaveGuideFinished(GuideId gi, bool isFinish) {
    ZRKDefSyncData::shared().setBoolDataByKey(FinishKey(gi), isFinish);
}
