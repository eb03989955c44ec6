/*
 * Exercises the rules by which the texture cache drops textures: over its byte budget, after too
 * many idle frames, and on Trim. Insert and Find mark a texture as used in the current frame, and
 * NextFrame ends that frame and does the dropping, so the order of these calls decides what
 * survives. Inserted textures belong to the cache.
 */
#include <gtest/gtest.h>

#include "platform/draw/TextureCache.h"
#include "tests/support/engine/SoftwareTarget.h"

class TextureCacheTest : public ::testing::Test {
protected:
    SDL_Texture* Make() {
        return SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
    }
    SoftwareTarget mTarget{16, 16};
    SDL_Renderer* mRenderer = mTarget.Renderer();
};

// Textures of 4 × 4 pixels take 64 bytes each.
TEST_F(TextureCacheTest, OverItsBudgetTheLeastRecentlyUsedGoBetweenFramesButNotTheLastFramesOwn) {
    // Room for two textures; the limit of 1000 idle frames is not reached here.
    platform::TextureCache cache(128, 1000);
    SDL_Texture* a = Make();
    cache.Insert("a", a);
    cache.Insert("b", Make());
    cache.NextFrame();
    EXPECT_EQ(cache.Bytes(), 128u);

    EXPECT_EQ(cache.Find("a"), a);  // now b is the oldest
    cache.Insert("c", Make());
    EXPECT_EQ(cache.Size(), 3u);  // the frame being collected still draws them all
    cache.NextFrame();
    EXPECT_EQ(cache.Find("b"), nullptr);
    // This Find also counts as use in the new frame. With c and d below, three textures are then
    // in use, and their 192 bytes stay despite the budget of 128.
    EXPECT_EQ(cache.Find("a"), a);
    EXPECT_EQ(cache.Bytes(), 128u);

    // A frame that needs more than the budget keeps what it drew.
    cache.Find("c");
    cache.Insert("d", Make());
    cache.NextFrame();
    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_EQ(cache.Bytes(), 192u);

    // Replacing frees the old texture.
    SDL_Texture* a2 = Make();
    cache.Insert("a", a2);
    EXPECT_EQ(cache.Find("a"), a2);
    EXPECT_EQ(cache.Bytes(), 192u);
    cache.Clear();
    EXPECT_EQ(cache.Bytes(), 0u);
}

TEST_F(TextureCacheTest, TexturesNotDrawnForTheIdleFramesGoWithinTheBudget) {
    platform::TextureCache cache(1 << 20, 3);
    SDL_Texture* kept = Make();
    cache.Insert("kept", kept);
    cache.Insert("idle", Make());
    // The idle texture is not looked up in this loop, as a Find would renew it. It survives three
    // calls of NextFrame and goes at the fourth.
    for (int frame = 0; frame < 3; ++frame) {
        cache.NextFrame();
        EXPECT_EQ(cache.Size(), 2u) << frame;
        EXPECT_EQ(cache.Find("kept"), kept);
    }
    cache.NextFrame();
    EXPECT_EQ(cache.Find("idle"), nullptr);
    EXPECT_EQ(cache.Find("kept"), kept);
    EXPECT_EQ(cache.Insertions(), 2u);
}

TEST_F(TextureCacheTest, TrimKeepsOnlyWhatTheLastFrameDrew) {
    platform::TextureCache cache(1 << 20, 1000);
    cache.Insert("old", Make());
    cache.NextFrame();
    SDL_Texture* drawn = Make();
    cache.Insert("drawn", drawn);
    // The old texture was last used a frame earlier, but neither the budget nor the idle limit is
    // anywhere near, so its removal is the work of Trim.
    cache.Trim();
    EXPECT_EQ(cache.Find("old"), nullptr);
    EXPECT_EQ(cache.Find("drawn"), drawn);
    EXPECT_EQ(cache.Bytes(), 64u);
}
