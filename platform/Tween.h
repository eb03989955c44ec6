#pragma once
#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Easing.h"
#include "platform/Math.h"

namespace platform {

// Animates one property of its node from `from` to `to` over `duration` after `delay`.
// Once stops at the end; Loop restarts; PingPong goes back and forth.
class Tween : public Behaviour {
public:
    enum class Property { Position, Scale, Alpha, Color, Rotation };
    enum class Style { Once, Loop, PingPong };

    Property property = Property::Position;
    Style style = Style::Once;
    Ease ease = Ease::Linear;
    Vec3 from{}, to{};  // position, scale, rotation (z)
    Color colorFrom{}, colorTo{};
    float alphaFrom = 1, alphaTo = 1;
    float duration = 0.3f, delay = 0;
    bool worldSpace = false;  // position tweens: from/to are world positions
    std::vector<std::function<void()>> onFinished;

    void Update(float dt) override;
    // Puts the property at the start and runs again.
    void Play();
    bool Finished() const { return mFinished; }
    void Sample(float t);

    // Starts a tween on `node`, replacing a running one of the same property.
    static Tween* MoveTo(class Node* node, Vec3 to, float duration, Ease ease = Ease::OutQuad, bool world = false);
    static Tween* ScaleTo(class Node* node, Vec3 to, float duration, Ease ease = Ease::OutQuad);
    static Tween* AlphaTo(class Node* node, float to, float duration, Ease ease = Ease::Linear);
    static Tween* Of(class Node* node, Property property);  // gets or adds, stopped

private:
    Tween* Start(float seconds, Ease curve);
    float mTime = 0;
    bool mFinished = false;
};

}  // namespace platform
