#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Subscription.h"

namespace engine::ui {

// A list of callbacks that is safe to change while it runs: a callback may add or remove callbacks
// (a removed one that has not run yet is skipped, an added one runs from the next Invoke on) and
// may even destroy the object that owns the list.
template <typename... Args>
class Callbacks {
  public:
    using Function = std::function<void(Args...)>;
    using Id = int;

    Id Add(Function function) {
        auto entry = std::make_shared<Entry>();
        entry->id = nextId_++;
        entry->function = std::move(function);
        entries_.push_back(std::move(entry));
        return entries_.back()->id;
    }

    Callbacks() = default;
    // A copy has its own lifetime: tokens of the source never reach into it.
    Callbacks(const Callbacks& other) : entries_(other.entries_), nextId_(other.nextId_) {}
    Callbacks& operator=(const Callbacks& other) {
        entries_ = other.entries_;
        nextId_ = other.nextId_;
        return *this;
    }

    // A callback that lasts as long as the returned token.
    engine::Subscription Subscribe(Function function) {
        const Id id = Add(std::move(function));
        std::weak_ptr<char> alive = lifetime_;
        return engine::Subscription([this, alive, id] {
            if (alive.lock()) Remove(id);
        });
    }

    // Returns false when no callback has that id.
    bool Remove(Id id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }

    void Clear() {
        for (auto& entry : entries_) entry->removed = true;
        entries_.clear();
    }

    bool Empty() const { return entries_.empty(); }
    size_t Count() const { return entries_.size(); }

    // Runs on a snapshot and never touches the list after the first call, so the owner may be
    // destroyed by one of the callbacks.
    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (!entry->removed && entry->function) entry->function(args...);
        }
    }

  private:
    struct Entry {
        Id id = 0;
        Function function;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    Id nextId_ = 1;
    std::shared_ptr<char> lifetime_ = std::make_shared<char>();
};

}  // namespace engine::ui
