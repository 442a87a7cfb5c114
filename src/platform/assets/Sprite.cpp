#include "platform/assets/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>

#include "platform/assets/Assets.h"

namespace ht {

namespace {

std::atomic<uint64_t> g_nextId{1};

// A picture with no alpha channel and no transparent colour (a JPEG) covers every pixel it is drawn over.
bool IsOpaque(const SDL_Surface* surface) {
    return surface && !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) &&
           !SDL_HasColorKey(const_cast<SDL_Surface*>(surface));
}

SDL_Surface* ToRgba(SDL_Surface* surface) {
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    return surface;
}

}  // namespace

Sprite::Sprite(SDL_Surface* surface, std::string path, float pixelsPerUnit)
    : opaque_(IsOpaque(surface)),
      surface_(ToRgba(surface)),
      path_(std::move(path)),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100),
      id_(g_nextId++) {
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
}

Sprite::Sprite(std::string encoded, int w, int h, std::string path)
    : encoded_(std::move(encoded)), path_(std::move(path)), width_(w), height_(h), id_(g_nextId++) {}

std::shared_ptr<Sprite> Sprite::Encoded(std::string bytes, int w, int h, std::string path) {
    return std::shared_ptr<Sprite>(new Sprite(std::move(bytes), w, h, std::move(path)));
}

SDL_Surface* Sprite::surface() const {
    if (!surface_ && !encoded_.empty() && !undecodable_) Decode();
    return surface_;
}

void Sprite::ReleasePixels() const {
    // A sprite whose pixels were changed after decoding has nothing to decode them from again.
    if (!surface_ || encoded_.empty() || version_ != 1) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void Sprite::Decode() const {
    SDL_RWops* source = SDL_RWFromConstMem(encoded_.data(), static_cast<int>(encoded_.size()));
    SDL_Surface* decoded = source ? IMG_Load_RW(source, 1) : nullptr;
    opaque_ = IsOpaque(decoded);
    surface_ = ToRgba(decoded);
    if (!surface_) {
        undecodable_ = true;
        Assets::WarnOnce(path_, "Sprite '" + path_ + "' cannot be decoded: " + IMG_GetError());
    } else if (surface_->w != width_ || surface_->h != height_) {
        // Drawn at the size its header promised, which is what the scene was laid out with.
        Assets::WarnOnce(path_, "Sprite '" + path_ + "' is not the size its header says");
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
