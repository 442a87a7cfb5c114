/*
 * Turns drawing calls given in layout pixels into SDL renderer calls. Rectangles pass through the
 * letterbox to window pixels, and the sprite entry points meet in one copy routine that gets its
 * texture from the cache. The clip stack is kept in layout pixels; after a push or pop its top is
 * mapped and set on the renderer, which therefore carries this object's clip until the destructor
 * lifts it.
 */
#include "platform/render/SdlRenderContext.h"

#include <SDL.h>

#include <cmath>

#include "platform/render/DrawOrder.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/RectTransform.h"

namespace ht {

namespace {
// Adding a half rounds to the nearest step: 0.5 gives 128, and 1 gives 255.5, cut to 255. The
// clamp keeps the cast within a byte.
Uint8 Channel(float v) { return static_cast<Uint8>(Clamp01(v) * 255 + 0.5f); }

SDL_FRect ToSdl(const Rect& r) { return {r.x, r.y, r.w, r.h}; }
}  // namespace

SdlRenderContext::SdlRenderContext(SDL_Renderer* renderer, TextureCache& textures, const Letterbox& letterbox)
    : renderer_(renderer), textures_(textures), letterbox_(letterbox) {
    // Fills take their blending from the renderer, which by default ignores alpha; textures carry
    // a blend mode of their own.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ApplyClip();
}

SdlRenderContext::~SdlRenderContext() { SDL_RenderSetClipRect(renderer_, nullptr); }

// An empty stack means the whole layout, not an empty clip.
bool SdlRenderContext::ClippedAway() const {
    return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0);
}

void SdlRenderContext::ApplyClip() {
    const Rect layout = clips_.empty() ? Rect{0, 0, kLayoutWidth, kLayoutHeight} : clips_.back();
    const Rect r = letterbox_.ToWindow(layout);
    // Whole pixels that the rectangle covers at least half of, so that two touching clips share no pixel.
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    // The edges are rounded, not the width: x 10.4 with width 5.2 covers 10 to 16, and a neighbour
    // starting at 15.6 also begins at 16.
    const int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
    const SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderContext::PushClip(const Rect& clip) {
    clips_.push_back(clips_.empty() ? clip : Intersect(clips_.back(), clip));
    ApplyClip();
}

void SdlRenderContext::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void SdlRenderContext::FillRect(const Rect& dst, Color color) {
    if (ClippedAway() || color.a <= 0) return;
    const SDL_FRect r = ToSdl(letterbox_.ToWindow(dst));
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderContext::Copy(const Sprite& sprite, const Rect* src, const Rect& dst, Color color, bool flipX,
                            bool flipY) {
    // Leaving before the cache is asked means a sprite that is not drawn does not count as used
    // there and can age out.
    if (ClippedAway() || color.a <= 0 || dst.w <= 0 || dst.h <= 0) return;
    SDL_Texture* texture = textures_.Get(sprite);
    if (!texture) return;
    // The tint stays on the cached texture, which other draws of the sprite share, so it is set
    // for each copy, even a white one.
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
    SDL_Rect source{};
    if (src) {
        source = {static_cast<int>(std::lround(src->x)), static_cast<int>(std::lround(src->y)),
                  static_cast<int>(std::lround(src->w)), static_cast<int>(std::lround(src->h))};
        // A side under half a pixel rounds to zero, which leaves nothing to copy.
        if (source.w <= 0 || source.h <= 0) return;
    }
    const SDL_FRect target = ToSdl(letterbox_.ToWindow(dst));
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip)
        SDL_RenderCopyExF(renderer_, texture, src ? &source : nullptr, &target, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    else
        SDL_RenderCopyF(renderer_, texture, src ? &source : nullptr, &target);
}

void SdlRenderContext::DrawSprite(const Sprite& sprite, const Rect& dst, Color color) {
    Copy(sprite, nullptr, dst, color, false, false);
}

void SdlRenderContext::DrawSpriteRegion(const Sprite& sprite, const Rect& src, const Rect& dst, Color color) {
    Copy(sprite, &src, dst, color, false, false);
}

void SdlRenderContext::DrawSpriteFlipped(const Sprite& sprite, const Rect& dst, Color color, bool flipX, bool flipY) {
    Copy(sprite, nullptr, dst, color, flipX, flipY);
}

}  // namespace ht
