#include "core/WordPicker.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "core/PuzzleText.h"
#include "engine/core/Random.h"

namespace WordSearch {

void WordPicker::SortAndTrim(std::vector<std::u16string>& pool, int maxWordLength) {
    std::sort(pool.begin(), pool.end(),
              [](const std::u16string& a, const std::u16string& b) { return a.size() > b.size(); });
    size_t first = 0;
    while (first < pool.size() &&
           static_cast<int>(PuzzleText::RemoveSpaces(pool[first]).size()) > maxWordLength)
        ++first;
    pool.erase(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(first));
}

std::vector<std::vector<std::u16string>> WordPicker::Buckets(
    const std::vector<std::u16string>& pool) {
    std::vector<std::vector<std::u16string>> buckets;
    for (const auto& word : pool) {
        if (buckets.empty() || buckets.back().front().size() != word.size()) buckets.emplace_back();
        buckets.back().push_back(word);
    }
    return buckets;
}

int WordPicker::DrawCount(int bucketIndex, int b) {
    if (b < 1) return 1;
    return static_cast<int>(std::floor(static_cast<double>(bucketIndex) / b)) + 1;
}

std::vector<std::u16string> WordPicker::Pick(std::vector<std::u16string> pool, const Limits& limits,
                                             engine::Random& random) {
    SortAndTrim(pool, limits.maxWordLength);
    auto buckets = Buckets(pool);
    const int n = static_cast<int>(buckets.size());
    const int divider = limits.lengthChoiceDivider > 0 ? limits.lengthChoiceDivider : 1;
    const int b = n / divider;

    std::vector<std::u16string> picked;
    std::unordered_set<std::u16string> pickedKeys;
    const auto full = [&] { return static_cast<int>(picked.size()) >= limits.maxWords; };
    if (full()) return picked;

    while (true) {
        int emptyCount = 0;
        bool changed = false;
        for (int j = 0; j < n; ++j) {
            auto& bucket = buckets[static_cast<size_t>(j)];
            if (bucket.empty()) {
                ++emptyCount;
                continue;
            }
            const int draws = DrawCount(j, b);
            for (int d = 0; d < draws && !bucket.empty(); ++d) {
                const int index = random.Range(0, static_cast<int>(bucket.size()));
                const std::u16string& word = bucket[static_cast<size_t>(index)];
                const std::u16string key =
                    PuzzleText::NormalizedKey(PuzzleText::RemoveCarriageReturns(word));
                // A draw that hits an empty or repeated word picks nothing but still counts as a
                // draw; the word can never be picked, so it leaves the bucket (left in, a bucket
                // of such words would never run dry).
                if (key.empty() || pickedKeys.count(key) != 0) {
                    bucket.erase(bucket.begin() + index);
                    changed = true;
                    continue;
                }
                pickedKeys.insert(key);
                picked.push_back(PuzzleText::RemoveCarriageReturns(word));
                bucket.erase(bucket.begin() + index);
                changed = true;
                if (full()) return picked;
            }
        }
        // Every draw takes a word out of its bucket, so a pass that changes nothing only happens
        // with every bucket empty; checking it keeps the loop finite whatever the pool holds.
        if (emptyCount == n || !changed) break;
    }
    return picked;
}

}  // namespace WordSearch
