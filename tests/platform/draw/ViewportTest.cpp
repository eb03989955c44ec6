/*
 * Checks the arithmetic that drawing rests on without opening a window: fitting the 768 by 1364
 * design into a window, turning asset names into paths and rounding sprite sizes. The tests share
 * no state and call the classes directly. Tolerances allow for float rounding.
 */
#include <gtest/gtest.h>

#include "platform/AssetPath.h"
#include "platform/draw/SpriteCache.h"
#include "platform/draw/Viewport.h"

using platform::Vec2;
using platform::Viewport;

TEST(ViewportTest, FitsTheDesignWithBarsAndConvertsBothWays) {
    struct Case {
        float w, h, scale, left, top;
    };
    // The smaller ratio becomes the scale and the spare room is split evenly. For 540 by 959 the
    // height decides: 959/1364 is just below 540/768, so the design is 539.96 pixels wide and
    // 0.018 is left on each side.
    for (Case c : {Case{768, 1364, 1, 0, 0},                 // exact
                   Case{540, 959, 959.f / 1364, 0.018f, 0},  // the default window at 1080p
                   Case{1536, 1364, 1, 384, 0},              // wide: bars left and right
                   Case{768, 2000, 1, 0, 318}}) {            // tall: bars above and below
        Viewport v;
        v.Fit(c.w, c.h);
        EXPECT_NEAR(v.Scale(), c.scale, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(v.Left(), c.left, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(v.Top(), c.top, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(v.ToDesign({c.w / 2, c.h / 2}).Length(), 0, 1e-3);
        Vec2 corner = v.ToDesign({v.Left(), v.Top()});  // top-left of the design
        EXPECT_NEAR(corner.x, -384, 0.01);
        EXPECT_NEAR(corner.y, 682, 0.01);
        Vec2 p = v.ToPixels({100, -250});
        Vec2 back = v.ToDesign(p);
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, -250, 1e-3);
        EXPECT_GT(p.y, c.h / 2);  // below the centre: y up in design, down in pixels
    }
}

TEST(AssetPathTest, RefusesNamesThatLeaveTheirFolder) {
    EXPECT_EQ(platform::AssetPath::Resolve("data", "sprites", "crops/corn_1", ".svg"), "data/sprites/crops/corn_1.svg");
    EXPECT_EQ(platform::AssetPath::Resolve("data/", "audio", "BGM", ".ogg"), "data/audio/BGM.ogg");
    // A refused name gives an empty path. Plain subfolders such as crops/corn_1 stay allowed.
    for (const char* bad : {"", "..", "../x", "a/../../x", "/etc/passwd", "a//b", "a\\b", "c:x", "a/./b", "a/"})
        EXPECT_EQ(platform::AssetPath::Resolve("data", "sprites", bad, ".svg"), "") << bad;
}

TEST(SpriteCacheTest, SizesRoundUpToFewSteps) {
    int previous = 0;
    // Growing by 3% a step passes the 4096 limit. Up to there a bucket is never smaller than the
    // size asked for, and at most a tenth plus one pixel larger.
    for (float px = 1; px < 5000; px *= 1.03f) {
        int b = platform::SpriteCache::Bucket(px);
        EXPECT_GE(b, std::min(px, 4096.f) - 1e-3) << px;
        EXPECT_LE(b, std::min(px * 1.1f + 1, 4096.f)) << px;
        EXPECT_GE(b, previous);
        previous = b;
    }
    // A small tween does not rasterise again.
    EXPECT_EQ(platform::SpriteCache::Bucket(100), platform::SpriteCache::Bucket(104));
    EXPECT_EQ(platform::SpriteCache::Bucket(0), 1);
    EXPECT_EQ(platform::SpriteCache::Bucket(1e9f), 4096);
}
