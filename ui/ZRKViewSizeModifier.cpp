/*
 * Decides whether the screen masks are needed and how far they reach. It does so on waking and
 * again whenever the window size differs from the last one handled. That size is recorded once a
 * mask has been found, so until then every update tries again.
 */
#include "ui/ZRKViewSizeModifier.h"

#include <cmath>

#include "core/ZRKDefine.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "ui/ZRKScreenMask.h"

bool ZRKViewSizeModifier::NeedsMasks(platform::Vec2 screen) {
    // The height is tested first, so a window of zero height never reaches the division.
    return screen.y > 0 && ZRKDefine::MIN_ASPECT > screen.x / screen.y;
}

float ZRKViewSizeModifier::MaskReach(platform::Vec2 screen) {
    // Fitted to the width, the root shows this many units of height; the design keeps its own.
    float activeHeight = platform::DESIGN_WIDTH * screen.y / screen.x;
    // For a design of 1000 x 600, an 800 x 800 screen shows 1000 units of height, and the reach is
    // 500 - 300 = 200.
    float a = std::floor(activeHeight * 0.5f) - platform::DESIGN_HEIGHT * 0.5f;
    return a > 2 ? a : 0;
}

void ZRKViewSizeModifier::Update(float) {
    if (platform::Engine::Get().GetBackend().WindowSize() != mDecidedFor) Decide();
}

void ZRKViewSizeModifier::Decide() {
    ZRKScreenMask* mask = Mask();
    if (!mask) return;  // the scene is still being built
    platform::Vec2 screen = platform::Engine::Get().GetBackend().WindowSize();
    mDecidedFor = screen;
    if (!NeedsMasks(screen)) {
        mask->SetActive(false);
        return;
    }
    // Subtracting the transformed origin removes the root's own position and leaves the reach as a
    // world-space length.
    platform::Vec2 offset = GetNode()->LocalToWorld({0, MaskReach(screen)});
    platform::Vec2 origin = GetNode()->LocalToWorld({0, 0});
    mask->Setup({0, offset.y - origin.y, 0});
}

ZRKScreenMask* ZRKViewSizeModifier::Mask() const {
    platform::Node* node = platform::Engine::Get().Scene()->FindDeep("ScreenMask");
    return node ? node->GetComponent<ZRKScreenMask>() : nullptr;
}

void ZRKViewSizeModifier::RegisterTemplateType() {
    ZRKScreenMask::RegisterTemplateType();
    platform::Resources::RegisterComponent(
        "ZRKViewSizeModifier",
        [](platform::Node* n, const platform::Resources::Json&) { n->AddComponent<ZRKViewSizeModifier>(); });
}
