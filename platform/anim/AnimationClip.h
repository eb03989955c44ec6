#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A named clip of data/animations.json: keys over time that move, scale, fade and re-skin
// the node that plays it.
struct AnimationKey {
    float t = 0;
    std::optional<std::string> sprite;
    std::optional<float> scale, alpha, x, y, rotation;
};

struct AnimationClip {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<AnimationKey> keys;

    struct Pose {
        std::string sprite;  // empty = keep
        float scale = 1, alpha = 1, x = 0, y = 0, rotation = 0;
    };
    Pose Evaluate(float time) const;
};

// Every clip, read once from <data>/animations.json.
class AnimationLibrary {
public:
    static const AnimationClip* Find(const std::string& name);
    static void Reload();

private:
    static std::map<std::string, AnimationClip>& Clips();
};

}  // namespace platform
