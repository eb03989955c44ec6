#pragma once
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {
class Node;
}

// The two textured strips above and below the design's band on a screen narrower than the
// design. They are laid out again only when the window size changes.
class ZRKScreenMask : public platform::Behaviour {
public:
    static constexpr const char* MASK_TEXTURE = "ContentBg2";

    // The band in fractions of the screen height, from the bottom: where the design shows.
    struct Band {
        float yMin, height;
    };
    static Band GetAdaptionRect(platform::Vec2 screen);

    // offset: how far each mask reaches from the band's edge, in world units.
    void Setup(platform::Vec3 offset);
    void SetActive(bool active);
    bool IsLoadFinished() const { return mLoadScreenMaskTexture; }
    void Update(float dt) override;
    // How often the masks were laid out (tests watch that a steady window costs nothing).
    int Rebuilds() const { return mRebuilds; }

    static void RegisterTemplateType();

    platform::Node* mUpMaskTexture = nullptr;
    platform::Node* mDownMaskTexture = nullptr;

private:
    void SetupMaskTexture();
    void SetupMask(platform::Node* mask, float bandEdge, float reach, float width, bool mirrored);

    platform::Vec2 mScreenSize{};
    bool mLoadScreenMaskTexture = false;
    platform::Vec3 mOffset{};
    int mRebuilds = 0;
};
