#include <gtest/gtest.h>

#include <SDL.h>

#include <SDL_image.h>

#include <string>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/picture/PictureEncoder.h"
#include "platform/render/TextureCache.h"

namespace ht {
namespace {

class Textures : public ::testing::Test {
protected:
    void SetUp() override {
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(Textures, OneTexturePerSpriteUntilItsPixelsChange) {
    TextureCache cache(renderer);
    auto a = Sprite::Solid(8, 8, Color::White());
    auto b = Sprite::Solid(8, 8, Color::Black());
    SDL_Texture* first = cache.Get(*a);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.Get(*a), first);
    EXPECT_NE(cache.Get(*b), first);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.bytes(), 2u * 8 * 8 * 4);

    // New pixels: the texture is made again from them.
    SDL_FillRect(a->surface(), nullptr, SDL_MapRGBA(a->surface()->format, 255, 0, 0, 255));
    a->MarkChanged();
    SDL_Texture* remade = cache.Get(*a);
    ASSERT_NE(remade, nullptr);
    EXPECT_EQ(cache.size(), 2u);
    Uint8 r = 0, g = 0, bl = 0;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, remade, nullptr, nullptr);
    SDL_GetRGB(*static_cast<Uint32*>(target->pixels), target->format, &r, &g, &bl);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
}

TEST_F(Textures, IdleTexturesAreFreed) {
    TextureCache cache(renderer, {.idleFrames = 3, .maxTextures = 100, .maxBytes = 1 << 30, .planarOpaque = false});
    auto kept = Sprite::Solid(4, 4, Color::White());
    auto gone = Sprite::Solid(4, 4, Color::White());
    cache.Get(*gone);
    for (int frame = 0; frame < 5; ++frame) {
        cache.Get(*kept);  // drawn every frame
        cache.EndFrame();
    }
    EXPECT_TRUE(cache.Holds(kept->id()));
    EXPECT_FALSE(cache.Holds(gone->id()));
    EXPECT_EQ(cache.bytes(), 4u * 4 * 4);
}

TEST_F(Textures, OverTheLimitTheLeastRecentlyDrawnGoButNotThisFramesOnes) {
    TextureCache cache(renderer, {.idleFrames = 1000, .maxTextures = 2, .maxBytes = 1 << 30, .planarOpaque = false});
    auto oldest = Sprite::Solid(4, 4, Color::White());
    auto older = Sprite::Solid(4, 4, Color::White());
    cache.Get(*oldest);
    cache.EndFrame();
    cache.Get(*older);
    cache.EndFrame();
    std::vector<SpritePtr> now;
    for (int i = 0; i < 3; ++i) now.push_back(Sprite::Solid(4, 4, Color::White()));
    for (auto& s : now) cache.Get(*s);
    cache.EndFrame();
    EXPECT_FALSE(cache.Holds(oldest->id()));
    EXPECT_FALSE(cache.Holds(older->id()));
    for (auto& s : now) EXPECT_TRUE(cache.Holds(s->id()));  // all three drawn this frame: kept over the limit
}

// A picture as the game loads it from a file: its encoded bytes, decoded when first needed. A PNG, or a JPEG
// (always opaque).
SpritePtr FilePicture(int w, int h, bool opaque, Uint8 r, Uint8 g, Uint8 b, bool jpeg = false) {
    if (jpeg) {
        std::vector<uint8_t> rgb;
        for (int i = 0; i < w * h; ++i) rgb.insert(rgb.end(), {r, g, b});
        return Sprite::Encoded(PictureEncoder::Jpeg(rgb.data(), w, h, 95, false), w, h, "Images/test");
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, opaque ? 24 : 32,
                                                    opaque ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, opaque ? SDL_MapRGB(s->format, r, g, b) : SDL_MapRGBA(s->format, r, g, b, 255));
    std::string png(size_t(w) * h * 4 + 1024, '\0');
    SDL_RWops* out = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    IMG_SavePNG_RW(s, out, 0);
    png.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(s);
    return Sprite::Encoded(std::move(png), w, h, "Images/test");
}

// What the renderer shows of a texture drawn over the whole target.
SDL_Color Drawn(SDL_Renderer* renderer, SDL_Surface* target, SDL_Texture* texture) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_Color c{};
    SDL_GetRGB(*static_cast<Uint32*>(target->pixels), target->format, &c.r, &c.g, &c.b);
    return c;
}

// Once the texture is made, a picture from a file lets go of its pixels, and decodes them again should its
// texture be made anew; pixels made at run time stay.
TEST_F(Textures, PicturesFromFilesLetGoOfTheirPixelsAndDecodeThemAgain) {
    TextureCache cache(renderer, {.idleFrames = 2, .maxTextures = 100, .maxBytes = 1 << 30, .planarOpaque = false});
    SpritePtr picture = FilePicture(8, 8, false, 200, 30, 40);
    auto solid = Sprite::Solid(8, 8, Color::White());
    ASSERT_NE(cache.Get(*picture), nullptr);
    ASSERT_NE(cache.Get(*solid), nullptr);
    EXPECT_FALSE(picture->HasPixels());
    EXPECT_TRUE(solid->HasPixels());

    for (int frame = 0; frame < 3; ++frame) cache.EndFrame();  // idle: freed
    ASSERT_FALSE(cache.Holds(picture->id()));
    SDL_Texture* again = cache.Get(*picture);
    ASSERT_NE(again, nullptr);
    const SDL_Color c = Drawn(renderer, target, again);
    EXPECT_EQ(c.r, 200);
    EXPECT_EQ(c.g, 30);
    EXPECT_EQ(c.b, 40);
}

