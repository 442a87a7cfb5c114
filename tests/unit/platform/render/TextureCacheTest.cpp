#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/assets/Sprite.h"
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
    TextureCache cache(renderer, {.idleFrames = 3, .maxTextures = 100, .maxBytes = 1 << 30});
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
    TextureCache cache(renderer, {.idleFrames = 1000, .maxTextures = 2, .maxBytes = 1 << 30});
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

}  // namespace
}  // namespace ht
