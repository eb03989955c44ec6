#include "platform/draw/SurfaceRaster.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/Log.h"

namespace platform {
namespace {

// Each channel under RB has eight free bits above it, so two can be scaled in one word without
// meeting: 255 * 256 = 0xff00 still fits sixteen bits.
constexpr uint32_t RB = 0x00ff00ff, G = 0x0000ff00, OPAQUE = 0xff000000;

// a + (b - a)·f/256 in all four channels at once, two per multiply.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
    uint32_t rb = ((a & RB) * (256 - f) + (b & RB) * f) >> 8;
    // Alpha and green are shifted down before the multiply, which leaves their results in the high
    // bytes where they belong, so no shift back is needed.
    uint32_t ag = ((a >> 8) & RB) * (256 - f) + ((b >> 8) & RB) * f;
    return (rb & RB) | (ag & ~RB);
}

// `src` (straight alpha) over an opaque pixel.
inline uint32_t Over(uint32_t src, uint32_t dst) {
    uint32_t a = src >> 24;
    if (a == 0) return dst;
    if (a == 255) return src;
    // Stretching alpha makes the two weights add up to exactly 256, the divisor of the shift. With
    // alpha 128, w is 129, and 200 over 100 gives (200 * 129 + 100 * 127) >> 8 = 150.
    uint32_t w = a + (a >> 7);  // 0..256
    uint32_t rb = ((src & RB) * w + (dst & RB) * (256 - w)) >> 8;
    uint32_t g = ((src & G) * w + (dst & G) * (256 - w)) >> 8;
    return OPAQUE | (rb & RB) | (g & G);
}

// Channels scaled by 0..256 (256 keeps them).
inline uint32_t Tint(uint32_t p, const uint32_t m[4]) {
    uint32_t r = (((p >> 16) & 255) * m[0]) >> 8, g = (((p >> 8) & 255) * m[1]) >> 8, b = ((p & 255) * m[2]) >> 8;
    uint32_t a = ((p >> 24) * m[3]) >> 8;
    return a << 24 | r << 16 | g << 8 | b;
}

// Two pixels a channel to a lane, in memory order (B, G, R, A, B, G, R, A). A channel
// times a weight of 0..256 fits a lane, so these give the forms above bit for bit.
constexpr size_t GROUP = 2;
using Lanes = uint16_t __attribute__((vector_size(8 * GROUP)));
using Bytes = uint8_t __attribute__((vector_size(4 * GROUP)));
using Group = uint32_t[GROUP];

inline Lanes Load(const uint32_t* pixels) {
    Bytes bytes;
    std::memcpy(&bytes, pixels, sizeof bytes);
    return __builtin_convertvector(bytes, Lanes);
}

inline void Store(Lanes v, uint32_t* pixels) {
    const Bytes bytes = __builtin_convertvector(v, Bytes);
    std::memcpy(pixels, &bytes, sizeof bytes);
}

// Over above: a clear source leaves the pixel as it was (its weight is 0), any other makes it opaque.
inline Lanes Over(Lanes src, Lanes dst) {
    static_assert(GROUP == 2, "the alpha lanes below are two pixels'");
    const Lanes alphaMax{0, 0, 0, 255, 0, 0, 0, 255};
    const Lanes a = __builtin_shufflevector(src, src, 3, 3, 3, 3, 7, 7, 7, 7);
    const Lanes w = a + (a >> 7);
    const Lanes out = (src * w + dst * (256 - w)) >> 8;
    return out | (reinterpret_cast<Lanes>(a != 0) & alphaMax);
}

// Maps 0..255 to 0..256, so that a full channel becomes 256 and a white, opaque tint changes
// nothing.
inline uint32_t Scale256(Uint8 c) { return c + (c >> 7u); }

inline bool Tinted(const uint32_t m[4]) { return m[0] != 256 || m[1] != 256 || m[2] != 256 || m[3] != 256; }

// Narrows [lo, hi) to the x where 0 <= base + slope·x < 1.
void Limit(double base, double slope, double& lo, double& hi) {
    // With no slope the whole row is inside or outside; an infinite lo makes the caller find the
    // span empty.
    if (slope == 0) {
        if (base < 0 || base >= 1) lo = std::numeric_limits<double>::infinity();
        return;
    }
    // The x where the value crosses 0 and 1, in either order as the slope may be negative: base
    // 1.5 and slope -0.25 give 6 and 2, so the range is 2 to 6.
    double a = -base / slope, b = (1 - base) / slope;
    lo = std::max(lo, std::min(a, b));
    hi = std::min(hi, std::max(a, b));
}

// A texture position (texels, base + dx·x + dy·y) at the centre of pixel 0 of the row whose
// centre is at `cy`, in 16.16 and half a texel back, so that the integer part is the left and
// upper texel of the four a bilinear sample takes. Stepping whole numbers from there keeps each
// pixel's sample the same wherever a span starts.
int64_t Sample(double base, double dx, double dy, double cy) {
    // At double size dx is 0.5, so pixel 0 gets 0.25 - 0.5 = -0.25 texels: integer part -1,
    // fraction 192/256. Callers clamp the -1 to the edge texel.
    return std::llround((base + dx * 0.5 + dy * cy - 0.5) * 65536);
}

// The first pixel whose centre is at or after `edge`, kept within [lo, hi].
int FirstAt(double edge, int lo, int hi) {
    // An edge at 2.5 gives pixel 2, one at 2.6 gives pixel 3. Used for both ends of a span, this
    // lets quads share an edge without drawing a pixel twice. Comparing as doubles keeps infinite
    // edges out of the cast.
    double p = std::ceil(edge - 0.5);
    return p <= lo ? lo : p >= hi ? hi : static_cast<int>(p);
}

}  // namespace

