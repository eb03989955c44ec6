#include <gtest/gtest.h>

#include <cstring>

#include "platform/draw/OpaqueArea.h"
#include "platform/draw/QuadList.h"
#include "platform/draw/SurfaceRaster.h"
#include "platform/draw/TextureUpload.h"
#include "tests/support/engine/SoftwareTarget.h"

namespace {

constexpr SDL_FRect SOLID{0, 0, 1, 1};
constexpr SDL_FRect NONE{0, 0, 0, 0};
constexpr int W = 64, H = 64;

// An upright quad over pixels x0..x1 × y0..y1 in the corner order the renderer uses.
void Corners(SDL_Vertex (&v)[4], float x0, float y0, float x1, float y1, SDL_Color c) {
    v[0] = {{x0, y1}, c, {0, 1}};
    v[1] = {{x1, y1}, c, {1, 1}};
    v[2] = {{x1, y0}, c, {1, 0}};
    v[3] = {{x0, y0}, c, {0, 0}};
}

SDL_Surface* NewSurface(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

void Put(SDL_Surface* s, int x, int y, Uint32 argb) {
    reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = argb;
}

}  // namespace

TEST(OpaqueAreaTest, FindsTheSolidInsideOfArt) {
    // Opaque with a see-through rim one pixel wide and a transparent corner notch.
    SDL_Surface* s = NewSurface(20, 10);
    SDL_FillRect(s, nullptr, 0xff336699);
    for (int x = 0; x < 20; ++x) Put(s, x, 9, 0x80336699);
    for (int y = 0; y < 3; ++y) Put(s, 0, y, 0x00000000);
    SDL_FRect a = platform::OpaqueArea::Of(s);
    // Columns 1..19 and rows 0..8 are solid; one texel in from those.
    EXPECT_FLOAT_EQ(a.x, 2 / 20.f);
    EXPECT_FLOAT_EQ(a.y, 1 / 10.f);
    EXPECT_FLOAT_EQ(a.w, 17 / 20.f);
    EXPECT_FLOAT_EQ(a.h, 7 / 10.f);

    Put(s, 10, 5, 0xfe336699);  // a hole inside: nothing is trusted
    EXPECT_LE(platform::OpaqueArea::Of(s).w, 0);
    SDL_FillRect(s, nullptr, 0x00000000);
    EXPECT_LE(platform::OpaqueArea::Of(s).w, 0);
    SDL_FreeSurface(s);

    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FRect full = platform::OpaqueArea::Of(rgb);
    EXPECT_EQ(full.w, 1);
    EXPECT_EQ(full.h, 1);
    SDL_FreeSurface(rgb);
}

TEST(QuadListTest, LeavesOutWhatCannotShow) {
    const SDL_Rect screen{0, 0, W, H};
    const SDL_Color opaque{10, 200, 30, 255}, seeThrough{10, 200, 30, 254};
    SDL_Vertex v[4];
    platform::QuadList list;

    Corners(v, 100, 10, 140, 30, opaque);  // beyond its clip
    list.Add(nullptr, v, screen, SOLID);
    Corners(v, 10, 10, 20, 20, opaque);  // under the backdrop below
    list.Add(nullptr, v, screen, SOLID);
    Corners(v, -8, -8, W + 8, H + 8, opaque);  // the backdrop
    list.Add(nullptr, v, screen, SOLID);
    list.Occlude();
    EXPECT_EQ(list.Draws(), 1u);
    EXPECT_TRUE(list.Hides({0, 0, W, H}));

    list.Clear();
    Corners(v, 10, 10, 20, 20, opaque);
    list.Add(nullptr, v, screen, SOLID);
    Corners(v, -8, 0, W + 8, H, seeThrough);  // a veil hides nothing
    list.Add(nullptr, v, screen, SOLID);
    Corners(v, 30, 30, 40, 40, opaque);  // art with no opaque part
    list.Add(nullptr, v, screen, NONE);
    list.Occlude();
    EXPECT_EQ(list.Draws(), 3u);
    EXPECT_FALSE(list.Hides({0, 0, W, H}));

    // A backdrop under a slightly shorter one is left as the bands above and below it.
    list.Clear();
    Corners(v, 0, 0, W, H, opaque);
    list.Add(nullptr, v, screen, SOLID);
    Corners(v, -8, 4, W + 8, H - 4, opaque);
    list.Add(nullptr, v, screen, SOLID);
    list.Occlude();
    EXPECT_EQ(list.Draws(), 3u);
    EXPECT_LT(list.Pixels(), W * H * 1.2);  // the top one whole, thin bands of the other
}

// Whatever is left out, the picture is the one every quad drawn in order would give.
TEST(QuadListTest, DrawsTheSamePixelsAsDrawingEverything) {
    SDL_Surface* art = NewSurface(16, 16);  // solid with a soft rim, as rasterised art is
    SDL_FillRect(art, nullptr, 0xffc08040);
    for (int i = 0; i < 16; ++i) Put(art, i, 0, 0x80c08040), Put(art, i, 15, 0x40c08040), Put(art, 0, i, 0x20c08040);
    SDL_FRect artOpaque = platform::OpaqueArea::Of(art);

    struct Shape {
        float x0, y0, x1, y1;
        SDL_Color color;
        bool textured;
        SDL_Rect clip;
    };
    const SDL_Rect all{0, 0, W, H}, panel{8, 12, 40, 30};
    const Shape shapes[] = {
        {4, 4, 30, 30, {255, 0, 0, 255}, false, all},             // hidden by the backdrop art
        {-3, -5, W + 2, H + 3, {255, 255, 255, 255}, true, all},  // backdrop art, rim on screen
        {0, 0, W, H, {255, 255, 255, 100}, false, all},           // veil
        {5.5f, 9.25f, 33.7f, 41.1f, {40, 90, 200, 255}, true, panel},
        {20, 20, 70, 33, {0, 0, 0, 255}, false, panel},      // partly outside its panel
        {150, 10, 170, 20, {0, 255, 0, 255}, false, panel},  // outside entirely
        {12, 30, 60, 60, {255, 255, 0, 180}, true, all},
    };

    // Drawn by SDL's triangles (a window's path) or by our own rasteriser (the canvas's).
    auto render = [&](bool throughList, bool raster) {
        SoftwareTarget canvas(W, H);
        SDL_Surface* target = canvas.Surface();
        SDL_Renderer* r = canvas.Renderer();
        SDL_Texture* texture = platform::TextureUpload::Make(r, art);
        platform::SurfaceRaster surface(target);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, 9, 9, 9, 255);
        SDL_RenderClear(r);
        surface.Clear({9, 9, 9, 255});
        platform::QuadList list;
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        for (const Shape& s : shapes) {
            SDL_Vertex v[4];
            Corners(v, s.x0, s.y0, s.x1, s.y1, s.color);
            SDL_Texture* t = s.textured ? texture : nullptr;
            if (throughList) {
                list.Add(t, v, s.clip, s.textured ? artOpaque : SOLID);
            } else if (raster) {
                surface.Quad(t, v, s.clip);
            } else {
                SDL_RenderSetClipRect(r, &s.clip);
                SDL_RenderGeometry(r, t, v, 4, indices, 6);
            }
        }
        if (throughList) {
            list.Occlude();
            if (raster) {
                list.Draw(surface);
            } else {
                // None for the output's quads, the panel's for those inside, one for the band the
                // backdrop's art leaves of the quad under it: clips are shared, not one a quad.
                EXPECT_EQ(list.Draw(r), 3u);
            }
            EXPECT_LT(list.Draws(), std::size(shapes));
        }
        SDL_RenderPresent(r);
        SDL_Surface* copy = SDL_ConvertSurfaceFormat(target, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_DestroyTexture(texture);
        return copy;
    };
    for (bool raster : {false, true}) {
        SDL_Surface* expected = render(false, raster);
        SDL_Surface* actual = render(true, raster);
        int differing = 0;
        for (int y = 0; y < H; ++y)
            differing += std::memcmp(static_cast<Uint8*>(expected->pixels) + y * expected->pitch,
                                     static_cast<Uint8*>(actual->pixels) + y * actual->pitch, W * 4) != 0;
        EXPECT_EQ(differing, 0) << "rows that differ" << (raster ? " (our rasteriser)" : " (SDL's triangles)");
        SDL_FreeSurface(expected);
        SDL_FreeSurface(actual);
    }
    SDL_FreeSurface(art);
}
