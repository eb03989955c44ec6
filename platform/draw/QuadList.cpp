#include "platform/draw/QuadList.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/SurfaceRaster.h"

namespace platform {
namespace {
bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a;
}

// Cover takes rounding margins off its sizes, which can bring them below zero, so negative sizes
// count as empty too.
bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// Appends what is left of `r` once `o` covers it: nothing, `r` itself, or (when `o` spans it
// one way) one or two bands. Partial overlaps that would leave an L shape keep `r` whole.
void Cut(const SDL_Rect& r, const SDL_Rect& o, std::vector<SDL_Rect>& out) {
    SDL_Rect overlap;
    if (!SDL_IntersectRect(&r, &o, &overlap)) {
        out.push_back(r);
        return;
    }
    // For r {0, 0, 100, 100} and o {0, 20, 100, 50} the bands are {0, 0, 100, 20} and {0, 70, 100,
    // 30}. When o covers r entirely, neither band is added.
    if (overlap.w == r.w) {  // spans it across: bands above and below
        if (overlap.y > r.y) out.push_back({r.x, r.y, r.w, overlap.y - r.y});
        if (overlap.y + overlap.h < r.y + r.h)
            out.push_back({r.x, overlap.y + overlap.h, r.w, r.y + r.h - overlap.y - overlap.h});
    } else if (overlap.h == r.h) {  // spans it top to bottom: bands left and right
        if (overlap.x > r.x) out.push_back({r.x, r.y, overlap.x - r.x, r.h});
        if (overlap.x + overlap.w < r.x + r.w)
            out.push_back({overlap.x + overlap.w, r.y, r.x + r.w - overlap.x - overlap.w, r.h});
    } else {
        out.push_back(r);
    }
}

}  // namespace

void QuadList::Add(SDL_Texture* texture, const SDL_Vertex (&v)[4], const SDL_Rect& clip, const SDL_FRect& opaque) {
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (const SDL_Vertex& p : v) {
        x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
    }
    // Pixels beyond the quad's bounds (with a pixel to spare for rounding) are never touched,
    // so the clip may shrink to them.
    SDL_Rect bounds{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1, 0, 0};
    bounds.w = static_cast<int>(std::ceil(x1)) + 1 - bounds.x;
    bounds.h = static_cast<int>(std::ceil(y1)) + 1 - bounds.y;
    Quad q{texture, {v[0], v[1], v[2], v[3]}, clip, {}, {}};
    if (!SDL_IntersectRect(&clip, &bounds, &q.clip)) return;
    SDL_Rect cover = Cover(v, opaque);
    if (!SDL_IntersectRect(&cover, &q.clip, &q.cover)) q.cover = {0, 0, 0, 0};
    if (!Empty(q.cover)) mCovers.push_back(mQuads.size());
    mQuads.push_back(q);
}

SDL_Rect QuadList::Cover(const SDL_Vertex (&v)[4], const SDL_FRect& opaque) {
    const SDL_Rect none{0, 0, 0, 0};
    if (opaque.w <= 0 || opaque.h <= 0) return none;
    for (const SDL_Vertex& p : v)
        if (p.color.a != 255) return none;
    // Only upright quads: corners 0-1 along x, 0-3 along y (left-bottom, right-bottom, right-top, left-top).
    if (v[0].position.y != v[1].position.y || v[3].position.y != v[2].position.y ||
        v[0].position.x != v[3].position.x || v[1].position.x != v[2].position.x)
        return none;
    float du = v[1].tex_coord.x - v[0].tex_coord.x, dv = v[0].tex_coord.y - v[3].tex_coord.y;
    // Both differences are divisors below. An untextured quad therefore also needs texture
    // coordinates that span it before it can cover anything.
    if (du == 0 || dv == 0) return none;
    // The opaque texture range inside what the quad shows, mapped to pixels.
    float uLo = std::max(opaque.x, std::min(v[0].tex_coord.x, v[1].tex_coord.x));
    float uHi = std::min(opaque.x + opaque.w, std::max(v[0].tex_coord.x, v[1].tex_coord.x));
    float vLo = std::max(opaque.y, std::min(v[0].tex_coord.y, v[3].tex_coord.y));
    float vHi = std::min(opaque.y + opaque.h, std::max(v[0].tex_coord.y, v[3].tex_coord.y));
    if (uLo >= uHi || vLo >= vHi) return none;
    auto x = [&](float u) {
        return v[0].position.x + (u - v[0].tex_coord.x) / du * (v[1].position.x - v[0].position.x);
    };
    auto y = [&](float t) {
        return v[3].position.y + (t - v[3].tex_coord.y) / dv * (v[0].position.y - v[3].position.y);
    };
    // Mirrored art has a negative du or dv, which swaps the ends, so they are sorted again after
    // the mapping.
    float xa = std::min(x(uLo), x(uHi)), xb = std::max(x(uLo), x(uHi));
    float ya = std::min(y(vLo), y(vHi)), yb = std::max(y(vLo), y(vHi));
    // Pixels whose centres are inside, less one for rounding.
    SDL_Rect r{static_cast<int>(std::ceil(xa - 0.5f)) + 1, static_cast<int>(std::ceil(ya - 0.5f)) + 1, 0, 0};
    // With xa 10 and xb 20 the centres of pixels 10 to 19 are inside; less one at each end, r.x is
    // 11 and r.w is 8, pixels 11 to 18.
    r.w = static_cast<int>(std::floor(xb - 0.5f)) - 1 - r.x + 1;
    r.h = static_cast<int>(std::floor(yb - 0.5f)) - 1 - r.y + 1;
    return Empty(r) ? none : r;
}

