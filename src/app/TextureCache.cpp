/*
 * Keeps textures by key and destroys them by age and memory use. Find and Insert stamp entries
 * with the current frame number, and EndFrame compares those stamps to choose what goes. bytes_
 * has to match the stored entries, so single removals go through Erase.
 */
#include "app/TextureCache.h"

#include <algorithm>
#include <vector>

namespace desktop {

const CachedTexture* TextureCache::Find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUsed = frame_;
    return &it->second.texture;
}

const CachedTexture* TextureCache::Insert(std::string key, SDL_Texture* texture, int width,
                                          int height) {
    if (texture == nullptr) return nullptr;
    // Replacing destroys the old texture at once, so pointers obtained earlier for this key become
    // invalid.
    if (auto it = entries_.find(key); it != entries_.end()) Erase(it);
    Entry entry;
    entry.texture = {texture, width, height};
    entry.lastUsed = frame_;
    // Counted as four bytes a pixel: 200 x 50 makes 40000.
    entry.bytes =
        static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)) * 4;
    bytes_ += entry.bytes;
    ++created_;
    auto [it, inserted] = entries_.emplace(std::move(key), entry);
    // unordered_map keeps element addresses when it grows, so this pointer holds until the entry
    // is erased.
    return &it->second.texture;
}

void TextureCache::Erase(std::unordered_map<std::string, Entry>::iterator it) {
    bytes_ -= it->second.bytes;
    SDL_DestroyTexture(it->second.texture.texture);
    entries_.erase(it);
}

void TextureCache::EndFrame() {
    const uint64_t now = frame_++;
    // Within budget, idle entries are looked for every 30th frame only. With idleFrames 90, an
    // entry last drawn in frame 1 goes at frame 120.
    const bool sweepIdle = now % 30 == 0;
    if (!sweepIdle && bytes_ <= budget_) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Erase invalidates its iterator, so the next one is taken first.
        auto next = std::next(it);
        if (now - it->second.lastUsed >= static_cast<uint64_t>(idleFrames_)) Erase(it);
        it = next;
    }
    if (bytes_ <= budget_) return;
    // Over budget: oldest first, sparing what was drawn in the last few frames.
    std::vector<std::pair<uint64_t, std::string>> candidates;
    for (const auto& [key, entry] : entries_) {
        // With keepFrames 2, entries from this frame and the previous one are spared, even if the
        // cache then stays over budget.
        if (now - entry.lastUsed >= static_cast<uint64_t>(keepFrames_))
            candidates.emplace_back(entry.lastUsed, key);
    }
    std::sort(candidates.begin(), candidates.end());
    for (const auto& candidate : candidates) {
        if (bytes_ <= budget_) break;
        Erase(entries_.find(candidate.second));
    }
}

void TextureCache::Clear() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture.texture);
    entries_.clear();
    bytes_ = 0;
}

}  // namespace desktop