struct SurfaceRaster::Frame {
    // Upright quads take their span from the corners themselves, so that edges on a pixel's
    // centre fall the same way on every row.
    bool upright;
    double left, right, top, bottom;  // the corners' bounds, in pixels
    // The quad's own coordinates, 0..1 from corner 0 to 1 (s) and 0 to 3 (t): s0 + sx·x + sy·y.
    double s0, sx, sy, t0, tx, ty;
    // The texture position in texels, likewise.
    double ua, ux, uy, va, vx, vy;
};

uint32_t* SurfaceRaster::Row(int y) const {
    // The pitch counts bytes and may include padding, so the row is found before the cast to
    // pixels.
    return reinterpret_cast<uint32_t*>(static_cast<Uint8*>(mTarget->pixels) +
                                       static_cast<ptrdiff_t>(y) * mTarget->pitch);
}

void SurfaceRaster::Clear(SDL_Color color) {
    SDL_FillRect(mTarget, nullptr, SDL_MapRGBA(mTarget->format, color.r, color.g, color.b, 255));
}

SurfaceRaster::Span SurfaceRaster::RowSpan(const Frame& f, int y, const SDL_Rect& clip) {
    double lo = f.left, hi = f.right;
    if (!f.upright) {
        const double cy = y + 0.5;
        lo = -std::numeric_limits<double>::infinity(), hi = std::numeric_limits<double>::infinity();
        // A pixel is inside when both s and t lie in 0..1, so each call cuts the row to one strip
        // and the span is what the two share.
        Limit(f.s0 + f.sy * cy, f.sx, lo, hi);
        Limit(f.t0 + f.ty * cy, f.tx, lo, hi);
        if (!(lo < hi)) return {0, 0};
    }
    return {FirstAt(lo, clip.x, clip.x + clip.w), FirstAt(hi, clip.x, clip.x + clip.w)};
}

