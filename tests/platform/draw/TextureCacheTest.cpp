#include <gtest/gtest.h>

#include "platform/draw/TextureCache.h"

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        mSurface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        mRenderer = SDL_CreateSoftwareRenderer(mSurface);
        ASSERT_NE(mRenderer, nullptr);
    }
    void TearDown() override {
        SDL_DestroyRenderer(mRenderer);
        SDL_FreeSurface(mSurface);
    }
    SDL_Texture* Make() {
        return SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
    }
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
};

TEST_F(TextureCacheTest, DropsTheLeastRecentlyUsedOverCapacity) {
    platform::TextureCache cache(2);
    SDL_Texture* a = Make();
    cache.Insert("a", a);
    cache.Insert("b", Make());
    EXPECT_EQ(cache.Find("a"), a);  // now b is the oldest
    cache.Insert("c", Make());
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_EQ(cache.Find("a"), a);
    SDL_Texture* a2 = Make();
    cache.Insert("a", a2);  // replacing frees the old one
    EXPECT_EQ(cache.Find("a"), a2);
    EXPECT_EQ(cache.Size(), 2u);
}
