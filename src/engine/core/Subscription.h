#pragma once

#include <functional>
#include <utility>

namespace engine {

// What subscribing hands back: the subscription lasts as long as this token. Destroying the
// token (or Release) unsubscribes; a token outliving its source does nothing when released.
// Screens and components keep their tokens as members, so teardown unsubscribes without a
// hand-kept list.
class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> release) : release_(std::move(release)) {}
    ~Subscription() { Release(); }

    Subscription(Subscription&& other) noexcept : release_(std::exchange(other.release_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Release();
            release_ = std::exchange(other.release_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Release() {
        if (auto release = std::exchange(release_, {})) release();
    }
    bool Active() const { return static_cast<bool>(release_); }

  private:
    std::function<void()> release_;
};

}  // namespace engine
