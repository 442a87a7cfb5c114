// The window backend: one resizable, high-DPI window with the layout letterboxed in it, a hardware renderer
// that waits for the display when there is one, and SDL's events turned into the engine's.
#include <SDL.h>

#include <algorithm>
#include <memory>

#include "platform/core/Log.h"
#include "platform/render/Backend.h"
#include "platform/render/Letterbox.h"
#include "platform/render/OffscreenRender.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlEventMapper.h"
#include "platform/render/SdlRenderContext.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Text.h"

namespace ht {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

class SdlBackend : public Backend {
public:
    SdlBackend(SDL_Window* window, SDL_Renderer* renderer, bool vsync)
        : window_(window), renderer_(renderer), vsync_(vsync), textures_(renderer) {
        mapper_.onToggleFullscreen = [this] { ToggleFullscreen(); };
        UpdateWindowSize();
        lastPresent_ = Now();
    }
    ~SdlBackend() override {
        textures_.Clear();
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(kSubsystems);
        // SDL keeps its own helpers (the desktop bus) until a full quit; the last subsystem to go does it.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }

    const char* name() const override { return "sdl"; }
    bool headless() const override { return false; }

    BackendEvents PumpEvents() override {
        BackendEvents events;
        UpdateWindowSize();
        SDL_Event e;
        while (SDL_PollEvent(&e)) mapper_.Handle(e, events);
        return events;
    }

    void Render(Scene* scene) override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const Letterbox letterbox = ComputeLetterbox(w, h);
        if (scene && letterbox.scale > 0) {
            // Texts render at the window's own resolution, so they stay sharp when the layout is scaled up.
            Text::pixelScale = letterbox.scale;
            SdlRenderContext context(renderer_, textures_, letterbox);
            SceneRenderer::Draw(*scene, context);
        }
        Pace();
        SDL_RenderPresent(renderer_);
        textures_.EndFrame();
    }

    bool SaveScreenshot(Scene* scene, const std::string& path) override { return OffscreenRender::SavePng(scene, path); }

    void WaitForEvents(double seconds) override {
        // Looks without taking the event: the next PumpEvents handles it.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000));
    }

    double LastPaceSeconds() const override { return lastPace_; }

    double Now() override {
        return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    }

    void SetFullscreen(bool fullscreen) override {
        if (IsFullscreen() != fullscreen) ToggleFullscreen();
    }
    bool IsFullscreen() const override { return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN; }

private:
    void UpdateWindowSize() {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        mapper_.SetWindowSize(w, h);
    }

    void ToggleFullscreen() {
        const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
        if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            Log::Warning("cannot switch fullscreen: %s", SDL_GetError());
        else
            Log::Info("fullscreen %s", full ? "off" : "on");
        UpdateWindowSize();
    }

    // Without vsync the loop would spin as fast as it can: hold it near 60 frames a second. Vsync that does not
    // really wait (a virtual display) is held under 240.
    void Pace() {
        const double frame = vsync_ ? 1.0 / 240 : 1.0 / 60, now = Now();
        const double wait = lastPresent_ + frame - now;
        if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
        lastPace_ = Now() - now;
        lastPresent_ = std::max(now, lastPresent_ + frame);
    }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool vsync_;
    TextureCache textures_;
    SdlEventMapper mapper_;
    double lastPresent_ = 0;
    double lastPace_ = 0;
};

SDL_Renderer* CreateRenderer(SDL_Window* window, bool& vsync) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        Log::Info("no hardware renderer (%s); drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    vsync = false;
    if (renderer) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        // The software renderer's presents do not wait for the display, whatever its flags say.
        vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) && !(info.flags & SDL_RENDERER_SOFTWARE);
        Log::Info("video: %s, renderer: %s%s", SDL_GetCurrentVideoDriver(), info.name, vsync ? ", vsync" : "");
    }
    return renderer;
}

// A window of 1280 x 720 points, or smaller on a smaller display, in the layout's shape.
void WindowSize(int& w, int& h) {
    w = 1280;
    h = 720;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const float fit = std::min({1.0f, usable.w * 0.9f / w, usable.h * 0.9f / h});
        w = static_cast<int>(w * fit);
        h = static_cast<int>(h * fit);
    }
}

// With no display SDL falls back to drivers that show nothing; a window there would run unseen. They are used only
// when asked for by name (tests run on "dummy").
bool ShowsOnADisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const bool invisible = SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !invisible || (asked && SDL_strcasecmp(asked, driver) == 0);
}

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(bool fullscreen) {
    // Mouse clicks stay mouse clicks; touches arrive as touches (and their mouse copies are ignored).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        Log::Error("no window: SDL video could not start (%s)", SDL_GetError());
        return nullptr;
    }
    if (!ShowsOnADisplay()) {
        Log::Error("no window: there is no display (SDL fell back to its '%s' video driver)", SDL_GetCurrentVideoDriver());
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    int w = 0, h = 0;
    WindowSize(w, h);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window = SDL_CreateWindow("Hollowtide 2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        Log::Error("no window: SDL could not open one (%s)", SDL_GetError());
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 480, 270);
    bool vsync = false;
    SDL_Renderer* renderer = CreateRenderer(window, vsync);
    if (!renderer) {
        Log::Error("no window: no renderer could draw in it (%s)", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    return std::make_unique<SdlBackend>(window, renderer, vsync);
}

}  // namespace ht
