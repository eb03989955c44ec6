#include "platform/draw/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/draw/SurfaceRaster.h"
#include "platform/draw/TextureUpload.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace platform {
namespace {

// Clamped before the conversion, as a value beyond 255 would wrap in a Uint8: 1.2 gives 255, and
// 0.5 gives 127.5, rounded to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// The opaque part given for quads without a texture: the full rectangle. The tint's own alpha
// travels separately, in the vertices.
constexpr SDL_FRect SOLID{0, 0, 1, 1};

// A scale rounded up to eight steps an octave, 1 among them: text under a scale tween is set
// a few times, not in every frame, and drawn at most 9% smaller than it was set.
float ScaleStep(float scale) {
    if (!(scale > 0)) return scale;
    return std::exp2(std::ceil(std::log2(scale) * 8.f - 1e-4f) / 8.f);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target)
    : mRenderer(renderer), mSprites(renderer), mTexts(renderer) {
    SetTarget(target);
    // SDL takes the blend mode of untextured drawing from the renderer, while each texture carries
    // its own.
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
}

// The same surface passed again keeps both the rasteriser and the record of the last frame, so
// unchanged frames can still be skipped.
void SdlRenderer::SetTarget(SDL_Surface* target) {
    if (!target) {
        mRaster.reset();
    } else if (!mRaster || !mRaster->Targets(target)) {
        mRaster = std::make_unique<SurfaceRaster>(target);
        mShownWidth = 0;  // a new surface holds no picture yet
    }
}

SdlRenderer::~SdlRenderer() {
    if (mWhite) SDL_DestroyTexture(mWhite);
}

SDL_Texture* SdlRenderer::White() {
    if (!mWhite) {
        SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!pixel) return nullptr;
        SDL_FillRect(pixel, nullptr, 0xffffffff);
        mWhite = TextureUpload::Make(mRenderer, pixel);
        SDL_FreeSurface(pixel);
    }
    return mWhite;
}

void SdlRenderer::BeginFrame(const std::string& dataPath, int& w, int& h) {
    SDL_GetRendererOutputSize(mRenderer, &w, &h);
    mView.Fit(static_cast<float>(w), static_cast<float>(h));
    // An unchanged root returns at once; a new one drops the sprite textures and what is known of
    // missing and flat names.
    mSprites.SetRoot(dataPath);
    mSprites.SetStore(Engine::Get().PersistentDataPath());
    mTexts.SetRoot(dataPath);
    mSprites.NextFrame();
    mTexts.NextFrame();
}

void SdlRenderer::DrawThrough(Node* scene, const std::string& dataPath) {
    if (!mRaster) {
        Draw(scene, dataPath);
        return;
    }
    int w = 0, h = 0;
    BeginFrame(dataPath, w, h);
    // Where opaque art hides the whole output the clear colour never shows, and art hidden
    // under opaque art is drawn over: the pixels are those of a collected frame.
    mRaster->Clear(BACKGROUND);
    mThrough = true;
    Collect(scene);
    mThrough = false;
    mShown.Clear();  // the surface no longer shows the last collected frame
    mShownWidth = 0;
}

bool SdlRenderer::Draw(Node* scene, const std::string& dataPath, bool skipUnchanged) {
    int w = 0, h = 0;
    BeginFrame(dataPath, w, h);

    mQuads.Clear();
    const uint64_t created = TexturesMade();
    Collect(scene);
    // A texture made during this frame may reuse an evicted one's address: such a frame is drawn.
    const bool comparable = skipUnchanged && created == TexturesMade() && w == mShownWidth && h == mShownHeight;
    // The same quads as the frame shown: the same picture, found without occluding (most of an
    // unchanged frame's cost).
    if (comparable && mQuads.SameQuads(mShown)) return false;
    mQuads.Occlude();
    // What moves under opaque art changes nothing.
    if (comparable && mQuads.SamePicture(mShown)) return false;
    std::swap(mQuads, mShown);
    mShownWidth = w, mShownHeight = h;

    // The whole output shows the scene: the backdrops' wide art beside the design, the screen
    // masks above and below it. The usual case is a screen's backdrop over it all.
    const SDL_Rect whole{0, 0, w, h};
    const bool hidden = mShown.Hides(whole);
    const SDL_Color under = hidden ? BARS : BACKGROUND;
    if (mRaster) {
        mRaster->Clear(under);
        mShown.Draw(*mRaster);
        return true;
    }
    // A clear, not a fill: a fill would have a GL driver build a shader of its own for it.
    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_SetRenderDrawColor(mRenderer, under.r, under.g, under.b, under.a);
    SDL_RenderClear(mRenderer);
    mShown.Draw(mRenderer);
    SDL_RenderSetClipRect(mRenderer, nullptr);
    return true;
}

