/*
 * Keeps textures in a list ordered by use, with a hash index of iterators into it. Find moves a
 * hit to the front and stamps it with the current frame, so evictions need only look at the back.
 * List, index and byte total must change together.
 */
#include "platform/draw/TextureCache.h"

namespace platform {
namespace {
size_t BytesOf(SDL_Texture* texture) {
    Uint32 format = 0;
    int w = 0, h = 0;
    // A texture that cannot be queried counts as zero bytes.
    if (SDL_QueryTexture(texture, &format, nullptr, &w, &h) != 0) return 0;
    return static_cast<size_t>(w) * static_cast<size_t>(h) * SDL_BYTESPERPIXEL(format);
}
}  // namespace

SDL_Texture* TextureCache::Find(const std::string& key, SDL_FRect* opaque) {
    auto it = mIndex.find(key);
    if (it == mIndex.end()) return nullptr;
    // Splicing moves the node without invalidating the iterator held in the index.
    mOrder.splice(mOrder.begin(), mOrder, it->second);
    it->second->frame = mFrame;
    if (opaque) *opaque = it->second->opaque;
    return it->second->texture;
}

void TextureCache::Insert(const std::string& key, SDL_Texture* texture, const SDL_FRect& opaque) {
    if (auto it = mIndex.find(key); it != mIndex.end()) {
        mBytes -= it->second->bytes;
        SDL_DestroyTexture(it->second->texture);
        mOrder.erase(it->second);
        mIndex.erase(it);
    }
    ++mInsertions;
    const size_t bytes = BytesOf(texture);
    mBytes += bytes;
    mOrder.push_front({key, texture, opaque, bytes, mFrame});
    mIndex[key] = mOrder.begin();
}

template <typename Drop>
void TextureCache::DropWhile(Drop drop) {
    // The list runs from the most recent use to the oldest, so the frames of use only fall.
    while (!mOrder.empty() && drop(mOrder.back())) {
        mBytes -= mOrder.back().bytes;
        SDL_DestroyTexture(mOrder.back().texture);
        // The key lives in the entry, so the index goes first.
        mIndex.erase(mOrder.back().key);
        mOrder.pop_back();
    }
}

void TextureCache::NextFrame() {
    DropWhile([this](const Entry& oldest) {
        // With a limit of 600, a texture last used in frame 10 goes as frame 610 ends.
        return mFrame - oldest.frame >= mIdleFrames || (mBytes > mBudget && oldest.frame != mFrame);
    });
    ++mFrame;
}

void TextureCache::Trim() {
    // Call it before NextFrame: straight after, no entry bears the new frame number and all would
    // go.
    DropWhile([this](const Entry& oldest) { return oldest.frame != mFrame; });
}

void TextureCache::Fit() {
    // A single texture larger than the budget goes too.
    DropWhile([this](const Entry&) { return mBytes > mBudget; });
}

void TextureCache::Clear() {
    for (auto& entry : mOrder) SDL_DestroyTexture(entry.texture);
    mOrder.clear();
    mIndex.clear();
    mBytes = 0;
}

}  // namespace platform
