#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ZRKComponent.h"
#include "platform/Easing.h"
#include "platform/Task.h"

namespace platform {
class Animator;
class Label;
class TrackEntry;
}  // namespace platform
class ShowClock;

// The farm show around a level: the flash of a landing piece, clouds and sun, the crops
// growing ring by ring from the board's centre, and the harvest flying off to the top.
class ZRKLevelAnimation : public ZRKComponent {
public:
    using Rings = std::vector<std::vector<platform::Animator*>>;
    using HolderRings = std::vector<std::vector<platform::Node*>>;

    void Awake() override;

    void DropAni(platform::Node* pieceObj);
    platform::Task CoDropAni(platform::Node* pieceObj);
    std::shared_ptr<platform::TrackEntry> CloudAnimation(const std::string& name, bool isLoop);
    std::shared_ptr<platform::TrackEntry> SunAnimation(const std::string& name, bool isLoop);
    // Every crop at once; the entry of the last one started, or nothing for an empty list.
    std::shared_ptr<platform::TrackEntry> CropAnimation(const std::vector<platform::Animator*>& aniList, int round,
                                                        bool isLoop);
    // Ring by ring; ends when every crop has grown. Empty entries count as grown.
    platform::Task CoCropAnimation(Rings aniList, int round, bool isLoop);
    platform::Task HarvestAnimation(HolderRings cycleTransList, Rings cropAniList);

    static std::string CropClip(int stage) { return "CM_CZ_" + std::to_string(stage); }

    int mDefaultTrack = 0;
    platform::Animator* mCloudAni = nullptr;
    platform::Animator* mSunAni = nullptr;
    platform::Node* mHarvestObj = nullptr;
    platform::Animator* mHarvestAni = nullptr;
    platform::Node* mHarvestDestination = nullptr;
    platform::Ease mAccCurve = platform::Ease::InQuad;
    platform::Node* mSunCloudParticle = nullptr;
    const ShowClock* mClock = nullptr;
    platform::Label* mHarvestCount = nullptr;  // "+n" beside the basket as the crops land
    int mHarvested = 0;

private:
    // Show time when the screen has a show clock (it stops under a board), else game time.
    platform::WaitAwaiter Wait(float seconds) const;
    std::shared_ptr<platform::TrackEntry> Weather(platform::Animator* ani, const std::string& name, bool isLoop,
                                                  float particleTime);
    platform::Task SunCloudParticle(float delay, float duration);
    platform::Task CoCropMatureAni(platform::Animator* ani, std::string name, bool isLoop,
                                   std::shared_ptr<int> finished);
    platform::Task CoCropFlyAni(platform::Node* cycleTrans, int addDepth);
};
