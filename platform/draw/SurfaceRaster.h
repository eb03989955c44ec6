#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform {

// Draws quads onto a 32-bit ARGB surface the way a graphics card draws them: each quad whole
// (no seam where its two triangles would meet), the pixels whose centres lie inside it, its
// texture sampled bilinearly at those centres and blended over what is there. What a pixel gets
// depends on the quad alone, never on the clip, so drawing part of a quad gives the pixels of
// drawing it all. Textures must be streaming ARGB8888 textures (see TextureUpload); the target
// ARGB8888, or RGB888 (a window's surface), and opaque.
class SurfaceRaster {
public:
    explicit SurfaceRaster(SDL_Surface* target) : mTarget(target) {}
    bool Targets(const SDL_Surface* surface) const { return surface == mTarget; }
    // Whether the rasteriser can draw onto surfaces of this pixel format.
    static bool Draws(Uint32 format) { return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888; }

    // Fills the whole surface, opaque.
    void Clear(SDL_Color color);
    // ARGB8888 texels in memory.
    struct Texels {
        const uint32_t* pixels;
        int pitch;  // in pixels
        int w, h;
    };

    // A parallelogram, corners in the renderer's order (left-bottom, right-bottom, right-top,
    // left-top, as QuadList takes them), tinted by the first corner's colour; nullptr texture
    // for a plain colour.
    void Quad(SDL_Texture* texture, const SDL_Vertex (&v)[4], const SDL_Rect& clip);
    // The same, sampling texels held outside any texture.
    void Quad(const Texels& art, const SDL_Vertex (&v)[4], const SDL_Rect& clip);

private:
    // Either form; nullptr texels for a plain colour.
    void Draw(const Texels* art, const SDL_Vertex (&v)[4], const SDL_Rect& clip);
    // The pixel span [x0, x1) of row `y` inside the quad, narrowed to the clip; empty when x0 >= x1.
    struct Span {
        int x0, x1;
    };
    struct Frame;  // the quad's mapping from pixels to its own and its texture's coordinates

    // Where a pixel column samples an upright, unrotated texture: its two texels (counted from
    // the first texel column the quad uses) and the weight of the right one (0..255).
    struct Column {
        int left, right;
        uint32_t weight;
    };

    static Span RowSpan(const Frame& f, int y, const SDL_Rect& clip);
    uint32_t* Row(int y) const;
    void FillRow(uint32_t* row, Span span, uint32_t color) const;
    void TextureRow(uint32_t* row, Span span, const Texels& tex, const Frame& f, int y, const uint32_t tint[4]) const;
    // The common case, quicker: each row blends its two texel rows once, then its pixels.
    void UprightRows(int y0, int y1, Span span, const Texels& tex, const Frame& f, const uint32_t tint[4]);

    SDL_Surface* mTarget;
    std::vector<Column> mColumns;    // scratch kept to save allocations
    std::vector<uint16_t> mWeights;  // the columns' weights, a channel's lane each
    std::vector<uint32_t> mBlend;
    bool mWarned = false;
};

}  // namespace platform
