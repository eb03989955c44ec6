#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Task.h"

namespace platform {

struct AnimationClip;

// One clip playing (or queued) on a track; awaitable until it completes.
class TrackEntry {
public:
    std::string name;
    bool loop = false;
    float delay = 0;
    float time = 0;
    float duration = 0;
    bool complete = false;  // a non-looping clip reached its end (or was replaced)
    const AnimationClip* clip = nullptr;
    WaitAwaiter Completed() const;
};

// The skeletal-style animation player: named clips on tracks, set or queued, once or looping.
// The pose moves, scales, fades and re-skins the node around the transform it had when the
// first clip started. A looping clip reports completion at the end of its first pass.
class Animator : public Behaviour {
public:
    // Clips are looked up as "<skeleton>/<name>" first (crops share animation names), then bare.
    std::string skeleton;

    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void ClearTrack(int track);
    std::shared_ptr<TrackEntry> Current(int track) const;

    void Update(float dt) override;

private:
    std::shared_ptr<TrackEntry> MakeEntry(const std::string& name, bool loop, float delay);
    void Apply(const TrackEntry& entry);
    void CaptureBase();
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };
    std::map<int, Track> mTracks;
    bool mHasBase = false;
    Vec3 mBasePos{}, mBaseScale{1, 1, 1};
    float mBaseRot = 0;
};

}  // namespace platform
