// A picture to draw: RGBA pixels on the CPU (the renderer keeps the texture), its size and where it came from.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Math.h"

struct SDL_Surface;

namespace ht {

class Sprite {
public:
    /// Takes ownership of the surface (converted to RGBA32). `path` is the asset path ("" when made at run time).
    Sprite(SDL_Surface* surface, std::string path, float pixelsPerUnit = 100);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    /// A sprite of one colour, w x h pixels (placeholders, tests).
    static std::shared_ptr<Sprite> Solid(int w, int h, Color color, std::string path = "");

    const std::string& path() const { return path_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Size in world units (pixels / pixelsPerUnit).
    Vec2 worldSize() const { return {width_ / pixelsPerUnit_, height_ / pixelsPerUnit_}; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Pivot as a fraction of the size from the lower-left corner; the centre by default.
    Vec2 pivot{0.5f, 0.5f};

    SDL_Surface* surface() const { return surface_; }
    /// Bumped whenever the pixels change, so that renderers upload them again.
    uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }
    /// Unique for the life of the process: renderers key their texture cache on it.
    uint64_t id() const { return id_; }

private:
    SDL_Surface* surface_ = nullptr;
    std::string path_;
    int width_ = 0, height_ = 0;
    float pixelsPerUnit_ = 100;
    uint64_t version_ = 1;
    uint64_t id_ = 0;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace ht
