/*
 * Uploads SDL surfaces through TextureUpload onto a software renderer, where the result can be
 * read back by the CPU. One test locks the texture and compares its texels with a known colour.
 * The other draws the texture as a quad and compares the target surface with the source art. Both
 * free the texture and the surface by hand at the end of each pass.
 */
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
    // Four different values, so that a swapped channel shows: in ARGB order they read 0x78123456,
    // while red and blue exchanged would read 0x78563412.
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
        // Both sides in one comparison: 3 wide and 2 high gives 32.
        EXPECT_EQ(w * 10 + h, 32);
        // SDL locks only streaming textures, so this also fails for a texture made with another
        // access. The pitch is in bytes, which is why rows are stepped on a byte pointer before
        // the cast to texels.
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

// Sides that are powers of two get one more texel (a side of one two more), copied from the
// edge; the art keeps to its own part, which drawn texel for texel gives the art again.
TEST(TextureUploadTest, APaddedTextureDrawsItsArtFromItsOwnPart) {
    struct Case {
        int w, h;          // the art
        int fullW, fullH;  // its texture
    };
    // Both sides padded, the side of one, neither side padded, and the height alone.
    for (const Case& c : {Case{4, 2, 5, 3}, Case{1, 1, 3, 3}, Case{3, 5, 3, 5}, Case{6, 8, 6, 9}}) {
        SoftwareTarget target(16, 16);
        SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
        // Red follows x and green follows y, so every texel of the art differs and a shift by one
        // shows. The largest values, 5 * 40 = 200 and 7 * 30 = 210, still fit a byte. Full alpha
        // keeps blending from changing the colours.
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(art->pixels) + y * art->pitch)[x] =
                    0xff000000u | static_cast<Uint32>(x * 40) << 16 | static_cast<Uint32>(y * 30) << 8;
        SDL_Texture* texture = platform::TextureUpload::Padded(target.Renderer(), art);
        ASSERT_NE(texture, nullptr);
        int fullW = 0, fullH = 0, w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &fullW, &fullH);
        platform::TextureUpload::Size(texture, w, h);
        EXPECT_EQ(fullW * 100 + fullH, c.fullW * 100 + c.fullH) << c.w << "x" << c.h;
        EXPECT_EQ(w * 100 + h, c.w * 100 + c.h);
        // The share of the texture that the art covers, used as the far texture coordinate: 4x2
        // art in a 5x3 texture gives 0.8 and 2/3.
        const SDL_FPoint extent = platform::TextureUpload::Extent(texture);
        EXPECT_FLOAT_EQ(extent.x, static_cast<float>(c.w) / c.fullW);
        EXPECT_FLOAT_EQ(extent.y, static_cast<float>(c.h) / c.fullH);

        const float x1 = static_cast<float>(c.w), y1 = static_cast<float>(c.h);
        const SDL_Color white{255, 255, 255, 255};
        // Positions are in pixels and texture coordinates run from 0 to the extent, so one texel
        // falls on one pixel. White vertices leave the texel colours as they are.
        const SDL_Vertex v[4] = {{{0, 0}, white, {0, 0}},
                                 {{x1, 0}, white, {extent.x, 0}},
                                 {{x1, y1}, white, {extent.x, extent.y}},
                                 {{0, y1}, white, {0, extent.y}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(target.Renderer(), texture, v, 4, indices, 6);
        // SDL may queue draw calls; presenting runs them, so the surface holds the quad before it
        // is read.
        SDL_RenderPresent(target.Renderer());
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                EXPECT_EQ(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target.Surface()->pixels) +
                                                          y * target.Surface()->pitch)[x],
                          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(art->pixels) + y * art->pitch)[x])
                    << c.w << "x" << c.h << " at " << x << ", " << y;
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(art);
    }
}