void SdlRenderer::Collect(Node* scene) {
    if (!scene) return;
    mList.Build(scene);
    for (const DrawItem& item : mList.Items()) {
        // Skipped before any art or text is fetched, so an invisible item costs no raster.
        if (item.color.a <= 0) continue;
        mClip = Clip(item);
        if (item.kind == DrawItem::Kind::Sprite && item.sprite) DrawSprite(item);
        if (item.kind == DrawItem::Kind::Label && item.label) DrawLabel(item);
        // While collecting, nothing is let go here: mQuads holds bare texture pointers that must
        // stay valid until the list is painted.
        if (mThrough) {  // its quads are drawn: what is over budget may go
            mSprites.Fit();
            mTexts.Fit();
        }
    }
}

SDL_Rect SdlRenderer::Clip(const DrawItem& item) const {
    // Nothing shows off the output; a scroll view's clip narrows that further.
    float l = 0, t = 0, r = mView.Output().x, b = mView.Output().y;
    if (item.clip) {
        Vec2 tl = mView.ToPixels({item.clipL, item.clipT}), br = mView.ToPixels({item.clipR, item.clipB});
        l = std::max(l, tl.x), t = std::max(t, tl.y), r = std::min(r, br.x), b = std::min(b, br.y);
    }
    // The edges are rounded and the size taken from them, so that clips sharing an edge meet
    // without a gap. Edges 10.4 and 20.6 become 10 and 21, a width of 11, where rounding the width
    // 10.2 would give 10.
    SDL_Rect rect{static_cast<int>(std::lround(l)), static_cast<int>(std::lround(t)), 0, 0};
    // A clip wholly off the output has its right edge left of its left one; it becomes empty, not
    // negative.
    rect.w = std::max(0, static_cast<int>(std::lround(r)) - rect.x);
    rect.h = std::max(0, static_cast<int>(std::lround(b)) - rect.y);
    return rect;
}

void SdlRenderer::DrawSprite(const DrawItem& item) {
    const Sprite& sprite = *item.sprite;
    float fill = std::clamp(sprite.fillAmount, 0.f, 1.f);
    if (fill <= 0) return;
    // The rectangle and its texture columns are cut by the same share, so the art is cropped and
    // not squeezed. A fill of 0.25 on 0..200 ends at 50 and shows columns 0 to 0.25, or 1 to 0.75
    // when flipped.
    float r = item.l + (item.r - item.l) * fill;
    float u0 = sprite.flipX ? 1.f : 0.f;
    float u1 = sprite.flipX ? 1.f - fill : fill;
    if (sprite.spriteName.empty()) {  // a plain tinted rectangle
        Quad(nullptr, item.world, item.l, item.b, r, item.t, u0, u1, item.color, SOLID);
        return;
    }
    const float scale = mView.Scale();
    // Measured on the full width, not the filled part, so a moving fill amount keeps asking the
    // cache for the same size.
    const float w = (item.r - item.l) * item.world.ScaleX() * scale,
                h = (item.t - item.b) * item.world.ScaleY() * scale;
    // On false the cache is tried instead. A raster that could not be made has marked the name
    // missing, so Get then returns null and the missing colour is drawn.
    if (mThrough && SpriteCache::Large(w, h) && DrawRaster(sprite.spriteName, w, h, item, r, u0, u1)) return;
    SDL_FRect opaque{};
    SDL_Texture* texture = mSprites.Get(sprite.spriteName, w, h, &opaque);
    if (!texture) {
        Color missing{MISSING.r / 255.f, MISSING.g / 255.f, MISSING.b / 255.f, item.color.a};
        Quad(nullptr, item.world, item.l, item.b, r, item.t, u0, u1, missing, SOLID);
        return;
    }
    Quad(texture, item.world, item.l, item.b, r, item.t, u0, u1, item.color, opaque);
}

