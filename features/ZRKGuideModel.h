#pragma once
#include <map>
#include <string>

#include "core/ZRKIModule.h"
#include "features/GuideData.h"
#include "platform/Singleton.h"

class ZRKGameConfig;

// The configured guides and which of them this player has finished.
class ZRKGuideModel : public ZRKIModule, public platform::Singleton<ZRKGuideModel> {
public:
    static constexpr const char* GUIDE_CFG = "GuideCfg";
    static constexpr const char* GUIDE_FINISH_KEY = "guide_finish{0}";

    platform::Task OnInit() override;

    // Reads "GuideCfg" from the game configuration, or from `cfg`.
    void LoadGuideConfig();
    void LoadGuideConfig(const ZRKGameConfig& cfg);
    // nullptr when the guide is not configured.
    const GuideData* GetGuideData(GuideId guideId) const;

    bool IsGuideFinished(GuideId gi) const { return ReadGuideFinished(gi); }
    bool ReadGuideFinished(GuideId gi) const;
    void SaveGuideFinished(GuideId gi, bool isFinish);

    std::map<GuideId, GuideData> mGuideDataDic;

private:
    friend class platform::Singleton<ZRKGuideModel>;
    ZRKGuideModel() = default;
};
