#include <gtest/gtest.h>

#include "platform/draw/TextCache.h"
#include "tests/support/engine/EngineFixture.h"
#include "tests/support/engine/SoftwareTarget.h"

// Labels grown by a tween ask for many sizes: each is drawn at its size from one open face.
TEST(TextCacheTest, EverySizeIsDrawnFromOneFacePerStyle) {
    SoftwareTarget target(16, 16);
    ASSERT_NE(target.Renderer(), nullptr);
    {
        platform::TextCache texts(target.Renderer());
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
}
