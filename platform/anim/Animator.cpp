/*
 * Plays clips on numbered tracks and writes their poses to the node. SetAnimation and AddAnimation
 * hand out shared entries; Update advances the current entry of each track, applies its pose and
 * turns to the queue once it is complete. Poses are offsets from the transform saved by
 * CaptureBase, so they do not add up from frame to frame. Tracks run in ascending number, and one
 * applied later overwrites position, scale, rotation and alpha.
 */
#include "platform/anim/Animator.h"

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/anim/AnimationClip.h"
#include "platform/ui/Sprite.h"

namespace platform {

WaitAwaiter TrackEntry::Completed() const {
    // A plain pointer, so the entry has to outlive the wait.
    const TrackEntry* self = this;
    return WaitUntil([self] { return self->complete; });
}

std::shared_ptr<TrackEntry> Animator::MakeEntry(const std::string& name, bool loop, float delay) {
    auto e = std::make_shared<TrackEntry>();
    e->name = name;
    e->loop = loop;
    e->delay = delay;
    e->clip = skeleton.empty() ? nullptr : AnimationLibrary::Find(skeleton + "/" + name);
    if (!e->clip) e->clip = AnimationLibrary::Find(name);
    if (!e->clip)
        Log::Write(LogLevel::Error, "animation clip not found: " + (skeleton.empty() ? name : skeleton + "/" + name));
    // Without a clip the duration is 0, so the entry completes on its first Update and nobody
    // waits on it for ever.
    e->duration = e->clip ? e->clip->duration : 0;
    return e;
}

void Animator::CaptureBase() {
    if (mHasBase) return;
    mHasBase = true;
    mBasePos = GetNode()->localPosition;
    mBaseScale = GetNode()->localScale;
    mBaseRot = GetNode()->localEuler.z;
}

std::shared_ptr<TrackEntry> Animator::SetAnimation(int track, const std::string& name, bool loop) {
    CaptureBase();
    Track& t = mTracks[track];
    // Replaced and dropped entries are marked complete to release whoever awaits them, as Update
    // no longer reaches them.
    if (t.current) t.current->complete = true;
    for (auto& q : t.queue) q->complete = true;
    t.queue.clear();
    t.current = MakeEntry(name, loop, 0);
    Apply(*t.current);
    return t.current;
}

std::shared_ptr<TrackEntry> Animator::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    Track& t = mTracks[track];
    if (!t.current || t.current->complete) return SetAnimation(track, name, loop);
    auto e = MakeEntry(name, loop, delay);
    t.queue.push_back(e);
    return e;
}

void Animator::ClearTrack(int track) {
    auto it = mTracks.find(track);
    if (it == mTracks.end()) return;
    if (it->second.current) it->second.current->complete = true;
    for (auto& q : it->second.queue) q->complete = true;
    mTracks.erase(it);
}

std::shared_ptr<TrackEntry> Animator::Current(int track) const {
    auto it = mTracks.find(track);
    return it == mTracks.end() ? nullptr : it->second.current;
}

void Animator::Apply(const TrackEntry& e) {
    if (!e.clip) return;
    float time = e.time;
    if (e.loop && e.duration > 0) time = std::fmod(time, e.duration);
    // At time 5 a looping clip of 2 s shows second 1; one that does not loop holds its end pose.
    AnimationClip::Pose p = e.clip->Evaluate(std::min(time, e.duration));
    Node* n = GetNode();
    n->localPosition = {mBasePos.x + p.x, mBasePos.y + p.y, mBasePos.z};
    n->localScale = mBaseScale * p.scale;
    n->localEuler.z = mBaseRot + p.rotation;
    if (auto* s = n->GetComponent<Sprite>()) {
        s->alpha = p.alpha;
        if (!p.sprite.empty()) s->spriteName = p.sprite;
    }
}

void Animator::Update(float dt) {
    for (auto& [id, t] : mTracks) {
        if (!t.current) continue;
        TrackEntry& e = *t.current;
        if (!e.complete || e.loop) {
            e.time += dt;
            Apply(e);
            // A looping clip completes at the end of its first pass and keeps playing.
            if (e.time >= e.duration) e.complete = true;
        }
        if (e.complete && !t.queue.empty()) {
            auto& next = t.queue.front();
            // The delay runs from the current clip's completion, this frame included: 0.25 with a
            // dt of 0.125 starts on the second update.
            next->delay -= dt;
            if (next->delay <= 0) {
                // Copied before the pop, which destroys the element `next` refers to; `e` may
                // dangle from here on.
                t.current = next;
                t.queue.pop_front();
                Apply(*t.current);
            }
        }
    }
}

}  // namespace platform
