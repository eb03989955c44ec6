#pragma once
#include "platform/Behaviour.h"
#include "platform/Math.h"

class ZRKScreenMask;

// On the UI root: a screen narrower than the design shows it in a band between the screen
// masks; a wider one fits the height, and the anchors follow the real edges.
class ZRKViewSizeModifier : public platform::Behaviour {
public:
    // The masks' reach into the strips, in the root's units: 0 when the strip is 2 or less.
    static float MaskReach(platform::Vec2 screen);
    static bool NeedsMasks(platform::Vec2 screen);

    void Awake() override { Decide(); }
    // A desktop window can change shape after creation: decide again when it does.
    void Update(float) override;

    // This and the screen mask, which the UI root's template holds.
    static void RegisterTemplateType();

private:
    void Decide();
    ZRKScreenMask* Mask() const;
    platform::Vec2 mDecidedFor{};
};
