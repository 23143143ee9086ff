#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace WordSearch {

// The words found on the board in play, each as its letters stand in the grid (spaces removed).
// A set that remembers insertion order: the save file lists the words in the order they were
// found, and restoring them keeps it.
class FoundWordSet {
  public:
    bool Contains(std::u16string_view word) const {
        return index_.count(std::u16string(word)) != 0;
    }
    // False when the word was already there.
    bool Add(std::u16string word) {
        if (!index_.insert(word).second) return false;
        order_.push_back(std::move(word));
        return true;
    }
    void Clear() {
        index_.clear();
        order_.clear();
    }
    size_t Count() const { return order_.size(); }
    size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    const std::vector<std::u16string>& Words() const { return order_; }
    auto begin() const { return order_.begin(); }
    auto end() const { return order_.end(); }

  private:
    std::unordered_set<std::u16string> index_;
    std::vector<std::u16string> order_;
};

}  // namespace WordSearch
