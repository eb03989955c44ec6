#include "platform/draw/TextureCache.h"

namespace platform {

SDL_Texture* TextureCache::Find(const std::string& key, SDL_FRect* opaque) {
    auto it = mIndex.find(key);
    if (it == mIndex.end()) return nullptr;
    mOrder.splice(mOrder.begin(), mOrder, it->second);
    if (opaque) *opaque = it->second->opaque;
    return it->second->texture;
}

void TextureCache::Insert(const std::string& key, SDL_Texture* texture, const SDL_FRect& opaque) {
    if (auto it = mIndex.find(key); it != mIndex.end()) {
        SDL_DestroyTexture(it->second->texture);
        mOrder.erase(it->second);
        mIndex.erase(it);
    }
    ++mInsertions;
    mOrder.push_front({key, texture, opaque});
    mIndex[key] = mOrder.begin();
    while (mIndex.size() > mCapacity) {
        SDL_DestroyTexture(mOrder.back().texture);
        mIndex.erase(mOrder.back().key);
        mOrder.pop_back();
    }
}

void TextureCache::Clear() {
    for (auto& entry : mOrder) SDL_DestroyTexture(entry.texture);
    mOrder.clear();
    mIndex.clear();
}

}  // namespace platform
