/*
 * Runs the timed effects of a level screen: the bounce of a dropped piece, sun and cloud, crops
 * growing ring by ring, and the harvest flying into the basket. Awake finds the scene nodes by
 * path, and the effects do without those that are absent. Timed waits go through Wait, so the show
 * clock can hold them. Growth and harvest start one task per crop and join them by counting: a
 * shared counter for growth, mHarvested for the flight.
 */
#include "puzzle/ZRKLevelAnimation.h"

#include "platform/Engine.h"
#include "platform/Tween.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "puzzle/ShowClock.h"

namespace {

constexpr float DROP_SQUASH_TIME = 0.08f;
constexpr float DROP_SPRING_TIME = 0.12f;
constexpr float RING_DELAY = 0.05f;
constexpr int HARVEST_DEPTH_BONUS = 80;
constexpr float HARVEST_COUNT_TIME = 0.5f;

platform::Animator* AnimatorAt(platform::Node* root, const std::string& path) {
    platform::Node* n = root->Find(path);
    return n ? n->GetComponent<platform::Animator>() : nullptr;
}

void SetLights(platform::Node* pieceObj, bool on) {
    for (size_t i = 0; i < pieceObj->ChildCount(); ++i)
        if (platform::Node* light = pieceObj->Child(i)->Find("Light")) light->SetActive(on);
}

}  // namespace

void ZRKLevelAnimation::Awake() {
    platform::Node* screen = GetNode();
    mCloudAni = AnimatorAt(screen, "Cloud/CloudAni");
    mSunAni = AnimatorAt(screen, "Sun/SunAni");
    mHarvestObj = screen->Find("Harvest");
    mHarvestAni = AnimatorAt(screen, "Harvest/HarvestAni");
    mHarvestDestination = screen->Find("TopAnchor/HarvestAniTarget");
    mSunCloudParticle = screen->Find("Particle/sg1");
    mClock = screen->GetComponent<ShowClock>();
    if (platform::Node* count = screen->Find("Harvest/Count")) mHarvestCount = count->GetComponent<platform::Label>();
    // Only the easing curve of this tween is used; it later shapes the flight to the basket.
    if (platform::Node* acc = screen->Find("Harvest/Acc"))
        if (auto* tween = acc->GetComponent<platform::Tween>()) mAccCurve = tween->ease;
}

platform::WaitAwaiter ZRKLevelAnimation::Wait(float seconds) const {
    // Without a ShowClock on the screen the wait falls back to the platform's own and cannot be
    // held by a covering board.
    return mClock ? mClock->Wait(seconds) : platform::WaitSeconds(seconds);
}

void ZRKLevelAnimation::DropAni(platform::Node* pieceObj) { StartTask(CoDropAni(pieceObj)); }

platform::Task ZRKLevelAnimation::CoDropAni(platform::Node* pieceObj) {
    platform::Tween::ScaleTo(pieceObj, {0.96f, 0.96f, 1}, DROP_SQUASH_TIME);
    SetLights(pieceObj, true);
    // Each wait matches the tween before it, so the spring starts from the full squash and the
    // lights stay on for 0.08 + 0.12 = 0.2 seconds.
    co_await Wait(DROP_SQUASH_TIME);
    platform::Tween::ScaleTo(pieceObj, {1, 1, 1}, DROP_SPRING_TIME, platform::Ease::OutBack);
    co_await Wait(DROP_SPRING_TIME);
    SetLights(pieceObj, false);
}

std::shared_ptr<platform::TrackEntry> ZRKLevelAnimation::Weather(platform::Animator* ani, const std::string& name,
                                                                 bool isLoop, float particleTime) {
    // Callers get null when the animator is absent and must check before waiting on the entry.
    if (!ani) return nullptr;
    ani->GetNode()->SetActive(true);
    // The parent is switched on too, since an active node under an inactive parent stays hidden.
    if (ani->GetNode()->Parent()) ani->GetNode()->Parent()->SetActive(true);
    ani->ClearTrack(mDefaultTrack);
    // The particles run beside the clip: for a cloud they come on after 0.5 seconds and go off at
    // 2, for the sun at 2.5.
    StartTask(SunCloudParticle(0.5f, particleTime));
    return ani->SetAnimation(mDefaultTrack, name, isLoop);
}

