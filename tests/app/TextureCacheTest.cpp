/*
 * Checks which textures the cache keeps and which it drops, using a real SDL renderer that draws
 * into memory. Tests fill their own cache with 4096-byte textures, mark entries as drawn through
 * Find or Insert, and close frames with EndFrame, after which they look at what is left. A lookup
 * counts as use, so the order of Find, Insert and EndFrame calls decides the outcome.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "app/TextureCache.h"

namespace {

using desktop::TextureCache;

// Textures of a software renderer: no display needed.
class AppTextureCache : public ::testing::Test {
  protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
    }
    // The renderer draws into the surface, so it goes first. Caches are locals of the test bodies
    // and are already gone by now.
    void TearDown() override {
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    // A 32 x 32 texture: 4096 bytes.
    SDL_Texture* Make() {
        return SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 32, 32);
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
};

TEST_F(AppTextureCache, OverBudgetTheLeastRecentlyDrawnGoFirst) {
    TextureCache cache(3 * 4096, /*keepFrames=*/1, /*idleFrames=*/1000);
    for (const char* key : {"a", "b", "c"}) {
        cache.Insert(key, Make(), 32, 32);
        cache.EndFrame();
    }
    cache.Find("a");  // drawn again: now the newest
    cache.Insert("d", Make(), 32, 32);
    cache.EndFrame();
    // Four textures need 16384 bytes against a budget of 12288, so one must go: b, last used in
    // the second frame.
    EXPECT_EQ(cache.Count(), 3u);
    EXPECT_EQ(cache.Bytes(), 3u * 4096);
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_NE(cache.Find("a"), nullptr);
    EXPECT_NE(cache.Find("c"), nullptr);
    EXPECT_NE(cache.Find("d"), nullptr);
}

TEST_F(AppTextureCache, WhatTheFrameDrawsStaysEvenOverBudget) {
    TextureCache cache(4096, /*keepFrames=*/1, /*idleFrames=*/1000);
    for (int i = 0; i < 5; ++i) cache.Insert("k" + std::to_string(i), Make(), 32, 32);
    cache.EndFrame();
    EXPECT_EQ(cache.Count(), 5u);  // all drawn in the frame that just ended
    cache.Find("k4");
    cache.EndFrame();
    EXPECT_EQ(cache.Count(), 1u);  // the next frame drew one; the others went
    EXPECT_NE(cache.Find("k4"), nullptr);
}

TEST_F(AppTextureCache, IdleEntriesGoWithinBudgetToo) {
    TextureCache cache(1u << 30, /*keepFrames=*/2, /*idleFrames=*/60);
    cache.Insert("old", Make(), 32, 32);
    cache.Insert("used", Make(), 32, 32);
    for (int frame = 0; frame < 100; ++frame) {
        cache.Find("used");
        cache.EndFrame();
    }
    // Both textures take 8192 bytes, far below the budget; old goes because its 60 idle frames run
    // out within these 100.
    EXPECT_EQ(cache.Find("old"), nullptr);
    EXPECT_NE(cache.Find("used"), nullptr);
    EXPECT_EQ(cache.Created(), 2u);
}

TEST_F(AppTextureCache, InsertingAKeyAgainReplacesItsTexture) {
    TextureCache cache(1u << 20);
    cache.Insert("k", Make(), 32, 32);
    const desktop::CachedTexture* second = cache.Insert("k", Make(), 16, 8);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(cache.Count(), 1u);
    // The byte count follows the size passed to Insert, 16 x 8 x 4 = 512, not the real 32 x 32
    // texture.
    EXPECT_EQ(cache.Bytes(), 16u * 8 * 4);
    EXPECT_EQ(cache.Find("k")->width, 16);
}

}  // namespace