// An opaque picture with even sides is kept as YUV, a byte and a half a pixel, and draws its own colours; one
// with transparency or an odd side stays RGBA.
TEST_F(Textures, OpaquePicturesAreKeptAsYuvAndDrawTheirColours) {
    TextureCache cache(renderer, {.idleFrames = 300, .maxTextures = 100, .maxBytes = 1 << 30, .planarOpaque = true});
    struct Case {
        const char* what;
        int w, h;
        bool opaque, jpeg;
        size_t bytes;
    };
    const Case cases[] = {
        {"opaque", 16, 8, true, false, 16 * 8 * 3 / 2},
        {"transparent", 16, 8, false, false, 16 * 8 * 4},
        {"opaque, odd width", 15, 8, true, false, 15 * 8 * 4},
        {"jpeg, straight to its planes", 16, 8, true, true, 16 * 8 * 3 / 2},
        {"jpeg, odd width", 15, 8, true, true, 15 * 8 * 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cache.Clear();
        SpritePtr picture = FilePicture(c.w, c.h, c.opaque, 180, 60, 20, c.jpeg);
        SDL_Texture* texture = cache.Get(*picture);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(picture->opaque(), c.opaque);
        EXPECT_EQ(cache.bytes(), c.bytes);
        EXPECT_FALSE(picture->HasPixels());
        const SDL_Color drawn = Drawn(renderer, target, texture);
        EXPECT_NEAR(drawn.r, 180, 3);
        EXPECT_NEAR(drawn.g, 60, 3);
        EXPECT_NEAR(drawn.b, 20, 3);
        // Pixels are still there for whoever reads them (a screenshot), decoded anew.
        SDL_Surface* pixels = picture->surface();
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(pixels->w, c.w);
        EXPECT_NEAR(static_cast<const Uint8*>(pixels->pixels)[0], 180, 3);
    }
}

// A picture decoded ahead (a camera's, on a switch) is done on a thread of its own, its planar form with it: the
// cache leaves it out while that runs, then makes the same texture from it as from a decode on the spot, and the
// pixels go once it has. A picture that cannot be decoded, or one dropped while decoding, costs nothing more.
TEST_F(Textures, APictureDecodedAheadDrawsTheSameAsOneDecodedOnTheSpot) {
    TextureCache cache(renderer, {.idleFrames = 300, .maxTextures = 100, .maxBytes = 1 << 30, .planarOpaque = true});
    Sprite::EnableDecodeAhead();
    auto waitReady = [](const Sprite& s) {
        for (int i = 0; i < 2000 && !s.Ready(); ++i) SDL_Delay(1);
        return s.Ready();
    };
    struct Case {
        const char* what;
        bool opaque, jpeg;
        size_t bytes;
    };
    const Case cases[] = {{"opaque", true, false, 16 * 8 * 3 / 2},
                          {"transparent", false, false, 16 * 8 * 4},
                          {"jpeg", true, true, 16 * 8 * 3 / 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cache.Clear();
        SpritePtr picture = FilePicture(16, 8, c.opaque, 180, 60, 20, c.jpeg);
        picture->DecodeAhead();
        picture->DecodeAhead();  // once is enough
        if (!picture->Ready()) {
            EXPECT_EQ(cache.Get(*picture), nullptr);
        }
        ASSERT_TRUE(waitReady(*picture));
        ASSERT_TRUE(picture->HasPixels());
        EXPECT_EQ(picture->planarPixels() != nullptr, c.opaque);
        SDL_Texture* texture = cache.Get(*picture);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(cache.bytes(), c.bytes);
        EXPECT_FALSE(picture->HasPixels());
        EXPECT_EQ(picture->planarPixels(), nullptr);
        const SDL_Color drawn = Drawn(renderer, target, texture);
        EXPECT_NEAR(drawn.r, 180, 3);
        EXPECT_NEAR(drawn.g, 60, 3);
        EXPECT_NEAR(drawn.b, 20, 3);
    }

    SpritePtr cut = Sprite::Encoded("\x89PNG not really", 16, 8, "Images/cut");
    cut->DecodeAhead();
    ASSERT_TRUE(waitReady(*cut));
    EXPECT_EQ(cache.Get(*cut), nullptr);
    cut->DecodeAhead();  // not tried again
    EXPECT_TRUE(cut->Ready());
    EXPECT_EQ(cut->surface(), nullptr);

    FilePicture(64, 64, true, 1, 2, 3)->DecodeAhead();  // dropped at once: waited for and freed
}

}  // namespace
}  // namespace ht