std::shared_ptr<platform::TrackEntry> ZRKLevelAnimation::CloudAnimation(const std::string& name, bool isLoop) {
    return Weather(mCloudAni, name, isLoop, 1.5f);
}

std::shared_ptr<platform::TrackEntry> ZRKLevelAnimation::SunAnimation(const std::string& name, bool isLoop) {
    return Weather(mSunAni, name, isLoop, 2.f);
}

platform::Task ZRKLevelAnimation::SunCloudParticle(float delay, float duration) {
    if (!mSunCloudParticle) co_return;
    co_await Wait(delay);
    mSunCloudParticle->SetActive(true);
    co_await Wait(duration);
    mSunCloudParticle->SetActive(false);
}

std::shared_ptr<platform::TrackEntry> ZRKLevelAnimation::CropAnimation(const std::vector<platform::Animator*>& aniList,
                                                                       int round, bool isLoop) {
    std::shared_ptr<platform::TrackEntry> last;
    // The entry returned is the last animator's, or null for an empty list. Unlike
    // CoCropAnimation, this takes no null animators.
    for (platform::Animator* ani : aniList) last = ani->SetAnimation(mDefaultTrack, CropClip(round), isLoop);
    return last;
}

// The rings are taken by value because the task suspends between them, and a reference could
// outlive the caller's list.
platform::Task ZRKLevelAnimation::CoCropAnimation(Rings aniList, int round, bool isLoop) {
    std::string name = CropClip(round);
    int total = 0;
    auto finished = std::make_shared<int>(0);
    for (const auto& ring : aniList) {
        for (platform::Animator* ani : ring) {
            // A missing animator counts as finished at once; otherwise the closing loop would wait
            // forever. Rings of 1, 6 and 12 crops start at about 0, 0.05 and 0.1 seconds and make
            // a total of 19.
            ++total;
            if (!ani)
                ++*finished;
            else
                StartTask(CoCropMatureAni(ani, name, isLoop, finished));
        }
        co_await Wait(RING_DELAY);
    }
    while (*finished < total) co_await platform::NextFrame();
}

platform::Task ZRKLevelAnimation::CoCropMatureAni(platform::Animator* ani, std::string name, bool isLoop,
                                                  std::shared_ptr<int> finished) {
    // A small random delay keeps the crops of one ring from moving in step.
    co_await Wait(platform::Engine::Get().RandomFloat(0.03f, 0.05f));
    ani->ClearTrack(mDefaultTrack);
    auto entry = ani->SetAnimation(mDefaultTrack, name, isLoop);
    // A looping clip counts as grown after its first pass. The wait holds a plain pointer:
    // the compiler destroys a co_await's temporaries twice, so they must not own anything.
    const platform::TrackEntry* e = entry.get();
    co_await platform::WaitUntil([e] { return e->complete || e->time >= e->duration; });
    // The holder is the animation's grandparent; its particles sparkle once grown.
    platform::Node* holder = ani->GetNode()->Parent() ? ani->GetNode()->Parent()->Parent() : nullptr;
    if (platform::Node* particle = holder ? holder->Find("Particle") : nullptr) {
        particle->SetActive(true);
        if (auto* pa = particle->GetComponent<platform::Animator>()) pa->SetAnimation(mDefaultTrack, "flash", false);
    }
    // Counted last, so CoCropAnimation ends only after the sparkle of every crop has been started.
    ++*finished;
}

