#pragma once
#include <SDL.h>

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

namespace platform {

// Textures of one renderer by key; once over capacity the least recently used goes, so art
// redrawn at many sizes and labels whose text keeps changing do not pile up. Each texture may
// carry the part of it that is fully opaque (see OpaqueArea).
class TextureCache {
public:
    explicit TextureCache(size_t capacity) : mCapacity(capacity) {}
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // nullptr when absent; a hit counts as a use and fills `opaque` when given.
    SDL_Texture* Find(const std::string& key, SDL_FRect* opaque = nullptr);
    // Takes ownership.
    void Insert(const std::string& key, SDL_Texture* texture, const SDL_FRect& opaque = {0, 0, 0, 0});
    size_t Size() const { return mIndex.size(); }
    // Textures inserted so far.
    uint64_t Insertions() const { return mInsertions; }
    void Clear();

private:
    struct Entry {
        std::string key;
        SDL_Texture* texture;
        SDL_FRect opaque;
    };
    size_t mCapacity;
    uint64_t mInsertions = 0;
    std::list<Entry> mOrder;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> mIndex;
};

}  // namespace platform
