#include <gtest/gtest.h>

#include "platform/draw/TextureUpload.h"
#include "tests/support/engine/SoftwareTarget.h"

// A software renderer's textures hold ARGB8888 texels whatever order the art came in: the
// rasteriser's ABGR is reordered where it is, other orders are converted, and ARGB is uploaded
// as it is.
TEST(TextureUploadTest, SoftwareTexturesHoldTheSameColoursInArgbOrder) {
    SoftwareTarget target(4, 4);
    SDL_Renderer* renderer = target.Renderer();
    ASSERT_NE(renderer, nullptr);
    const Uint8 r = 0x12, g = 0x34, b = 0x56, a = 0x78;
    for (Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA8888}) {
        SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, format);
        SDL_FillRect(art, nullptr, SDL_MapRGBA(art->format, r, g, b, a));
        SDL_Texture* texture = platform::TextureUpload::Make(renderer, art);
        ASSERT_NE(texture, nullptr) << SDL_GetPixelFormatName(format);
        Uint32 texFormat = 0;
        int w = 0, h = 0, pitch = 0;
        void* pixels = nullptr;
        SDL_QueryTexture(texture, &texFormat, nullptr, &w, &h);
        EXPECT_EQ(texFormat, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_EQ(w * 10 + h, 32);
        ASSERT_EQ(SDL_LockTexture(texture, nullptr, &pixels, &pitch), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                EXPECT_EQ(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + y * pitch)[x],
                          0x78123456u)
                    << SDL_GetPixelFormatName(format) << " at " << x << ", " << y;
        SDL_UnlockTexture(texture);
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(art);
    }
}