void QuadList::Occlude() {
    mPieces.clear();
    for (size_t i = 0; i < mQuads.size(); ++i) {
        mLeft.assign(1, mQuads[i].clip);
        // Starts at the first cover added after quad i, since a quad can hide neither itself nor
        // what is drawn over it. A cover counts even if its own quad is hidden, because whatever
        // hides it is opaque there as well.
        for (auto c = std::upper_bound(mCovers.begin(), mCovers.end(), i); c != mCovers.end() && !mLeft.empty(); ++c)
            CutAll(mQuads[*c].cover);
        // The rectangles left of one quad never overlap, so a translucent quad still blends once
        // per pixel.
        for (const SDL_Rect& r : mLeft) mPieces.push_back({i, r});
    }
}

void QuadList::CutAll(const SDL_Rect& cover) {
    mCut.clear();
    // Cut appends to a second list because mLeft is being read; the swap keeps the memory of both
    // for the next call.
    for (const SDL_Rect& r : mLeft) Cut(r, cover, mCut);
    mLeft.swap(mCut);
}

bool QuadList::Hides(const SDL_Rect& rect) {
    mLeft.assign(1, rect);
    for (size_t c : mCovers) {
        if (mLeft.empty()) break;
        CutAll(mQuads[c].cover);
    }
    // False can also mean that the covers hide the rectangle only in a way Cut does not split, or
    // that it was empty to begin with.
    return mLeft.empty();
}

bool QuadList::SamePicture(const QuadList& other) const {
    return std::equal(mPieces.begin(), mPieces.end(), other.mPieces.begin(), other.mPieces.end(),
                      [&](const Piece& a, const Piece& b) {
                          const Quad& qa = mQuads[a.quad];
                          const Quad& qb = other.mQuads[b.quad];
                          // Textures are compared by pointer, so new pixels in the same texture go
                          // unnoticed here.
                          return qa.texture == qb.texture &&
                                 std::equal(std::begin(qa.v), std::end(qa.v), std::begin(qb.v), SameVertex) &&
                                 SDL_RectEquals(&a.clip, &b.clip);
                      });
}

bool QuadList::SameQuads(const QuadList& other) const {
    return std::equal(
        mQuads.begin(), mQuads.end(), other.mQuads.begin(), other.mQuads.end(), [](const Quad& a, const Quad& b) {
            return a.texture == b.texture && SDL_RectEquals(&a.given, &b.given) && SDL_RectEquals(&a.cover, &b.cover) &&
                   std::equal(std::begin(a.v), std::end(a.v), std::begin(b.v), SameVertex);
        });
}

long long QuadList::Pixels() const {
    long long n = 0;
    for (const Piece& p : mPieces) n += static_cast<long long>(p.clip.w) * p.clip.h;
    return n;
}

SDL_Rect QuadList::Scissor(const Piece& p, int w, int h) const {
    const Quad& q = mQuads[p.quad];
    if (!SDL_RectEquals(&p.clip, &q.clip)) return p.clip;  // a band left by art drawn over it
    // The quad touches nothing beyond its bounds: clipped to the clip it was given, it paints
    // what its narrowed clip lets it; the output clips by itself.
    const SDL_Rect output{0, 0, w, h};
    return SDL_RectEquals(&q.given, &output) ? SDL_Rect{0, 0, 0, 0} : q.given;
}

size_t QuadList::Draw(SDL_Renderer* renderer) const {
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    // A GL driver keeps a copy of its state for every change within a frame, so quads share
    // their clip wherever the picture allows: a clip per quad costs tens of kilobytes each.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Rect current{0, 0, -1, -1};
    size_t clips = 0;
    for (const Piece& p : mPieces) {
        const SDL_Rect scissor = Scissor(p, w, h);
        if (!SDL_RectEquals(&scissor, &current)) {
            current = scissor;
            SDL_RenderSetClipRect(renderer, Empty(current) ? nullptr : &current);
            ++clips;
        }
        SDL_RenderGeometry(renderer, mQuads[p.quad].texture, mQuads[p.quad].v, 4, indices, 6);
    }
    return clips;
}

void QuadList::Draw(SurfaceRaster& raster) const {
    for (const Piece& p : mPieces) raster.Quad(mQuads[p.quad].texture, mQuads[p.quad].v, p.clip);
}

}  // namespace platform