void SurfaceRaster::FillRow(uint32_t* row, Span span, uint32_t color) const {
    if (color >> 24 == 255) {
        std::fill(row + span.x0, row + span.x1, color);
        return;
    }
    for (int x = span.x0; x < span.x1; ++x) row[x] = Over(color, row[x]);
}

void SurfaceRaster::TextureRow(uint32_t* row, Span span, const Texels& tex, const Frame& f, int y,
                               const uint32_t tint[4]) const {
    const double cy = y + 0.5;
    // The step is rounded once to 1/65536 texel, so after 1000 pixels the position is off by less
    // than 0.01 texel.
    const int64_t du = std::llround(f.ux * 65536), dv = std::llround(f.vx * 65536);
    int64_t u = Sample(f.ua, f.ux, f.uy, cy) + du * span.x0;
    int64_t v = Sample(f.va, f.vx, f.vy, cy) + dv * span.x0;
    const bool tinted = Tinted(tint);
    const int maxX = tex.w - 1, maxY = tex.h - 1;
    for (int x = span.x0; x < span.x1; ++x, u += du, v += dv) {
        const int iu = static_cast<int>(u >> 16), iv = static_cast<int>(v >> 16);
        // Clamping repeats the border texels outside the texture, so positions half a texel beyond
        // its edge never read out of bounds.
        const int x0 = std::clamp(iu, 0, maxX), x1 = std::clamp(iu + 1, 0, maxX);
        const uint32_t* r0 = tex.pixels + static_cast<ptrdiff_t>(std::clamp(iv, 0, maxY)) * tex.pitch;
        const uint32_t* r1 = tex.pixels + static_cast<ptrdiff_t>(std::clamp(iv + 1, 0, maxY)) * tex.pitch;
        const uint32_t p00 = r0[x0], p01 = r0[x1], p10 = r1[x0], p11 = r1[x1];
        if ((p00 | p01 | p10 | p11) >> 24 == 0) continue;  // all clear
        const uint32_t fu = static_cast<uint32_t>(u >> 8) & 255, fv = static_cast<uint32_t>(v >> 8) & 255;
        // Vertical first, then horizontal, the same order as UprightRows, so both paths round
        // alike.
        uint32_t p = Lerp(Lerp(p00, p10, fv), Lerp(p01, p11, fv), fu);
        if (tinted) p = Tint(p, tint);
        row[x] = Over(p, row[x]);
    }
}