bool SdlRenderer::DrawRaster(const std::string& name, float w, float h, const DrawItem& item, float r, float u0,
                             float u1) {
    SDL_Surface* art = mSprites.Raster(name, w, h);
    if (!art) return false;  // drawn as missing
    const bool drawn = TextureUpload::InArgbOrder(art);
    if (drawn) {
        SDL_Vertex v[4];
        Corners(item.world, item.l, item.b, r, item.t, u0, u1, item.color, v);
        // The pitch is in bytes and a texel is four of them; the row step can exceed the width
        // where rows are padded.
        const SurfaceRaster::Texels texels{static_cast<const uint32_t*>(art->pixels), art->pitch / 4, art->w, art->h};
        mRaster->Quad(texels, v, mClip);
    }
    // Raster hands its surface over, so it is freed on both outcomes, after the quad has read its
    // pixels.
    SDL_FreeSurface(art);
    return drawn;
}

void SdlRenderer::DrawLabel(const DrawItem& item) {
    const Label& label = *item.label;
    float pixelScale = mView.Scale() * ScaleStep(item.world.ScaleY());
    int pixelSize = static_cast<int>(std::lround(label.fontSize * pixelScale));
    int wrap = std::max(0, static_cast<int>(std::lround((item.r - item.l) * pixelScale)));
    SDL_Texture* fill = mTexts.Get(label.text, pixelSize, label.bold, label.align, wrap);
    if (!fill || pixelScale <= 0) return;

    int tw = 0, th = 0;
    TextureUpload::Size(fill, tw, th);
    float w = tw / pixelScale, h = th / pixelScale;
    float cy = (item.b + item.t) * 0.5f;
    float x0 = label.align == Label::Align::Left    ? item.l
               : label.align == Label::Align::Right ? item.r - w
                                                    : (item.l + item.r - w) * 0.5f;
    float b = cy - h * 0.5f, t = cy + h * 0.5f;

    if (label.outline.a > 0) {
        int outlinePixels = std::max(1, static_cast<int>(std::lround(pixelSize / 16.f)));
        if (SDL_Texture* outline = mTexts.Get(label.text, pixelSize, label.bold, label.align, wrap, outlinePixels)) {
            // The outline pass is a little larger than the fill; both share a centre.
            int ow = 0, oh = 0;
            TextureUpload::Size(outline, ow, oh);
            float cx = x0 + w * 0.5f, hw = ow * 0.5f / pixelScale, hh = oh * 0.5f / pixelScale;
            Color c = label.outline;
            c.a *= item.color.a;
            Quad(outline, item.world, cx - hw, cy - hh, cx + hw, cy + hh, 0, 1, c);
        }
    }
    Quad(fill, item.world, x0, b, x0 + w, t, 0, 1, item.color);
}

void SdlRenderer::Corners(const Affine& world, float l, float b, float r, float t, float u0, float u1,
                          const Color& color, SDL_Vertex (&v)[4]) const {
    SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    // Counter-clockwise from the bottom left in the scene, where y grows upwards. Texture rows
    // count from the top, hence the 1 at the bottom corners.
    const Vec2 corners[4] = {{l, b}, {r, b}, {r, t}, {l, t}};
    const SDL_FPoint uv[4] = {{u0, 1}, {u1, 1}, {u1, 0}, {u0, 0}};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = mView.ToPixels(world.Apply(corners[i]));
        v[i] = SDL_Vertex{{p.x, p.y}, c, uv[i]};
    }
}

void SdlRenderer::Quad(SDL_Texture* texture, const Affine& world, float l, float b, float r, float t, float u0,
                       float u1, const Color& color, const SDL_FRect& opaque) {
    SDL_Vertex v[4];
    Corners(world, l, b, r, t, u0, u1, color, v);
    if (mThrough) {
        mRaster->Quad(texture, v, mClip);
        return;
    }
    SDL_FRect art = opaque;
    if (!mRaster) {
        // Our rasteriser fills a plain rectangle itself; a renderer draws it as a tinted white
        // pixel. Its textures may be padded: the art keeps to its own part.
        if (!texture) texture = White();
        const SDL_FPoint extent = texture ? TextureUpload::Extent(texture) : SDL_FPoint{1, 1};
        for (SDL_Vertex& corner : v) corner.tex_coord.x *= extent.x, corner.tex_coord.y *= extent.y;
        art = {opaque.x * extent.x, opaque.y * extent.y, opaque.w * extent.x, opaque.h * extent.y};
    }
    mQuads.Add(texture, v, mClip, art);
}

}  // namespace platform
