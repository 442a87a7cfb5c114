#include "platform/assets/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <chrono>

#include "platform/assets/Assets.h"
#include "platform/picture/PictureDecoder.h"

namespace ht {

namespace {

std::atomic<uint64_t> g_nextId{1};
std::atomic<bool> g_decodeAhead{false};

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

std::vector<uint8_t> PlanarYuv(SDL_Surface* pixels) {
    if (!pixels || pixels->w % 2 != 0 || pixels->h % 2 != 0) return {};
    const int w = pixels->w, h = pixels->h;
    std::vector<uint8_t> yuv(size_t(w) * size_t(h) * 3 / 2);
    // In the renderer's conversion mode, the full range of a JPEG once a texture cache drawing YUV has set it.
    if (SDL_ConvertPixels(w, h, pixels->format->format, pixels->pixels, pixels->pitch, SDL_PIXELFORMAT_IYUV, yuv.data(),
                          w) != 0)
        return {};
    return yuv;
}

void Sprite::EnableDecodeAhead() { g_decodeAhead = true; }

Sprite::Decoded Sprite::DecodeBytes(const std::string& bytes, bool planar) {
    Decoded result;
    if (planar && PictureDecoder::FormatOf(bytes) == PictureFormat::Jpeg) {
        // Our own JPEGs, as a texture cache drawing YUV keeps them, and nothing else. One that cannot (odd sides)
        // is decoded below.
        PictureDecodeResult yuv = PictureDecoder::DecodeJpegPlanar(bytes, PictureLimits{});
        if (yuv.ok()) {
            result.opaque = true;
            result.planar = std::move(yuv.picture.planar);
            result.width = static_cast<int>(yuv.picture.width);
            result.height = static_cast<int>(yuv.picture.height);
            return result;
        }
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = source ? IMG_Load_RW(source, 1) : nullptr;
    result.opaque = IsOpaque(decoded);
    result.surface = ToRgba(decoded);
    if (!result.surface) {
        result.error = IMG_GetError();
        return result;
    }
    result.width = result.surface->w;
    result.height = result.surface->h;
    if (planar && result.opaque) result.planar = PlanarYuv(result.surface);
    return result;
}

void Sprite::DecodeAhead() const {
    if (!g_decodeAhead || HasPixels() || !Decodable() || undecodable_ || decoding_.valid()) return;
    // The bytes and the file's name live as long as the sprite, and the sprite waits for this decode before it goes.
    decoding_ = std::async(std::launch::async, [this] {
        Decoded result = DecodeSource(true);
        // SDL keeps its error text per thread; this thread is not SDL's, so it lets go of it itself.
        SDL_TLSCleanup();
        return result;
    });
}

bool Sprite::Ready() const {
    if (!decoding_.valid()) return true;
    if (decoding_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    Take(decoding_.get());
    return true;
}

void Sprite::Take(Decoded decoded) const {
    if (!decoded.surface && decoded.planar.empty()) {
        undecodable_ = true;
        Assets::WarnOnce(path_, "Sprite '" + path_ + "' cannot be decoded: " + decoded.error);
        return;
    }
    if (decoded.width != width_ || decoded.height != height_) {
        // Drawn at the size its header promised, which is what the scene was laid out with; its planes, made for
        // that size, are not kept.
        Assets::WarnOnce(path_, "Sprite '" + path_ + "' is not the size its header says");
        decoded.planar.clear();
    }
    opaque_ = decoded.opaque;
    if (decoded.surface) {
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = decoded.surface;
    }
    if (!decoded.planar.empty()) planar_ = std::move(decoded.planar);
}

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

std::shared_ptr<Sprite> Sprite::FromFile(std::string file, int w, int h, std::string path) {
    auto sprite = std::shared_ptr<Sprite>(new Sprite(std::string(), w, h, std::move(path)));
    sprite->file_ = std::move(file);
    return sprite;
}

Sprite::Decoded Sprite::DecodeSource(bool planar) const {
    if (file_.empty()) return DecodeBytes(encoded_, planar);
    const std::optional<std::string> bytes = Assets::ReadFile(file_);
    if (!bytes) {
        Decoded unread;
        unread.error = "its file cannot be read";
        return unread;
    }
    return DecodeBytes(*bytes, planar);
}

std::shared_ptr<Sprite> Sprite::Encoded(std::string bytes, int w, int h, std::string path) {
    return std::shared_ptr<Sprite>(new Sprite(std::move(bytes), w, h, std::move(path)));
}

SDL_Surface* Sprite::surface() const {
    if (decoding_.valid()) Take(decoding_.get());
    // A decode straight to planes made no pixels: they are decoded now.
    if (!surface_ && Decodable() && !undecodable_) Take(DecodeSource(false));
    return surface_;
}

const std::vector<uint8_t>* Sprite::DecodePlanar() const {
    if (decoding_.valid()) Take(decoding_.get());
    if (planar_.empty() && !surface_ && Decodable() && !undecodable_) Take(DecodeSource(true));
    return planar_.empty() ? nullptr : &planar_;
}

void Sprite::ReleasePixels() const {
    // A sprite whose pixels were changed after decoding has nothing to decode them from again.
    if (!Decodable() || version_ != 1) return;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    std::vector<uint8_t>().swap(planar_);
}

Sprite::~Sprite() {
    if (decoding_.valid()) {
        SDL_Surface* decoded = decoding_.get().surface;
        if (decoded) SDL_FreeSurface(decoded);
    }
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
