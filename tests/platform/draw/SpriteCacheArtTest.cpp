/*
 * Asks the sprite cache for small SVGs at a large size and checks the texture's size and the part
 * reported as opaque. Art of one colour must come back small, since stretching it loses nothing,
 * while art with detail must have the full bucketed width.
 */
#include <gtest/gtest.h>

#include "platform/draw/SpriteCache.h"
#include "tests/support/engine/SceneShot.h"
#include "tests/support/engine/SoftwareTarget.h"

namespace {
std::string Svg(const std::string& shapes) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" viewBox="0 0 8 8">)" + shapes + "</svg>";
}
}  // namespace

class SpriteCacheArtTest : public SceneShot {
protected:
    SoftwareTarget mTarget{16, 16};
    // Has to stay below mTarget, as members are initialised in the order they are declared.
    SDL_Renderer* mRenderer = mTarget.Renderer();
};

// A veil of one colour over a wide window would take megabytes at the size it shows.
TEST_F(SpriteCacheArtTest, FlatArtShownLargeIsRasterisedSmallAndStaysOpaqueToItsEdges) {
    struct Case {
        const char* name;
        std::string svg;
        bool small;
        // Given in fractions of the art, so 1 is its full width or height.
        SDL_FRect opaque;  // w = 0: none; w < 0: some part, not all
    };
    const Case cases[] = {
        {"flat", Svg(R"(<rect width="8" height="8" fill="#7cc35a"/>)"), true, {0, 0, 1, 1}},
        {"veil", Svg(R"(<rect width="8" height="8" fill="#000000" fill-opacity="0.5"/>)"), true, {0, 0, 0, 0}},
        {"halves",
         Svg(R"(<rect width="4" height="8" fill="red"/><rect x="4" width="4" height="8" fill="blue"/>)"),
         false,
         {0, 0, -1, 0}},
        {"dot",
         Svg(R"(<rect width="8" height="8" fill="red"/><rect x="3" y="3" width="2" height="2" fill="blue"/>)"),
         false,
         {0, 0, -1, 0}},
    };
    platform::SpriteCache cache(mRenderer);
    cache.SetRoot(mArt.string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSvg(c.name, c.svg);
        SDL_FRect opaque{};
        SDL_Texture* texture = cache.Get(c.name, 1500, 1500, &opaque);
        ASSERT_NE(texture, nullptr);
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        // At four bytes a pixel, 1500 × 1500 takes 9,000,000 bytes and 64 × 64 takes 16,384.
        if (c.small) {
            EXPECT_LE(w, 64);
            EXPECT_LE(h, 64);
        } else {
            EXPECT_EQ(w, platform::SpriteCache::Bucket(1500));
        }
        // Both detailed cases are opaque all over, yet the reported part must stop just short of
        // the full width: above 0.9 and below 1.
        if (c.opaque.w < 0) {
            EXPECT_GT(opaque.w, 0.9f);
            EXPECT_LT(opaque.w, 1.f);
        } else {
            EXPECT_EQ(opaque.x, c.opaque.x);
            EXPECT_EQ(opaque.w, c.opaque.w);
            EXPECT_EQ(opaque.h, c.opaque.h);
        }
    }
}
