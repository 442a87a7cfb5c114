// Draws layout-pixel shapes and sprites onto an SDL renderer, through the letterbox that places the layout in
// the renderer's output. Drawing never leaves the letterbox's viewport.
#pragma once

#include <vector>

#include "platform/render/Letterbox.h"
#include "platform/ui/RenderContext.h"

struct SDL_Renderer;

namespace ht {

class TextureCache;

class SdlRenderContext : public RenderContext {
public:
    SdlRenderContext(SDL_Renderer* renderer, TextureCache& textures, const Letterbox& letterbox);
    ~SdlRenderContext() override;

    void DrawSprite(const Sprite& sprite, const Rect& dst, Color color) override;
    void DrawSpriteRegion(const Sprite& sprite, const Rect& src, const Rect& dst, Color color) override;
    void DrawSpriteFlipped(const Sprite& sprite, const Rect& dst, Color color, bool flipX, bool flipY) override;
    void FillRect(const Rect& dst, Color color) override;
    void PushClip(const Rect& clip) override;
    void PopClip() override;

private:
    void Copy(const Sprite& sprite, const Rect* src, const Rect& dst, Color color, bool flipX, bool flipY);
    void ApplyClip();
    bool ClippedAway() const;

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    Letterbox letterbox_;
    std::vector<Rect> clips_;  // in layout pixels; each one already intersected with those below it
};

}  // namespace ht
