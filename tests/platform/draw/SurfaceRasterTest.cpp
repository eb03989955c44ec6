#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/draw/SurfaceRaster.h"
#include "platform/draw/TextureUpload.h"
#include "tests/support/engine/SoftwareTarget.h"

namespace {

constexpr int W = 48, H = 40;
constexpr SDL_Color WHITE{255, 255, 255, 255};

// The renderer's corner order (left-bottom, right-bottom, right-top, left-top) of the rectangle
// x0..x1 × y0..y1 turned by `degrees` about its centre.
void Corners(SDL_Vertex (&v)[4], float x0, float y0, float x1, float y1, SDL_Color c, float degrees = 0) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, a = degrees * 3.14159265f / 180;
    const SDL_FPoint p[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        const float dx = p[i].x - cx, dy = p[i].y - cy;
        v[i] = {{cx + dx * std::cos(a) - dy * std::sin(a), cy + dx * std::sin(a) + dy * std::cos(a)}, c, uv[i]};
    }
}

Uint32 At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

int Channel(Uint32 p, int shift) { return static_cast<int>((p >> shift) & 255); }

// A target, a software renderer to keep textures, and art to draw.
class SurfaceRasterTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (SDL_Texture* t : mTextures) SDL_DestroyTexture(t);
    }
    // A texture of w × h texels, each given by `texel(x, y)` as ARGB.
    template <typename F>
    SDL_Texture* Art(int w, int h, F texel) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = texel(x, y);
        SDL_Texture* t = platform::TextureUpload::Make(mRenderer, s);
        SDL_FreeSurface(s);
        mTextures.push_back(t);
        return t;
    }
    std::vector<Uint32> Pixels() const {
        std::vector<Uint32> out;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) out.push_back(At(mTarget, x, y));
        return out;
    }

    SoftwareTarget mCanvas{W, H};
    SDL_Surface* mTarget = mCanvas.Surface();
    SDL_Renderer* mRenderer = mCanvas.Renderer();
    std::vector<SDL_Texture*> mTextures;
};

}  // namespace

TEST_F(SurfaceRasterTest, CoversThePixelsWhoseCentresAreInsideAndSamplesBetweenTexels) {
    platform::SurfaceRaster raster(mTarget);
    raster.Clear({0, 0, 0, 255});
    // Black then white, stretched over four pixels: samples at texel 0.25, 0.75, 1.25, 1.75.
    SDL_Texture* ramp = Art(2, 1, [](int x, int) { return x ? 0xffffffffu : 0xff000000u; });
    SDL_Vertex v[4];
    Corners(v, 4, 2, 8, 3, WHITE);
    raster.Quad(ramp, v, {0, 0, W, H});
    const int expected[] = {0, 0, 64, 191, 255, 0};  // pixels 3..8, of which 4..7 are covered
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(Channel(At(mTarget, 3 + i, 2), 8), expected[i], 1) << "pixel " << 3 + i;
    // An edge on a pixel's centre takes the pixel on its left or upper side only.
    Corners(v, 10.5f, 2.5f, 12.5f, 4.5f, {255, 0, 0, 255});
    raster.Quad(nullptr, v, {0, 0, W, H});
    EXPECT_EQ(At(mTarget, 10, 2), 0xffff0000u);
    EXPECT_EQ(At(mTarget, 11, 3), 0xffff0000u);
    EXPECT_EQ(At(mTarget, 12, 2), 0xff000000u);
    EXPECT_EQ(At(mTarget, 10, 4), 0xff000000u);
    EXPECT_EQ(At(mTarget, 5, 1), 0xff000000u);  // the rows above and below stay
    EXPECT_EQ(At(mTarget, 5, 3), 0xff000000u);
}

TEST_F(SurfaceRasterTest, TintsAndBlendsStraightAlpha) {
    platform::SurfaceRaster raster(mTarget);
    raster.Clear({0, 0, 200, 255});
    SDL_Texture* white = Art(4, 4, [](int, int) { return 0xffffffffu; });
    SDL_Vertex v[4];
    Corners(v, 0, 0, 10, 10, {255, 100, 0, 128});
    raster.Quad(white, v, {0, 0, W, H});
    Corners(v, 20, 0, 30, 10, {255, 100, 0, 128});
    raster.Quad(nullptr, v, {0, 0, W, H});  // a plain colour blends the same
    for (int x : {5, 25}) {
        Uint32 p = At(mTarget, x, 5);
        EXPECT_NEAR(Channel(p, 16), 128, 1);
        EXPECT_NEAR(Channel(p, 8), 50, 1);
        EXPECT_NEAR(Channel(p, 0), 100, 1);
        EXPECT_EQ(Channel(p, 24), 255);
    }
}

// A see-through quad, upright or turned, tints every pixel it covers once: no seam where the
// triangles of a triangle rasteriser would meet.
TEST_F(SurfaceRasterTest, ASeeThroughQuadHasNoSeam) {
    SDL_Texture* flat = Art(8, 8, [](int, int) { return 0x80ff0000u; });
    for (float degrees : {0.f, 30.f}) {
        platform::SurfaceRaster raster(mTarget);
        raster.Clear({0, 0, 0, 255});
        SDL_Vertex v[4];
        Corners(v, 6.3f, 5.7f, 41.6f, 34.2f, WHITE, degrees);
        raster.Quad(flat, v, {0, 0, W, H});
        int tinted = 0, other = 0;
        for (Uint32 p : Pixels()) {
            if (p == 0xff000000u) continue;
            (Channel(p, 16) == 128 ? tinted : other)++;
        }
        EXPECT_GT(tinted, 600) << degrees;
        // Bilinear edges of the texture stay the same colour; only a seam would differ.
        EXPECT_EQ(other, 0) << degrees;
    }
}

// Drawing a quad in parts, each under its own clip, gives exactly the pixels of drawing it whole:
// what the renderer relies on when it narrows clips to what opaque art leaves uncovered.
TEST_F(SurfaceRasterTest, APixelDependsOnTheQuadNotOnTheClip) {
    SDL_Texture* art = Art(13, 9, [](int x, int y) {
        return static_cast<Uint32>((40 + 16 * y) << 24 | (x * 19) << 16 | (y * 27) << 8 | ((x * y * 7) & 255));
    });
    for (float degrees : {0.f, 17.f}) {
        SDL_Vertex v[4];
        Corners(v, 3.37f, 2.61f, 44.2f, 37.9f, {230, 240, 250, 220}, degrees);
        platform::SurfaceRaster raster(mTarget);
        raster.Clear({20, 40, 60, 255});
        raster.Quad(art, v, {0, 0, W, H});
        const std::vector<Uint32> whole = Pixels();
        raster.Clear({20, 40, 60, 255});
        for (const SDL_Rect& part : {SDL_Rect{0, 0, 17, H}, SDL_Rect{17, 0, W - 17, 11}, SDL_Rect{17, 11, 5, H - 11},
                                     SDL_Rect{22, 11, W - 22, H - 11}})
            raster.Quad(art, v, part);
        EXPECT_EQ(Pixels(), whole) << degrees;
    }
}

TEST_F(SurfaceRasterTest, ATextureItCannotReadIsSkipped) {
    SDL_Texture* fixed = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
    mTextures.push_back(fixed);
    platform::SurfaceRaster raster(mTarget);
    raster.Clear({1, 2, 3, 255});
    SDL_Vertex v[4];
    Corners(v, 0, 0, W, H, WHITE);
    raster.Quad(fixed, v, {0, 0, W, H});
    for (Uint32 p : Pixels()) ASSERT_EQ(p, 0xff010203u);
}
