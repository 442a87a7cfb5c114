// The GPU copies of sprites for one SDL renderer, keyed by the sprite's id and pixel version. A texture that has
// not been drawn for a while (its sprite is most likely gone) is freed, and so are the least recently drawn ones
// when the cache holds too much. An opaque picture is kept as planar YUV where the renderer draws that itself:
// a byte and a half a pixel instead of four, and the JPEG it came from had no more colour than that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace ht {

class Sprite;

class TextureCache {
public:
    struct Limits {
        int idleFrames = 300;                        // about five seconds at 60 frames a second
        size_t maxTextures = 512;
        // A night's office and its overlays take some 11 MB (its opaque pictures kept as YUV), the monitor 3 MB
        // and a camera picture under 1 MB: the office and the monitor stay, with the last few cameras and a
        // jumpscare's frames; an older picture is decoded again when it is shown again.
        size_t maxBytes = size_t{20} * 1024 * 1024;
        // Opaque pictures as planar YUV: unset, where the renderer converts them as it draws (not the software
        // renderer, which would keep an RGB copy besides).
        std::optional<bool> planarOpaque;
    };

    explicit TextureCache(SDL_Renderer* renderer) : TextureCache(renderer, Limits{}) {}
    TextureCache(SDL_Renderer* renderer, Limits limits);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The sprite's texture, made or remade when its pixels changed (a picture from a file then lets go of its
    /// decoded pixels); null when it cannot be made, or not yet (a picture still decoding ahead).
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
    SDL_Texture* MakePlanar(int w, int h, const std::vector<uint8_t>& yuv);

    SDL_Renderer* renderer_;
    Limits limits_;
    bool planar_ = false;
    std::unordered_map<uint64_t, Entry> entries_;
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace ht
