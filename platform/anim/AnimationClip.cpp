/*
 * Loads animation clips from a JSON file into one shared map and works out a clip's pose at a
 * given time. Find reads the file on first use and returns a pointer into the map. Evaluate
 * samples each channel by itself through Channel, so a key may set some channels and leave the
 * others to its neighbours. Reload empties the map, so pointers handed out before it must not be
 * used after it.
 */
#include "platform/anim/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The value of one channel at `time`: linear between the keys that set it.
template <typename Get>
float Channel(const std::vector<AnimationKey>& keys, float time, float fallback, Get get) {
    // Keys have to be in ascending t: the walk stops at the first later key that sets this
    // channel, and Reload keeps the order of the file.
    const AnimationKey* before = nullptr;
    const AnimationKey* after = nullptr;
    for (const auto& k : keys) {
        if (!get(k)) continue;
        if (k.t <= time)
            before = &k;
        else {
            after = &k;
            break;
        }
    }
    if (!before && !after) return fallback;
    if (!before) return *get(*after);
    if (!after || after->t <= before->t) return *get(*before);
    // Scale 1 at t 0 and 2 at t 0.5 give 1 + 1 * (0.25 / 0.5) = 1.5 at time 0.25.
    return Lerp(*get(*before), *get(*after), (time - before->t) / (after->t - before->t));
}

}  // namespace

AnimationClip::Pose AnimationClip::Evaluate(float time) const {
    Pose p;
    p.scale = Channel(keys, time, 1.f, [](const AnimationKey& k) { return k.scale; });
    p.alpha = Channel(keys, time, 1.f, [](const AnimationKey& k) { return k.alpha; });
    p.x = Channel(keys, time, 0.f, [](const AnimationKey& k) { return k.x; });
    p.y = Channel(keys, time, 0.f, [](const AnimationKey& k) { return k.y; });
    p.rotation = Channel(keys, time, 0.f, [](const AnimationKey& k) { return k.rotation; });
    // Sprite names cannot be blended, so the last key already reached wins.
    for (const auto& k : keys)
        if (k.sprite && k.t <= time) p.sprite = *k.sprite;
    return p;
}

std::map<std::string, AnimationClip>& AnimationLibrary::Clips() {
    static std::map<std::string, AnimationClip> clips;
    return clips;
}

const AnimationClip* AnimationLibrary::Find(const std::string& name) {
    // An empty map counts as not loaded, so after a failed load the next lookup tries the file
    // again.
    if (Clips().empty()) Reload();
    auto it = Clips().find(name);
    return it == Clips().end() ? nullptr : &it->second;
}

void AnimationLibrary::Reload() {
    Clips().clear();
    std::string path = Engine::Get().DataPath() + "/animations.json";
    std::ifstream in(path);
    if (!in) {
        Log::Write(LogLevel::Error, "animation clips not found: " + path);
        return;
    }
    try {
        auto j = nlohmann::json::parse(in);
        for (auto& [name, c] : j.at("clips").items()) {
            AnimationClip clip;
            clip.name = name;
            clip.duration = c.value("duration", 0.f);
            clip.loop = c.value("loop", false);
            for (auto& k : c.value("keys", nlohmann::json::array())) {
                AnimationKey key;
                key.t = k.value("t", 0.f);
                if (k.contains("sprite")) key.sprite = k["sprite"].get<std::string>();
                if (k.contains("scale")) key.scale = k["scale"].get<float>();
                if (k.contains("alpha")) key.alpha = k["alpha"].get<float>();
                if (k.contains("x")) key.x = k["x"].get<float>();
                if (k.contains("y")) key.y = k["y"].get<float>();
                if (k.contains("rotation")) key.rotation = k["rotation"].get<float>();
                clip.keys.push_back(key);
            }
            // Stored once all its keys are read: when a value of the wrong type throws, the clips
            // stored before it stay and this one is left out.
            Clips()[name] = std::move(clip);
        }
    } catch (const nlohmann::json::exception& e) {
        Log::Write(LogLevel::Error, "animation clips malformed: " + std::string(e.what()));
    }
}

}  // namespace platform
