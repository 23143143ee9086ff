#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace desktop {

struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

// Textures by key, dropped when they have not been drawn for a while. Entries drawn in the last
// `keepFrames` frames always stay; older ones go first once the cache holds more than its byte
// budget, and any entry idle for `idleFrames` goes regardless, so memory follows what the screen
// shows rather than everything it ever showed.
class TextureCache {
  public:
    TextureCache(size_t byteBudget, int keepFrames = 2, int idleFrames = 90)
        : budget_(byteBudget), keepFrames_(keepFrames), idleFrames_(idleFrames) {}
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The entry (marked as drawn this frame) or nullptr.
    const CachedTexture* Find(const std::string& key);
    // Takes ownership of the texture; replaces an entry with the same key.
    const CachedTexture* Insert(std::string key, SDL_Texture* texture, int width, int height);
    // Once per frame, after drawing.
    void EndFrame();
    void Clear();

    size_t Bytes() const { return bytes_; }
    size_t Count() const { return entries_.size(); }
    // Textures created since the cache was made (misses), for tests and benchmarks.
    uint64_t Created() const { return created_; }

  private:
    struct Entry {
        CachedTexture texture;
        uint64_t lastUsed = 0;
        size_t bytes = 0;
    };
    void Erase(std::unordered_map<std::string, Entry>::iterator it);

    std::unordered_map<std::string, Entry> entries_;
    size_t budget_;
    int keepFrames_;
    int idleFrames_;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
    uint64_t created_ = 0;
};

}  // namespace desktop
