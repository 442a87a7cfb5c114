#include "platform/assets/Sprite.h"

#include <SDL.h>

#include <atomic>

namespace ht {

namespace {
std::atomic<uint64_t> g_nextId{1};
}

Sprite::Sprite(SDL_Surface* surface, std::string path, float pixelsPerUnit)
    : path_(std::move(path)), pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100), id_(g_nextId++) {
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    surface_ = surface;
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
}

Sprite::~Sprite() {
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Sprite> Sprite::Solid(int w, int h, Color color, std::string path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_RGBA32);
    if (s) {
        auto c = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255 + 0.5f); };
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c(color.r), c(color.g), c(color.b), c(color.a)));
    }
    return std::make_shared<Sprite>(s, std::move(path));
}

}  // namespace ht
