/*
 * Draws a scene into a memory surface through a temporary software renderer, and can write the
 * result as a PNG. Capture passes ownership of the surface to its caller; SavePng is such a caller
 * and frees it whether or not the write succeeded.
 */
#include "platform/render/OffscreenRender.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Log.h"
#include "platform/render/Letterbox.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlRenderContext.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/RectTransform.h"

namespace ht {

SDL_Surface* OffscreenRender::Capture(const Scene* scene) {
    const int w = static_cast<int>(kLayoutWidth), h = static_cast<int>(kLayoutHeight);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("cannot make a %dx%d picture: %s", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error("cannot draw off-screen: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    {
        // Textures belong to the renderer that made them, so this scope ends the cache and the
        // context before the renderer is destroyed.
        TextureCache textures(renderer);
        SdlRenderContext context(renderer, textures, ComputeLetterbox(w, h));
        if (scene) SceneRenderer::Draw(*scene, context);
    }
    // Presenting flushes any queued drawing into the surface, which the software renderer doesn't
    // own and which therefore outlives it.
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    return surface;
}

bool OffscreenRender::SavePng(const Scene* scene, const std::string& path) {
    SDL_Surface* surface = Capture(scene);
    if (!surface) return false;
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) Log::Error("cannot write the screenshot '%s': %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace ht
