#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

namespace platform {

// Costly sprite rasters kept on disk in the player's folder, so that a start does not parse
// and rasterise its backdrop again. A kept raster is used only when it was made from the same
// art file (its size and modification time) by the same rasteriser build and its checksum
// holds; any other is reported once, removed and made anew. The folder is kept within a bound,
// the least recently used going first: a file's modification time is its last use (set when it
// is written and again whenever it is read back).
class RasterStore {
public:
    static constexpr uint64_t BOUND_BYTES = 64ull << 20;

    // What a raster was made from.
    struct Source {
        uint64_t bytes = 0;
        int64_t modified = 0;  // nanoseconds since the epoch
    };

    explicit RasterStore(uint64_t boundBytes = BOUND_BYTES) : mBound(boundBytes) {}

    // Keeps rasters under <persistentPath>/cache/sprites/ (made when first needed); "" keeps none.
    void SetFolder(const std::string& persistentPath);

    // Whether art from `svgPath` asked at width × height is worth keeping, with the file's
    // identity in `source`. Never when no folder is set or the file cannot be read.
    bool Wants(const std::string& svgPath, int width, int height, Source& source) const;
    // The raster kept for the sprite at the size asked, made from `source`; nullptr when none
    // is, or the one there cannot be used. The caller frees it.
    SDL_Surface* Find(const std::string& name, int width, int height, const Source& source);
    // Keeps a fresh raster (32-bit, rows packed) of the sprite at the size asked. A folder that
    // takes no writes turns keeping off for this store, reported once.
    void Keep(const std::string& name, int width, int height, const Source& source, const SDL_Surface* raster);

    // The file a raster is kept in: a plain name in the folder, whatever the sprite's name
    // holds; "" with no folder or a name too long to make one.
    std::string FileOf(const std::string& name, int width, int height) const;

private:
    bool MakeFolder();
    void Disable(const std::string& folder, const std::string& reason);
    // Removes a file that cannot be used, reported once per run.
    void Reject(const std::string& path, bool damaged, const std::string& reason);
    // Drops the least recently used files until the folder fits the bound, `kept` aside.
    void Evict(const std::string& kept) const;

    uint64_t mBound;
    std::string mPersistent;
    std::string mParent;  // <persistent>/cache
    std::string mFolder;  // <persistent>/cache/sprites
    bool mMade = false;
    bool mWritable = false;
};

}  // namespace platform
