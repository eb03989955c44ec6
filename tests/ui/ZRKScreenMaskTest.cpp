#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/ui/CoverScreen.h"
#include "platform/ui/Sprite.h"
#include "tests/support/ui/UIFixture.h"
#include "ui/ZRKScreenMask.h"

using platform::Vec2;

namespace {

class ScreenFitTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Resize({768, 1364});
        BuildSceneOnly();
        Frames(2);
    }
    static void Resize(Vec2 pixels) {
        static_cast<platform::HeadlessBackend&>(platform::Engine::Get().GetBackend()).SetWindowSize(pixels);
    }
    static platform::Node* Find(const char* name) { return platform::Engine::Get().Scene()->FindDeep(name); }
    static ZRKScreenMask* Mask() { return Find("ScreenMask")->GetComponent<ZRKScreenMask>(); }
    static const platform::Sprite* SpriteOf(const char* name) { return Find(name)->GetComponent<platform::Sprite>(); }
};

TEST_F(ScreenFitTest, NarrowWindowsGetTheBandAndMasksWiderOnesFollowTheirEdges) {
    struct Case {
        Vec2 window;
        bool masks;
        float reach;     // design units each mask covers beyond the band
        float bandYMin;  // fraction of the height under the band
        float anchorX;   // where the right-hand anchors sit
    };
    for (Case c : {Case{{720, 1280}, true, 0, 0.0005f, 384},         // just narrower: flat masks
                   Case{{1080, 1918}, false, 0, -0.0001f, 384.03f},  // just wider: no masks
                   Case{{1080, 2160}, true, 86, 0.0559f, 384},
                   Case{{1600, 900}, false, 0, -1.0787f, 1212.44f}}) {  // landscape: the whole width
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        Resize(c.window);
        Frames(2);
        EXPECT_EQ(Find("UpMask")->ActiveSelf(), c.masks);
        EXPECT_EQ(Find("DownMask")->ActiveSelf(), c.masks);
        ZRKScreenMask::Band band = ZRKScreenMask::GetAdaptionRect(c.window);
        EXPECT_NEAR(band.yMin, c.bandYMin, 1e-3);
        EXPECT_NEAR(band.yMin * 2 + band.height, 1, 1e-5);  // centred
        EXPECT_NEAR(Find("TopRight")->localPosition.x, c.anchorX, 0.01);
        EXPECT_NEAR(Find("TopRight")->localPosition.y, 682, 0.01);
        if (!c.masks) continue;
        // The masks start at the band's edges and reach outward, the lower one mirrored.
        EXPECT_NEAR(SpriteOf("UpMask")->height, c.reach, 1e-3);
        EXPECT_NEAR(SpriteOf("DownMask")->height, c.reach, 1e-3);
        EXPECT_NEAR(Find("UpMask")->localPosition.y, 682, 0.5);
        EXPECT_NEAR(Find("DownMask")->localPosition.y, -682, 0.5);
        EXPECT_EQ(Find("DownMask")->localScale.y, -1);
        EXPECT_NEAR(SpriteOf("UpMask")->width, 768, 0.01);
    }
}

TEST_F(ScreenFitTest, MasksAreLaidOutOnlyWhenTheWindowChanges) {
    Resize({1080, 2160});
    Frames(5);
    ASSERT_TRUE(Mask()->IsLoadFinished());
    EXPECT_EQ(Mask()->Rebuilds(), 1);
    Frames(30);  // a steady window costs nothing
    EXPECT_EQ(Mask()->Rebuilds(), 1);
    Resize({1080, 2400});
    Frames(5);
    EXPECT_EQ(Mask()->Rebuilds(), 2);
    EXPECT_NEAR(SpriteOf("UpMask")->height, 171, 1e-3);  // floor(1706.67 / 2) - 682
    Resize({1600, 900});                                 // wide again: the masks go
    Frames(2);
    EXPECT_FALSE(Find("UpMask")->ActiveSelf());
    Resize({720, 1280});
    Frames(2);
    EXPECT_TRUE(Find("UpMask")->ActiveSelf());
    EXPECT_EQ(SpriteOf("UpMask")->height, 0);  // a strip of 2 units or less is not covered
}

TEST_F(ScreenFitTest, BackdropsGrowToTheWholeWidthOfAWideWindow) {
    platform::Node* bg = platform::Engine::Get().Scene()->AddChild("Bg");
    auto* sprite = bg->AddComponent<platform::Sprite>();
    sprite->width = 1100, sprite->height = 1954;
    bg->AddComponent<platform::CoverScreen>();
    Frames(1);
    EXPECT_EQ(sprite->width, 1100);  // the design: as authored
    Resize({1600, 900});
    Frames(1);
    EXPECT_NEAR(sprite->width, 2424.89, 0.01);
    EXPECT_NEAR(sprite->height / sprite->width, 1954.f / 1100, 1e-4);  // its shape kept
    Resize({768, 1364});
    Frames(1);
    EXPECT_EQ(sprite->width, 1100);
}

}  // namespace
