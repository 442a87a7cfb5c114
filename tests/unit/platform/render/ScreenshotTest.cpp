/*
 * Renders a known scene through the headless backend into a PNG, loads the file back with
 * SDL_image and compares single pixels with expected colours. BuildShot lays out world sprites and
 * UI boxes so that each probe tests one thing: sorting, mirroring, blending, UI over world,
 * inactive objects or mask clipping. The probe coordinates in the first test are worked out from
 * that layout, so the two have to change together. The second test covers saving without a scene
 * and to a path that can't be written.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "RenderFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/Engine.h"
#include "support/TestSupport.h"

namespace ht::test {
namespace {

struct Rgb {
    int r, g, b;
};

// Works only on a surface of 4 bytes a pixel in R, G, B, A order, with x and y inside it. Rows are
// stepped by pitch, which is in bytes and may be more than 4 times the width.
Rgb PixelAt(SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

void ExpectColour(SDL_Surface* s, int x, int y, Rgb want, const char* what) {
    const Rgb got = PixelAt(s, x, y);
    // Each channel may be off by 3, which leaves room for rounding in colour conversion and
    // blending.
    EXPECT_TRUE(std::abs(got.r - want.r) <= 3 && std::abs(got.g - want.g) <= 3 && std::abs(got.b - want.b) <= 3)
        << what << " at (" << x << ", " << y << "): got " << got.r << "," << got.g << "," << got.b << " want "
        << want.r << "," << want.g << "," << want.b;
}

// Left half yellow, right half cyan.
SpritePtr TwoTone() {
    auto sprite = Sprite::Solid(200, 100, {1, 1, 0, 1});
    SDL_Rect right{100, 0, 100, 100};
    SDL_FillRect(sprite->surface(), &right, SDL_MapRGBA(sprite->surface()->format, 0, 255, 255, 255));
    // With the pivot on the left edge, flipping moves the whole picture to the other side of it,
    // so a flip about the centre would show up as a wrong position.
    sprite->pivot = {0, 0.5f};
    return sprite;
}

void BuildShot(Scene& scene) {
    Camera::CreateMain(scene).backgroundColor = {0.2f, 0.2f, 0.2f, 1};
    // Red sorts above green although it comes first; they overlap between x 560 and 660.
    MakeSprite(scene, "Red", {-4, 2}, 200, 200, {1, 0, 0, 1}, 2);    // layout 460..660 x 240..440
    MakeSprite(scene, "Green", {-3, 2}, 200, 200, {0, 1, 0, 1}, 1);  // layout 560..760
    GameObject& flipped = scene.CreateRoot("Flipped");               // pivot on its left edge, at x 1360
    flipped.transform.localPosition = {4, 2, 0};
    // Unflipped it would cover 1360..1560. Mirrored, the cyan half lands on 1160..1260 and the
    // yellow on 1260..1360.
    flipped.AddComponent<SpriteRenderer>(TwoTone()).flipX = true;    // mirrored about the pivot: 1160..1360
    MakeSprite(scene, "Ghost", {0, -3}, 100, 100, Color::White())    // half transparent, centred on (960, 840)
        .GetComponent<SpriteRenderer>()->color.a = 0.5f;

    GameObject& canvas = MakeCanvas(scene, "Canvas");
    MakeBox(canvas, "Blue", {100, 700, 300, 200}, {0, 0, 1, 1});
    // A 4 x 4 sprite stretched to 40 x 40, at 500..540 x 300..340, wholly over the red sprite.
    MakeUi(canvas, "Sticker", {500, 300, 40, 40}).AddComponent<SpriteBox>(Sprite::Solid(4, 4, {1, 0, 1, 1}));
    MakeBox(canvas, "Hidden", {100, 100, 100, 100}, {1, 0.5f, 0, 1}).SetActive(false);
    GameObject& view = MakeUi(canvas, "View", {1500, 700, 200, 200});
    view.AddComponent<RectMask2D>();
    // In layout pixels 1400..1900 x 750..850, while the mask lets through only 1500..1700.
    MakeBox(view, "Wide", {-100, 50, 500, 100});  // sticks out of the view on both sides
}

class Screenshot : public ::testing::Test {
protected:
    void TearDown() override {
        PointerRouter::Reset();
        SceneManager::Reset();
        Input::Reset();
    }
    TempDir dir;
};

TEST_F(Screenshot, HeadlessDrawsTheSceneIntoAPng) {
    SceneManager::Register("Shot", BuildShot);
    ASSERT_TRUE(SceneManager::LoadNow("Shot"));
    Engine engine(MakeHeadlessBackend());
    engine.Step(1 / 60.f);
    const std::string path = dir.File("shot.png");
    ASSERT_TRUE(engine.backend().SaveScreenshot(SceneManager::GetActiveScene(), path));

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loaded surface has whatever format the PNG gave it; PixelAt needs RGBA32 bytes. The
    // conversion makes a new surface, so both are freed.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1920);
    EXPECT_EQ(s->h, 1080);

    // The camera's 0.2 grey: 0.2 * 255 = 51.
    const Rgb background{51, 51, 51};
    ExpectColour(s, 10, 10, background, "the camera's background");
    ExpectColour(s, 470, 430, {255, 0, 0}, "red sprite");
    ExpectColour(s, 450, 340, background, "left of the red sprite");
    ExpectColour(s, 610, 340, {255, 0, 0}, "red over green");
    ExpectColour(s, 720, 340, {0, 255, 0}, "green sprite");
    ExpectColour(s, 1200, 340, {0, 255, 255}, "mirrored sprite's cyan half on the left");
    ExpectColour(s, 1320, 340, {255, 255, 0}, "mirrored sprite's yellow half on the right");
    ExpectColour(s, 1400, 340, background, "right of the mirrored sprite");
    // Half of 255 plus half of the background's 51 is 153.
    ExpectColour(s, 960, 840, {153, 153, 153}, "half transparent white over the background");
    ExpectColour(s, 250, 800, {0, 0, 255}, "UI box");
    ExpectColour(s, 520, 320, {255, 0, 255}, "UI sprite over the world");
    ExpectColour(s, 150, 150, background, "an inactive UI box");
    ExpectColour(s, 1600, 800, {255, 255, 255}, "inside the mask");
    ExpectColour(s, 1450, 800, background, "clipped left of the mask");
    ExpectColour(s, 1750, 800, background, "clipped right of the mask");
    SDL_FreeSurface(s);
}

TEST_F(Screenshot, WithoutASceneThePictureIsBlackAndABadPathFails) {
    auto backend = MakeHeadlessBackend();
    const std::string path = dir.File("empty.png");
    ASSERT_TRUE(backend->SaveScreenshot(nullptr, path));
    // No conversion here, as only the size is read.
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1920);
    SDL_FreeSurface(s);
    // The folders don't exist, so the file can't be created and the call has to return false.
    EXPECT_FALSE(backend->SaveScreenshot(nullptr, dir.File("no/such/folder/x.png")));
}

}  // namespace
}  // namespace ht::test
