#include <gtest/gtest.h>

#include "platform/draw/TextCache.h"
#include "tests/support/engine/EngineFixture.h"

// Labels grown by a tween ask for many sizes: each is drawn at its size from one open face.
TEST(TextCacheTest, EverySizeIsDrawnFromOneFacePerStyle) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        platform::TextCache texts(renderer);
        texts.SetRoot(BinDir() + "/data");  // the fonts the game ships
        auto height = [&](const std::string& text, int size, bool bold = false) {
            int h = 0;
            SDL_Texture* t = texts.Get(text, size, bold, platform::Label::Align::Center, 0);
            if (t) SDL_QueryTexture(t, nullptr, nullptr, nullptr, &h);
            return h;
        };
        const int small = height("Harvest", 16);
        ASSERT_GT(small, 0);
        for (int size = 17; size <= 40; ++size) EXPECT_GT(height("Harvest " + std::to_string(size), size), small);
        EXPECT_EQ(height("Harvest again", 16), small);
        EXPECT_GT(height("Harvest", 16, true), 0);
        EXPECT_EQ(texts.Faces(), 2u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
