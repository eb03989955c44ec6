/*
 * Keeps textures by key and destroys the least recently used ones beyond the capacity. The list
 * holds the order of use, newest first, and the index points into it, so both must change
 * together.
 */
#include "platform/sdl/TextureCache.h"

namespace platform {

SDL_Texture* TextureCache::Find(const std::string& key) {
    auto it = mIndex.find(key);
    if (it == mIndex.end()) return nullptr;
    // Splicing moves the node without invalidating the iterator stored in the index.
    mOrder.splice(mOrder.begin(), mOrder, it->second);
    return it->second->second;
}

void TextureCache::Insert(const std::string& key, SDL_Texture* texture) {
    if (auto it = mIndex.find(key); it != mIndex.end()) {
        SDL_DestroyTexture(it->second->second);
        mOrder.erase(it->second);
        mIndex.erase(it);
    }
    mOrder.emplace_front(key, texture);
    mIndex[key] = mOrder.begin();
    while (mIndex.size() > mCapacity) {
        SDL_DestroyTexture(mOrder.back().second);
        // The key is read from the list node, so the index entry goes before the node does.
        mIndex.erase(mOrder.back().first);
        mOrder.pop_back();
    }
}

void TextureCache::Clear() {
    for (auto& [key, texture] : mOrder) SDL_DestroyTexture(texture);
    mOrder.clear();
    mIndex.clear();
}

}  // namespace platform
