#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine is waiting for. The scheduler resumes it when the wait is over.
struct WaitState {
    enum class Kind { None, Seconds, RealSeconds, Frames, EndOfFrame, Until, Child };
    Kind kind = Kind::None;
    double remaining = 0;  // seconds, or frames for Kind::Frames
    std::function<bool()> predicate;
    uint64_t setOnFrame = 0;  // a wait set during a frame starts counting on the next one
};

// A step-wise routine: a C++20 coroutine that suspends on the waits below. Parameters of a routine
// function must be taken by value: the routine outlives the call that started it.
//
//   engine::Routine Blink(Element* e) { co_await Wait::Seconds(0.5); e->SetActive(false); }
class Routine {
  public:
    struct promise_type {
        WaitState wait;
        std::coroutine_handle<promise_type> child;  // a nested routine this one awaits
        bool owned = true;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle Release() { return std::exchange(handle_, {}); }

    // `co_await OtherRoutine(...)` runs the other routine to its end before this one goes on.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle parent) noexcept {
            parent.promise().child = child;
            parent.promise().wait = {WaitState::Kind::Child, 0, {}, 0};
        }
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

  private:
    void Reset() {
        if (handle_) {
            DestroyChain(handle_);
            handle_ = {};
        }
    }

  public:
    // Destroys a routine frame and every nested routine it is waiting for.
    static void DestroyChain(Handle handle) {
        while (handle) {
            Handle child = handle.promise().child;
            handle.promise().child = {};
            handle.destroy();
            handle = child;
        }
    }

  private:
    Handle handle_;
};

namespace Wait {

struct Awaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) noexcept {
        handle.promise().wait = std::move(state);
    }
    void await_resume() const noexcept {}
};

// Game time: does not advance while the time scale is 0.
inline Awaiter Seconds(double seconds) {
    return {{WaitState::Kind::Seconds, seconds, {}, 0}};
}
// Real time: ignores the time scale.
inline Awaiter RealSeconds(double seconds) {
    return {{WaitState::Kind::RealSeconds, seconds, {}, 0}};
}
// Resumes after that many frames (1 = the next frame).
inline Awaiter Frames(int frames) {
    return {{WaitState::Kind::Frames, static_cast<double>(frames < 1 ? 1 : frames), {}, 0}};
}
inline Awaiter NextFrame() {
    return Frames(1);
}
// Resumes at the end of the current frame, after rendering data is final.
inline Awaiter EndOfFrame() {
    return {{WaitState::Kind::EndOfFrame, 0, {}, 0}};
}
// Resumes on the first frame (from the next one on) on which the predicate holds.
inline Awaiter Until(std::function<bool()> predicate) {
    return {{WaitState::Kind::Until, 0, std::move(predicate), 0}};
}

}  // namespace Wait

}  // namespace engine