platform::Task ZRKLevelAnimation::HarvestAnimation(HolderRings cycleTransList, Rings cropAniList) {
    if (mHarvestObj) mHarvestObj->SetActive(true);
    // The count has to be back at zero before the first crop flies, as the wait below compares it
    // with this harvest's crops.
    mHarvested = 0;
    if (mHarvestCount) mHarvestCount->text = "";
    // Started without waiting: the looping clip goes on while the basket arrives and the crops
    // fly.
    StartTask(CoCropAnimation(cropAniList, 4, true));
    if (mHarvestAni) {
        auto entry = mHarvestAni->SetAnimation(mDefaultTrack, "NCPTSH", false);
        co_await entry->Completed();
        mHarvestAni->SetAnimation(mDefaultTrack, "NCPTSH2", true);
    }
    int depth = HARVEST_DEPTH_BONUS;
    int flying = 0;
    for (const auto& ring : cycleTransList) {
        for (platform::Node* holder : ring)
            if (holder) {
                // Each crop gets a bonus one lower than the crop before it: 80, 79, 78 and so on.
                // Only holders that exist are counted as flying, so an empty harvest passes the
                // wait below at once.
                StartTask(CoCropFlyAni(holder, depth--));
                ++flying;
            }
        co_await Wait(0.1f);
    }
    co_await Wait(0.2f);
    // The basket leaves only once the last crop is in and its count has been seen.
    const int* landed = &mHarvested;
    co_await platform::WaitUntil([landed, flying] { return *landed >= flying; });
    co_await Wait(HARVEST_COUNT_TIME);
    if (mHarvestAni) {
        auto entry = mHarvestAni->SetAnimation(mDefaultTrack, "NCPTSH3", false);
        co_await entry->Completed();
    }
    if (mHarvestObj) mHarvestObj->SetActive(false);
}

// One crop's flight: it stretches and sinks by 10 for 0.4 seconds, pauses for 0.08 to 0.11, then
// flies for 0.4, about 0.9 seconds in all. The holder must have a parent, whose background and
// icon are cleared away at take-off.
platform::Task ZRKLevelAnimation::CoCropFlyAni(platform::Node* cycleTrans, int addDepth) {
    platform::Node* hexa = cycleTrans->Parent();
    cycleTrans->localScale = {1, 1, 1};
    if (platform::Node* marker = hexa->Find("CropRenderQ"))
        if (auto* w = marker->GetComponent<platform::Widget>()) w->depth += addDepth;
    platform::Tween::ScaleTo(cycleTrans, {0.8f, 1.2f, 1}, 0.4f);
    platform::Vec3 down = cycleTrans->localPosition;
    down.y -= 10;
    platform::Tween::MoveTo(cycleTrans, down, 0.4f);
    co_await Wait(0.4f);
    co_await Wait(platform::Engine::Get().RandomFloat(0.08f, 0.11f));
    platform::Tween::ScaleTo(cycleTrans, {1.1f, 0.9f, 1}, 0.21f);
    // The flight's 0.4 seconds span the two scale steps that follow, 0.21 + 0.19. Without a
    // destination the crop shrinks where it is and is still counted, so the harvest can end.
    if (mHarvestDestination)
        platform::Tween::MoveTo(cycleTrans, mHarvestDestination->WorldPosition(), 0.4f, mAccCurve, true);
    if (platform::Node* bg = hexa->Find("Bg")) bg->SetActive(false);
    if (platform::Node* icon = hexa->Find("Icon")) platform::Tween::ScaleTo(icon, {0, 0, 1}, 0.21f);
    co_await Wait(0.21f);
    platform::Tween::ScaleTo(cycleTrans, {0.7f, 0.5f, 1}, 0.19f);
    co_await Wait(0.19f);
    // Landed in the basket: the flown crop must not linger in the top bar; the basket counts it.
    cycleTrans->SetActive(false);
    // Raised outside the label check, because HarvestAnimation waits on this number even when
    // there is no label to show it.
    ++mHarvested;
    if (mHarvestCount) {
        mHarvestCount->text = "+" + std::to_string(mHarvested);
        mHarvestCount->GetNode()->localScale = {1.3f, 1.3f, 1};
        platform::Tween::ScaleTo(mHarvestCount->GetNode(), {1, 1, 1}, 0.15f);
    }
}
