#include "platform/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/core/Log.h"

namespace ht {

namespace {

bool RendererDrawsPlanar(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) return false;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == SDL_PIXELFORMAT_IYUV) return true;
    return false;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, Limits limits)
    : renderer_(renderer), limits_(limits), planar_(limits.planarOpaque.value_or(RendererDrawsPlanar(renderer))) {
    // The full range, as in a JPEG: the darkest greys of the night keep every step they have. Set before any
    // picture is converted, here or on a decoding thread.
    if (planar_) SDL_SetYUVConversionMode(SDL_YUV_CONVERSION_JPEG);
}

TextureCache::~TextureCache() { Clear(); }

SDL_Texture* TextureCache::MakePlanar(int w, int h, const std::vector<Uint8>& yuv) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture && SDL_UpdateTexture(texture, nullptr, yuv.data(), w) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    return texture;
}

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
    // Still decoding on its own thread: left out of this frame rather than waited for.
    if (!sprite.Ready()) return nullptr;
    // Planar pictures have half as many colour samples as pixels, in both directions: opaque, even sides only.
    // A JPEG comes straight from its file in that form, a picture decoded ahead with it; other opaque pictures
    // are converted from their pixels here.
    const std::vector<Uint8>* yuv = planar_ ? sprite.DecodePlanar() : nullptr;
    int w = sprite.width(), h = sprite.height();
    SDL_Surface* pixels = nullptr;
    std::vector<Uint8> converted;
    if (!yuv) {
        pixels = sprite.surface();
        if (!pixels) return nullptr;
        w = pixels->w;
        h = pixels->h;
        if (planar_ && sprite.opaque()) converted = PlanarYuv(pixels);
        if (!converted.empty()) yuv = &converted;
    }
    SDL_Texture* texture = yuv ? MakePlanar(w, h, *yuv) : nullptr;
    const bool madePlanar = texture != nullptr;
    if (!texture && !pixels) pixels = sprite.surface();
    if (!texture && pixels) texture = SDL_CreateTextureFromSurface(renderer_, pixels);
    if (!texture) {
        Log::Warning("cannot make a texture of sprite '%s': %s", sprite.path().c_str(), SDL_GetError());
        return nullptr;
    }
    // The texture holds the pixels now; a picture from a file decodes them again should it be needed anew.
    sprite.ReleasePixels();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const size_t pixelCount = size_t(sprite.width()) * size_t(sprite.height());
    const size_t bytes = madePlanar ? pixelCount * 3 / 2 : pixelCount * 4;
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
