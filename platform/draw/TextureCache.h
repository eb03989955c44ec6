#pragma once
#include <SDL.h>

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

namespace platform {

// Textures of one renderer by key, kept within a budget of texture memory so that art redrawn
// at many sizes and labels whose text keeps changing do not pile up. Between frames the least
// recently used go until the rest fits, though never one the last frame drew (a frame larger
// than the budget would otherwise be made again every frame); a texture not drawn for a number
// of frames goes whatever the budget (the art of a screen closed long ago). Nothing goes while
// a frame is collected: its quads still point at what it fetched. Each texture may carry the
// part of it that is fully opaque (see OpaqueArea).
class TextureCache {
public:
    TextureCache(size_t budgetBytes, uint64_t idleFrames) : mBudget(budgetBytes), mIdleFrames(idleFrames) {}
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // nullptr when absent; a hit counts as a use in this frame and fills `opaque` when given.
    SDL_Texture* Find(const std::string& key, SDL_FRect* opaque = nullptr);
    // Takes ownership; a texture already under `key` is freed.
    void Insert(const std::string& key, SDL_Texture* texture, const SDL_FRect& opaque = {0, 0, 0, 0});
    // Starts the next frame, first freeing what the budget and the idle limit let go.
    void NextFrame();
    // Frees all that the last frame did not draw (before a rare, large allocation).
    void Trim();
    // Frees from the least recently used until the rest fits, this frame's too: for a frame
    // drawn as it is collected, whose quads so far are drawn already.
    void Fit();
    size_t Size() const { return mIndex.size(); }
    // Texture memory held, in bytes.
    size_t Bytes() const { return mBytes; }
    // Textures inserted so far.
    uint64_t Insertions() const { return mInsertions; }
    void Clear();

private:
    struct Entry {
        std::string key;
        SDL_Texture* texture;
        SDL_FRect opaque;
        size_t bytes;
        uint64_t frame;  // last used in
    };
    // Frees from the least recently used while `drop` says so of it.
    template <typename Drop>
    void DropWhile(Drop drop);

    size_t mBudget;
    uint64_t mIdleFrames;
    size_t mBytes = 0;
    uint64_t mFrame = 0;
    uint64_t mInsertions = 0;
    std::list<Entry> mOrder;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> mIndex;
};

}  // namespace platform
