#pragma once
#include <SDL.h>

#include <vector>

namespace platform {

class SurfaceRaster;

// One frame's quads in output pixels, each with its clip rectangle, drawn in the order added.
// Quads that cannot show are left out: those outside their clip, and those hidden under opaque
// art drawn after them (a screen's backdrop over the screens beneath it). On a software
// rasteriser fill is most of a frame's cost, and the picture is the same without them.
class QuadList {
public:
    void Clear() {
        mQuads.clear();
        mCovers.clear();
        mPieces.clear();
    }
    // `opaque` is the part of the texture (texture coordinates) that is fully opaque; empty if none.
    // An untextured quad with an opaque colour passes {0, 0, 1, 1}.
    void Add(SDL_Texture* texture, const SDL_Vertex (&v)[4], const SDL_Rect& clip, const SDL_FRect& opaque);
    // Narrows every clip to what the quads drawn after it leave uncovered; a quad may be left
    // as two bands (a backdrop above and below a slightly shorter one), or nothing.
    void Occlude();
    // Whether the opaque quads hide all of `rect`, so that anything under them need not be drawn.
    bool Hides(const SDL_Rect& rect);
    // Whether both draw the same (what Occlude left of them: textures, corners, colours, clips).
    bool SamePicture(const QuadList& other) const;
    // Whether both were added the same quads (textures, corners, colours, clips, opaque parts):
    // then they draw the same, with no need to occlude first.
    bool SameQuads(const QuadList& other) const;
    // Draws what Occlude left, giving the times it set the renderer's clip.
    size_t Draw(SDL_Renderer* renderer) const;
    void Draw(SurfaceRaster& raster) const;
    // The draw calls Occlude left, and the pixels they clip to.
    size_t Draws() const { return mPieces.size(); }
    long long Pixels() const;

private:
    struct Quad {
        SDL_Texture* texture;
        SDL_Vertex v[4];
        SDL_Rect given;  // the clip it was added with
        SDL_Rect clip;   // that clip narrowed to the quad's bounds
        SDL_Rect cover;  // pixels this quad surely paints opaque; empty if none
    };
    struct Piece {
        size_t quad;
        SDL_Rect clip;
    };
    static SDL_Rect Cover(const SDL_Vertex (&v)[4], const SDL_FRect& opaque);
    // The clip a renderer needs for a piece on an output of w × h: the piece's own where art
    // over it cut it, else the clip its quad was given, none (empty) when that is the output.
    SDL_Rect Scissor(const Piece& p, int w, int h) const;
    void CutAll(const SDL_Rect& cover);  // mLeft less `cover`

    std::vector<Quad> mQuads;
    std::vector<size_t> mCovers;        // quads with a cover, in order
    std::vector<Piece> mPieces;         // what to draw, in order
    std::vector<SDL_Rect> mLeft, mCut;  // scratch kept to save allocations
};

}  // namespace platform
