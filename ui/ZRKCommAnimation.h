#pragma once
#include <functional>

#include "core/Delegates.h"
#include "platform/Math.h"
#include "platform/Task.h"

namespace platform {
class Label;
class Node;
}  // namespace platform

// Small shared UI animations. Each runs as a task on the shared task runner, so it outlives the
// screen that started it, and returns at once.
class ZRKCommAnimation {
public:
    // Pop-in of a board that opens.
    static platform::TaskHandle CommAppearanceAni(platform::Node* go);
    static platform::Task CoCommAppearanceAni(platform::Node* go);

    // Flies a copy of targetObj from `from` to `to` (world positions) along a curve bent by
    // ctrlPtOffset (in the parent's coordinates), then calls callback and removes the copy.
    static platform::TaskHandle CollectEffect(platform::Node* targetObj, platform::Vec3 from, platform::Vec3 to,
                                              float duration, platform::Vec3 ctrlPtOffset,
                                              std::function<void()> callback = nullptr);
    static platform::Task CoCollectEffect(platform::Node* targetObj, platform::Vec3 from, platform::Vec3 to,
                                          float duration, platform::Vec3 ctrlPtOffset, std::function<void()> callback);

    // Counts a label up by 0.1 per step, shown with one decimal; nothing at all when from >= to.
    static platform::TaskHandle NumScrollAni(platform::Label* label, float from, float to, float stepDuration,
                                             std::function<void()> callback = nullptr);
    static platform::Task CoNumScrollAni(platform::Label* label, float from, float to, float stepDuration,
                                         std::function<void()> callback);
};
