// Draws a scene at the layout's own size into a surface with SDL's software renderer: no window or display is
// needed. This is how screenshots are taken.
#pragma once

#include <string>

struct SDL_Surface;

namespace ht {

class Scene;

class OffscreenRender {
public:
    /// A 1920 x 1080 RGBA picture of the scene (black without one), or null with a log line. The caller frees it.
    static SDL_Surface* Capture(const Scene* scene);
    /// Captures the scene and writes it as a PNG. False with a log line on failure.
    static bool SavePng(const Scene* scene, const std::string& path);
};

}  // namespace ht