void SurfaceRaster::UprightRows(int y0, int y1, Span span, const Texels& tex, const Frame& f, const uint32_t tint[4]) {
    const int maxX = tex.w - 1, maxY = tex.h - 1;
    const int64_t du = std::llround(f.ux * 65536);
    int64_t u = Sample(f.ua, f.ux, 0, 0) + du * span.x0;
    mColumns.resize(static_cast<size_t>(span.x1 - span.x0));
    int first = maxX, last = 0;  // texel columns used
    for (Column& c : mColumns) {
        const int iu = static_cast<int>(u >> 16);
        c = {std::clamp(iu, 0, maxX), std::clamp(iu + 1, 0, maxX), static_cast<uint32_t>(u >> 8) & 255};
        first = std::min(first, c.left), last = std::max(last, c.right);
        u += du;
    }
    for (Column& c : mColumns) c.left -= first, c.right -= first;  // into the blended row
    // Each pixel's weight in its four lanes, a short last group's repeated.
    mWeights.resize(4 * GROUP * ((mColumns.size() + GROUP - 1) / GROUP));
    for (size_t i = 0; i < mWeights.size(); ++i)
        mWeights[i] = static_cast<uint16_t>(mColumns[std::min(i / 4, mColumns.size() - 1)].weight);
    const bool tinted = Tinted(tint);
    const uint32_t tintOrder[4] = {tint[2], tint[1], tint[0], tint[3]};  // B, G, R, A
    Lanes tintLanes;
    for (size_t i = 0; i < 4 * GROUP; ++i) tintLanes[i] = static_cast<uint16_t>(tintOrder[i % 4]);
    mBlend.resize(static_cast<size_t>(last - first) + 1);
    for (int y = y0; y < y1; ++y) {
        const int64_t v = Sample(f.va, 0, f.vy, y + 0.5);
        const int iv = static_cast<int>(v >> 16);
        const uint32_t* top = tex.pixels + static_cast<ptrdiff_t>(std::clamp(iv, 0, maxY)) * tex.pitch + first;
        const uint32_t* bottom = tex.pixels + static_cast<ptrdiff_t>(std::clamp(iv + 1, 0, maxY)) * tex.pitch + first;
        const uint16_t wb = static_cast<uint16_t>((v >> 8) & 255), wa = static_cast<uint16_t>(256 - wb);
        // The texel rows blended channel by channel, as Lerp would (the compiler vectorises it);
        // a row on a texel row is that row itself.
        const uint32_t* blended = top;
        if (wb != 0) {
            const auto* a = reinterpret_cast<const uint8_t*>(top);
            const auto* b = reinterpret_cast<const uint8_t*>(bottom);
            auto* out = reinterpret_cast<uint8_t*>(mBlend.data());
            for (size_t i = 0, n = mBlend.size() * 4; i < n; ++i)
                out[i] = static_cast<uint8_t>(static_cast<uint16_t>(a[i] * wa + b[i] * wb) >> 8);
            blended = mBlend.data();
        }
        uint32_t* pixel = Row(y) + span.x0;
        const size_t n = mColumns.size();
        for (size_t i = 0; i < n; i += GROUP) {
            // A short last group repeats its last pixel, and stores only its own.
            const size_t count = std::min(GROUP, n - i);
            Group left, right;
            uint32_t any = 0;
            for (size_t k = 0; k < GROUP; ++k) {
                const Column& c = mColumns[i + std::min(k, count - 1)];
                left[k] = blended[c.left], right[k] = blended[c.right];
                any |= left[k] | right[k];
            }
            if (any >> 24 == 0) continue;  // all clear
            Lanes w;
            std::memcpy(&w, &mWeights[i * 4], sizeof w);
            Lanes p = (Load(left) * (256 - w) + Load(right) * w) >> 8;
            if (tinted) p = (p * tintLanes) >> 8;
            Group under{};
            uint32_t* at = count == GROUP ? pixel + i : under;
            if (at == under) std::copy_n(pixel + i, count, under);
            Store(Over(p, Load(at)), at);
            if (at == under) std::copy_n(under, count, pixel + i);
        }
    }
}

void SurfaceRaster::Quad(SDL_Texture* texture, const SDL_Vertex (&v)[4], const SDL_Rect& clip) {
    if (!texture) {
        Draw(nullptr, v, clip);
        return;
    }
    Uint32 format = 0;
    void* pixels = nullptr;
    int pitch = 0;
    Texels tex{};
    // Locking comes last, so a texture refused for its format is never left locked. Later failures
    // are skipped without another log line.
    if (SDL_QueryTexture(texture, &format, nullptr, &tex.w, &tex.h) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        if (!mWarned) Log::Write(LogLevel::Error, fmt::format("A texture cannot be drawn: {}", SDL_GetError()));
        mWarned = true;
        return;
    }
    tex.pixels = static_cast<const uint32_t*>(pixels), tex.pitch = pitch / 4;
    Draw(&tex, v, clip);
    SDL_UnlockTexture(texture);
}

void SurfaceRaster::Quad(const Texels& art, const SDL_Vertex (&v)[4], const SDL_Rect& clip) { Draw(&art, v, clip); }

