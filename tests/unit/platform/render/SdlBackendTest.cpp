/*
 * Opens a real SDL window through MakeSdlBackend and takes it through one round of work. A scene
 * is drawn, a left click pushed into SDL's queue comes out of Input as a touch, and a screenshot
 * is written to a temporary folder. Input is static and shared with other tests, so it is reset at
 * both ends.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "RenderFixture.h"
#include "platform/render/Backend.h"
#include "support/TestSupport.h"

namespace ht::test {
namespace {

// Runs on SDL's dummy video driver, as every test does: a real window backend with no display.
TEST(SdlBackend, OpensDrawsAndTurnsTheMouseIntoAFinger) {
    Input::Reset();
    auto backend = MakeSdlBackend(false);
    ASSERT_NE(backend, nullptr);
    EXPECT_STREQ(backend->name(), "sdl");
    EXPECT_FALSE(backend->headless());

    Scene scene("Window");
    Camera::CreateMain(scene);
    MakeSprite(scene, "Square", {0, 0}, 100, 100, {1, 0, 0, 1});
    scene.GoLive();
    backend->Render(&scene);
    backend->Render(nullptr);

    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Hollowtide 2");
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.windowID = 1;
    e.button.x = w / 2;
    e.button.y = h / 2;
    SDL_PushEvent(&e);
    backend->PumpEvents();
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    // The window's centre is the centre of the 1920 x 1080 layout whatever the window's size. The
    // slack of 2 covers the half pixel that w / 2 and h / 2 can lose.
    EXPECT_NEAR(Input::GetTouch(0).position.x, 960, 2);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 540, 2);

    TempDir dir;
    EXPECT_TRUE(backend->SaveScreenshot(&scene, dir.File("window.png")));
    const double t0 = backend->Now();
    EXPECT_GE(backend->Now(), t0);
    Input::Reset();
}

}  // namespace
}  // namespace ht::test
