#include "platform/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/core/Log.h"

namespace ht {

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
    for (auto& [id, entry] : entries_) SDL_DestroyTexture(entry.texture);
    entries_.clear();
    bytes_ = 0;
}

void TextureCache::Free(std::unordered_map<uint64_t, Entry>::iterator it) {
    SDL_DestroyTexture(it->second.texture);
    bytes_ -= it->second.bytes;
    entries_.erase(it);
}

SDL_Texture* TextureCache::Get(const Sprite& sprite) {
    auto it = entries_.find(sprite.id());
    if (it != entries_.end() && it->second.version == sprite.version()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    if (it != entries_.end()) Free(it);
    if (!sprite.surface()) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, sprite.surface());
    if (!texture) {
        Log::Warning("cannot make a texture of sprite '%s': %s", sprite.path().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const size_t bytes = size_t(sprite.width()) * size_t(sprite.height()) * 4;
    entries_[sprite.id()] = {texture, sprite.version(), frame_, bytes};
    bytes_ += bytes;
    return texture;
}

void TextureCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        if (frame_ - it->second.lastUsed >= uint64_t(limits_.idleFrames)) Free(it);
        it = next;
    }
    if (entries_.size() > limits_.maxTextures || bytes_ > limits_.maxBytes) {
        // Oldest first, but never what this frame drew: those would only be made again at once.
        std::vector<std::pair<uint64_t, uint64_t>> byAge;  // last used, id
        for (auto& [id, entry] : entries_)
            if (entry.lastUsed < frame_) byAge.emplace_back(entry.lastUsed, id);
        std::sort(byAge.begin(), byAge.end());
        for (auto& [used, id] : byAge) {
            if (entries_.size() <= limits_.maxTextures && bytes_ <= limits_.maxBytes) break;
            Free(entries_.find(id));
        }
    }
    ++frame_;
}

}  // namespace ht
