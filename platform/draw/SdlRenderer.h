#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/Renderer.h"
#include "platform/draw/QuadList.h"
#include "platform/draw/SpriteCache.h"
#include "platform/draw/TextCache.h"
#include "platform/draw/Viewport.h"

namespace platform {

class SurfaceRaster;

// Draws a scene onto an SDL renderer (a window, or a surface for screenshots): the design
// fitted into the output with bars around it, every widget as a textured quad under its
// world transform. The frame is collected first and drawn after, leaving out what cannot show.
// The renderer is borrowed and must outlive this. Given the software renderer's target surface,
// the frame is drawn by our own rasteriser onto it instead (the renderer then only keeps the
// textures).
class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
    ~SdlRenderer();
    // The surface drawn from now on (a software window's surface is made anew when it resizes).
    void SetTarget(SDL_Surface* target);

    // Clears and draws one frame; the caller presents. With `skipUnchanged`, a frame that would
    // draw exactly what the last one drew is not drawn; false then.
    bool Draw(Node* scene, const std::string& dataPath, bool skipUnchanged = false);
    // Draws one frame straight onto the target surface, each item as it comes, its art let go
    // whenever the caches are over budget: a picture made once, such as a screenshot, need not
    // hold all of its art at once. The same pixels as Draw; without a target surface, Draw.
    void DrawThrough(Node* scene, const std::string& dataPath);
    // What the last frame drew.
    const QuadList& LastFrame() const { return mShown; }
    // Frees the textures the last frame did not draw.
    void Trim() {
        mSprites.Trim();
        mTexts.Trim();
    }
    // Texture memory held for art and text, in bytes.
    size_t TextureBytes() const { return mSprites.Bytes() + mTexts.Bytes(); }
    // Textures made for art and text so far.
    uint64_t TexturesMade() const { return mSprites.Created() + mTexts.Created(); }

    static constexpr SDL_Color BACKGROUND{168, 207, 130, 255};
    static constexpr SDL_Color BARS{24, 30, 24, 255};
    static constexpr SDL_Color MISSING{255, 0, 255, 255};

private:
    // Fits the view to the output (its size returned) and starts a frame in the caches.
    void BeginFrame(const std::string& dataPath, int& w, int& h);
    // Walks the scene's draw items, each one's quads collected (or drawn, when drawing through).
    void Collect(Node* scene);
    SDL_Rect Clip(const DrawItem& item) const;
    void DrawSprite(const DrawItem& item);
    void DrawLabel(const DrawItem& item);
    // The local rectangle l..r × b..t under `world`, showing texture columns u0..u1; `opaque` is
    // the texture's fully opaque part.
    void Quad(SDL_Texture* texture, const Affine& world, float l, float b, float r, float t, float u0, float u1,
              const Color& color, const SDL_FRect& opaque = {0, 0, 0, 0});
    // That rectangle's corners in output pixels, coloured, with their texture coordinates.
    void Corners(const Affine& world, float l, float b, float r, float t, float u0, float u1, const Color& color,
                 SDL_Vertex (&v)[4]) const;
    // Drawing through: the sprite item's art drawn from a raster made for it alone, so that art
    // too large for the caches is never held twice over; false when it could not be.
    bool DrawRaster(const std::string& name, float w, float h, const DrawItem& item, float r, float u0, float u1);

    // A white pixel: plain rectangles drawn by the renderer as textured quads.
    SDL_Texture* White();

    SDL_Renderer* mRenderer;
    SDL_Texture* mWhite = nullptr;
    std::unique_ptr<SurfaceRaster> mRaster;  // when drawing onto a surface ourselves
    Viewport mView;
    SpriteCache mSprites;
    TextCache mTexts;
    DrawList mList;
    QuadList mQuads;  // being collected
    QuadList mShown;  // last drawn
    int mShownWidth = 0, mShownHeight = 0;
    SDL_Rect mClip{};       // of the item being collected
    bool mThrough = false;  // quads go straight onto the target surface
};

}  // namespace platform
