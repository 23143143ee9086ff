#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Subscription.h"

namespace engine {

// Multicast callbacks. A subscription is keyed by (object, member function), or by an explicit
// (owner, tag) pair for lambdas, so adding the same handler twice leaves one subscription.
// Handlers may add or remove subscriptions while the event is being invoked: removed handlers are
// not called any more, added ones are called from the next invocation on. A handler may even
// replace itself or destroy the object that holds the event.
template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A copy or a move starts with its own subscriptions' lifetime: tokens of the source never
    // reach into it.
    Event(const Event& other) : subscriptions_(other.subscriptions_) {}
    Event& operator=(const Event& other) {
        subscriptions_ = other.subscriptions_;
        return *this;
    }

    // A subscription that lasts as long as the returned token.
    engine::Subscription Subscribe(Handler handler) {
        auto key = std::make_shared<char>();
        const void* owner = key.get();
        Insert(MakeKey(owner, kTokenTag), std::move(handler));
        std::weak_ptr<char> alive = lifetime_;
        return engine::Subscription([this, alive, key, owner] {
            if (alive.lock()) Remove(owner, kTokenTag);
        });
    }

    template <typename T>
    void Add(T* object, void (T::*member)(Args...)) {
        Insert(MakeKey(object, member),
               [object, member](Args... args) { (object->*member)(args...); });
    }
    template <typename T>
    void Remove(T* object, void (T::*member)(Args...)) {
        Erase(MakeKey(object, member));
    }

    // For lambdas: the (owner, tag) pair identifies the subscription.
    void Add(const void* owner, int tag, Handler handler) {
        Insert(MakeKey(owner, tag), std::move(handler));
    }
    void Remove(const void* owner, int tag = 0) { Erase(MakeKey(owner, tag)); }
    // Removes every subscription of an object, whatever its handler.
    void RemoveAll(const void* owner) {
        for (auto& s : subscriptions_)
            if (s->key.object == owner) s->removed = true;
        Compact();
    }
    void Clear() {
        for (auto& s : subscriptions_) s->removed = true;
        subscriptions_.clear();
    }

    void Invoke(Args... args) {
        // Nothing of this event is touched after the first call: the handler may have destroyed
        // it. Each call holds its own reference to the handler, which a re-subscription replaces.
        const auto snapshot = subscriptions_;
        for (const auto& s : snapshot) {
            if (s->removed) continue;
            const std::shared_ptr<const Handler> handler = s->handler;
            (*handler)(args...);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

    size_t Count() const {
        size_t n = 0;
        for (auto& s : subscriptions_)
            if (!s->removed) ++n;
        return n;
    }
    bool Empty() const { return Count() == 0; }

  private:
    static constexpr int kTokenTag = -1;

    struct Key {
        const void* object = nullptr;
        std::type_index type = typeid(void);
        std::array<unsigned char, 2 * sizeof(void*)> member{};
        bool operator==(const Key& other) const {
            return object == other.object && type == other.type && member == other.member;
        }
    };
    struct Entry {
        Key key;
        std::shared_ptr<const Handler> handler;
        bool removed = false;
    };

    template <typename T, typename M>
    static Key MakeKey(T* object, M member) {
        static_assert(sizeof(M) <= 2 * sizeof(void*), "member pointer too large for a key");
        Key key{static_cast<const void*>(object), typeid(M), {}};
        std::memcpy(key.member.data(), &member, sizeof(M));
        return key;
    }
    static Key MakeKey(const void* owner, int tag) {
        Key key{owner, typeid(int), {}};
        std::memcpy(key.member.data(), &tag, sizeof(tag));
        return key;
    }

    void Insert(Key key, Handler handler) {
        auto shared = std::make_shared<const Handler>(std::move(handler));
        for (auto& s : subscriptions_) {
            if (!s->removed && s->key == key) {  // already subscribed: stays one subscription
                s->handler = std::move(shared);
                return;
            }
        }
        subscriptions_.push_back(std::make_shared<Entry>(Entry{key, std::move(shared), false}));
    }
    void Erase(const Key& key) {
        for (auto& s : subscriptions_)
            if (s->key == key) s->removed = true;
        Compact();
    }
    void Compact() {
        std::erase_if(subscriptions_, [](const auto& s) { return s->removed; });
    }

    std::vector<std::shared_ptr<Entry>> subscriptions_;
    std::shared_ptr<char> lifetime_ = std::make_shared<char>();
};

}  // namespace engine
