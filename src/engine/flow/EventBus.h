#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subscription.h"

namespace engine::flow {

// Named game events ("LevelCompleted", "CoinsChanged"), optionally with a payload.
//
// A listener added with an owner token (usually the listening object's `this`) is keyed by
// (owner, event name): adding it again replaces the callback and keeps one listener, so
// "remove, then add" and "add twice" both leave exactly one. Raise() calls each listener present
// when it began at most once, in the order they were added: a listener removed during the raise
// is not called if it has not run yet, and one added during the raise waits for the next raise.
class EventBus {
  public:
    using Listener = std::function<void()>;
    using PayloadListener = std::function<void(const std::any& payload)>;
    using ListenerId = int;

    ListenerId AddListener(std::string_view name, Listener listener, const void* owner = nullptr);
    ListenerId AddListener(std::string_view name, PayloadListener listener,
                           const void* owner = nullptr);
    // Removed just before its first call.
    ListenerId AddOnceListener(std::string_view name, Listener listener,
                               const void* owner = nullptr);
    ListenerId AddOnceListener(std::string_view name, PayloadListener listener,
                               const void* owner = nullptr);

    // A listener that lasts as long as the returned token (a screen keeps it as a member).
    engine::Subscription Subscribe(std::string_view name, Listener listener);
    engine::Subscription Subscribe(std::string_view name, PayloadListener listener);

    bool RemoveListener(ListenerId id);
    bool RemoveListener(std::string_view name, const void* owner);
    // Every listener of that owner, for any event; returns how many.
    int RemoveOwner(const void* owner);
    void Clear();

    void Raise(std::string_view name);
    void Raise(std::string_view name, const std::any& payload);

    int ListenerCount(std::string_view name) const;
    bool HasListener(std::string_view name, const void* owner) const;

  private:
    struct Entry {
        ListenerId id = 0;
        const void* owner = nullptr;
        PayloadListener call;
        bool once = false;
        bool removed = false;
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    ListenerId Add(std::string_view name, PayloadListener listener, const void* owner, bool once);
    void Erase(std::string_view name, std::shared_ptr<Entry> entry);

    std::map<std::string, List, std::less<>> listeners_;
    ListenerId nextId_ = 1;
    // Tokens check it before they reach into a bus that is gone.
    std::shared_ptr<char> lifetime_ = std::make_shared<char>();
};

}  // namespace engine::flow
