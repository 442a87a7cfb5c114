// The GPU copies of sprites for one SDL renderer, keyed by the sprite's id and pixel version. A texture that has
// not been drawn for a while (its sprite is most likely gone) is freed, and so are the least recently drawn ones
// when the cache holds too much.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace ht {

class Sprite;

class TextureCache {
public:
    struct Limits {
        int idleFrames = 300;                        // about five seconds at 60 frames a second
        size_t maxTextures = 512;
        size_t maxBytes = size_t{512} * 1024 * 1024;
    };

    explicit TextureCache(SDL_Renderer* renderer) : TextureCache(renderer, Limits{}) {}
    TextureCache(SDL_Renderer* renderer, Limits limits) : renderer_(renderer), limits_(limits) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The sprite's texture, made or remade when its pixels changed; null when it cannot be made.
    SDL_Texture* Get(const Sprite& sprite);
    /// Ends a frame: frees what has been idle too long and, over the limits, what was drawn least recently.
    void EndFrame();
    void Clear();

    size_t size() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }
    bool Holds(uint64_t spriteId) const { return entries_.count(spriteId) != 0; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
        size_t bytes = 0;
    };
    void Free(std::unordered_map<uint64_t, Entry>::iterator it);

    SDL_Renderer* renderer_;
    Limits limits_;
    std::unordered_map<uint64_t, Entry> entries_;
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace ht