void SurfaceRaster::Draw(const Texels* art, const SDL_Vertex (&v)[4], const SDL_Rect& clip) {
    const SDL_Rect whole{0, 0, mTarget->w, mTarget->h};
    SDL_Rect area;
    // Limiting the clip to the surface here is what keeps the row loops inside its memory.
    if (!SDL_IntersectRect(&clip, &whole, &area)) return;

    Frame f{};
    const double ox = v[0].position.x, oy = v[0].position.y;
    // The edges from corner 0 to corners 1 and 3 define the mapping; corner 2 counts only towards
    // the bounds. A zero determinant means a quad without area, which has no inverse.
    const double e1x = v[1].position.x - ox, e1y = v[1].position.y - oy;
    const double e2x = v[3].position.x - ox, e2y = v[3].position.y - oy;
    const double det = e1x * e2y - e1y * e2x;
    if (std::abs(det) < 1e-9) return;
    // The inverse of the edge matrix. With corner 0 at (10, 30) and edges (20, 0) and (0, -20),
    // det is -400, sx 0.05 and s0 -0.5, so x = 20 gives s = 0.5.
    f.sx = e2y / det, f.sy = -e2x / det, f.s0 = -(ox * f.sx + oy * f.sy);
    f.tx = -e1y / det, f.ty = e1x / det, f.t0 = -(ox * f.tx + oy * f.ty);
    f.upright = e1y == 0 && e2x == 0;
    f.left = f.right = ox, f.top = f.bottom = oy;
    for (const SDL_Vertex& p : v) {
        f.left = std::min<double>(f.left, p.position.x), f.right = std::max<double>(f.right, p.position.x);
        f.top = std::min<double>(f.top, p.position.y), f.bottom = std::max<double>(f.bottom, p.position.y);
    }

    const SDL_Color c = v[0].color;
    const uint32_t tint[4] = {Scale256(c.r), Scale256(c.g), Scale256(c.b), Scale256(c.a)};
    if (art) {
        const Texels& tex = *art;
        // Texture coordinates move with s and t as the corners' do.
        const double u0 = v[0].tex_coord.x, us = v[1].tex_coord.x - u0, ut = v[3].tex_coord.x - u0;
        const double w0 = v[0].tex_coord.y, ws = v[1].tex_coord.y - w0, wt = v[3].tex_coord.y - w0;
        // Putting s and t into the texture coordinates leaves one linear function of x and y. In
        // the example above, a texture 64 texels wide shown whole has ux = 3.2 and ua = -32, so x
        // = 10 falls on texel 0.
        f.ua = tex.w * (u0 + us * f.s0 + ut * f.t0), f.ux = tex.w * (us * f.sx + ut * f.tx),
        f.uy = tex.w * (us * f.sy + ut * f.ty);
        f.va = tex.h * (w0 + ws * f.s0 + wt * f.t0), f.vx = tex.h * (ws * f.sx + wt * f.tx),
        f.vy = tex.h * (ws * f.sy + wt * f.ty);
    }
    const uint32_t color = static_cast<uint32_t>(c.a) << 24 | c.r << 16 | c.g << 8 | c.b;

    const int rowEnd = area.y + area.h;
    const int y0 = FirstAt(f.top, area.y, rowEnd), y1 = FirstAt(f.bottom, area.y, rowEnd);
    // A mirrored texture still qualifies; one turned by a quarter has u changing with y and takes
    // the general path.
    if (art && f.upright && f.uy == 0 && f.vx == 0) {
        // An upright quad has the same span on each row, so the one for y0 serves them all.
        Span span = RowSpan(f, y0, area);
        if (span.x0 < span.x1) UprightRows(y0, y1, span, *art, f, tint);
        return;
    }
    for (int y = y0; y < y1; ++y) {
        Span span = RowSpan(f, y, area);
        // Near the corners of a rotated quad a row may hold no pixel centre.
        if (span.x0 >= span.x1) continue;
        uint32_t* row = Row(y);
        if (art)
            TextureRow(row, span, *art, f, y, tint);
        else
            FillRow(row, span, color);
    }
}

}  // namespace platform
