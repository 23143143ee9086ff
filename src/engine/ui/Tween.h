#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Ease.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"

// Tweens: values of the element tree (or anything reachable through a getter and a setter)
// animated over time, owned and advanced once a frame by a TweenManager.
namespace engine::ui {

enum class LoopType {
    Restart,  // every loop plays from the start again
    Yoyo,     // every other loop plays backwards
};

class Tween;
class Sequence;
class TweenManager;

namespace detail {

// The state of one tween. Game code holds Tween / Sequence handles, never these.
class TweenCore {
  public:
    virtual ~TweenCore() = default;

    // Settings.
    float delay = 0.0f;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool realTime = false;
    bool paused = false;
    Ref<Element> target;
    bool hasTarget = false;
    Logger* log = nullptr;
    Callbacks<> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    double position = 0.0;  // seconds since the tween was made, delay included
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool nested = false;  // inside a sequence, which advances it
    int completedLoops = 0;

    // One loop, delay excluded.
    virtual double LoopDuration() const = 0;
    // Delay plus every loop (infinity for endless loops).
    double FullDuration() const;
    // As a sequence plays it: endless loops count once.
    double NestedDuration() const;
    bool TargetAlive() const { return !hasTarget || target.Get() != nullptr; }
    virtual bool Targets(const Element* element) const {
        return hasTarget && element != nullptr && target.Get() == element;
    }
    // Stops tweens inside this one that animate the element.
    virtual void StopTarget(const Element* element) { (void)element; }
    // This tween is over: the tweens inside it are over too (their OnKill runs).
    virtual void EndInner() {}

    // Top level: moves time on; true once the tween is over (completed or killed).
    bool Advance(double delta);
    // Inside a sequence: puts the tween at that time (delay included).
    void Seek(double time);
    void Kill(bool complete);

  protected:
    // Reads start values when the tween starts (after its delay).
    virtual void Capture() {}
    virtual void Render(float eased, bool forward) = 0;
    // A Restart loop begins: go back to the start state.
    virtual void Rewind() {}

  private:
    bool Process();
    void RenderLoop(double local, int loopIndex);
    void Finish();
    int seekLoop_ = 0;
};

template <typename T>
T AddValues(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, Color>) {
        return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
    } else {
        return a + b;
    }
}

template <typename T>
T LerpValues(const T& a, const T& b, float t) {
    if constexpr (std::is_same_v<T, float>) {
        return a + (b - a) * t;
    } else {
        return T::Lerp(a, b, t);
    }
}

// From -> to through a getter and a setter.
template <typename T>
class ValueTween final : public TweenCore {
  public:
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T from{};
    T to{};
    T endValue{};
    float duration = 0.0f;
    bool hasFrom = false;
    bool relative = false;

    double LoopDuration() const override { return duration; }

    void SetFrom(const T& value) {
        from = value;
        hasFrom = true;
        // Show the start value now, so the element does not sit at its old value until the
        // tween starts.
        if (!started && TargetAlive() && setter) setter(from);
    }

  protected:
    void Capture() override {
        if (!TargetAlive()) return;
        if (!hasFrom && getter) from = getter();
        to = relative ? AddValues(from, endValue) : endValue;
    }
    void Render(float eased, bool) override {
        if (!TargetAlive() || !setter) return;
        setter(LerpValues(from, to, eased));
    }
};

// Tweens and callbacks placed on one timeline.
class SequenceCore final : public TweenCore {
  public:
    struct Item {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween;  // or
        std::function<void()> callback;
        bool fired = false;
    };

    std::vector<Item> items;
    double cursor = 0.0;     // where Append puts the next tween
    double lastStart = 0.0;  // where Join puts it

    double LoopDuration() const override;
    void StopTarget(const Element* element) override;
    void EndInner() override;
    bool Add(const std::shared_ptr<TweenCore>& tween, double start);
    void AddCallback(std::function<void()> callback, double start);

  protected:
    void Render(float eased, bool forward) override;
    void Rewind() override { MoveTo(0.0); }

  private:
    void MoveTo(double target);
    double ItemEnd(const Item& item) const;
    double time_ = 0.0;
    bool placed_ = false;
};

}  // namespace detail

// What both handles offer. A handle is weak: once its tween is over, every call does nothing
// and IsActive() is false.
template <typename Self>
class TweenControls {
  public:
    bool IsActive() const {
        auto core = core_.lock();
        return core && !core->killed;
    }
    bool IsPlaying() const {
        auto core = core_.lock();
        return core && !core->killed && !core->paused;
    }
    // Seconds, delay and loops included (infinity for endless loops).
    float Duration() const {
        auto core = core_.lock();
        return core ? static_cast<float>(core->FullDuration()) : 0.0f;
    }
    float Elapsed() const {
        auto core = core_.lock();
        return core ? static_cast<float>(core->position) : 0.0f;
    }
    int CompletedLoops() const {
        auto core = core_.lock();
        return core ? core->completedLoops : 0;
    }

    Self& SetEase(Ease ease) {
        return Set([ease](detail::TweenCore& c) { c.ease = ease; });
    }
    Self& SetDelay(float seconds) {
        return Set([seconds](detail::TweenCore& c) { c.delay = seconds < 0.0f ? 0.0f : seconds; });
    }
    // count -1 loops forever.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Set([count, type](detail::TweenCore& c) {
            c.loops = count < 0 ? -1 : count;
            c.loopType = type;
        });
    }
    // true: advance with real (unscaled) time, so the tween runs while the game is paused.
    Self& SetUpdate(bool realTime) {
        return Set([realTime](detail::TweenCore& c) { c.realTime = realTime; });
    }
    Self& UseRealTime() { return SetUpdate(true); }
    // Links the tween to an element: it stops when the element is destroyed and
    // TweenManager::KillTarget finds it. Element tweens link themselves.
    Self& SetTarget(Element* element) {
        return Set([element](detail::TweenCore& c) {
            c.target = element;
            c.hasTarget = element != nullptr;
        });
    }
    Self& OnStart(std::function<void()> f) { return Hook(&detail::TweenCore::onStart, f); }
    Self& OnUpdate(std::function<void()> f) { return Hook(&detail::TweenCore::onUpdate, f); }
    // After every loop.
    Self& OnStepComplete(std::function<void()> f) {
        return Hook(&detail::TweenCore::onStepComplete, f);
    }
    Self& OnComplete(std::function<void()> f) { return Hook(&detail::TweenCore::onComplete, f); }
    // When the tween ends for any reason: completed, killed, or its target destroyed.
    Self& OnKill(std::function<void()> f) { return Hook(&detail::TweenCore::onKill, f); }
    Self& Pause() {
        return Set([](detail::TweenCore& c) { c.paused = true; });
    }
    Self& Play() {
        return Set([](detail::TweenCore& c) { c.paused = false; });
    }
    // complete: jump to the end first (end values set, OnComplete runs).
    void Kill(bool complete = false) {
        if (auto core = core_.lock()) core->Kill(complete);
    }

    const std::weak_ptr<detail::TweenCore>& Core() const { return core_; }

  protected:
    TweenControls() = default;
    explicit TweenControls(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    template <typename F>
    Self& Set(F&& change) {
        if (auto core = core_.lock(); core && !core->killed) change(*core);
        return static_cast<Self&>(*this);
    }
    Self& Hook(Callbacks<> detail::TweenCore::*hooks, std::function<void()>& f) {
        if (auto core = core_.lock(); core && !core->killed) ((*core).*hooks).Add(std::move(f));
        return static_cast<Self&>(*this);
    }

    std::weak_ptr<detail::TweenCore> core_;
};

class Tween : public TweenControls<Tween> {
  public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : TweenControls(std::move(core)) {}

    // Start from this value instead of the current one (applied at once). Ignored when the
    // type does not match the tween's value.
    Tween& From(float value) { return SetFrom(value); }
    Tween& From(Vec2 value) { return SetFrom(value); }
    Tween& From(Color value) { return SetFrom(value); }
    // The end value is an offset from the start value ("move by").
    Tween& SetRelative(bool relative = true);

  private:
    template <typename T>
    Tween& SetFrom(const T& value) {
        if (auto core = core_.lock(); core && !core->killed) {
            if (auto* typed = dynamic_cast<detail::ValueTween<T>*>(core.get()))
                typed->SetFrom(value);
        }
        return *this;
    }
};

// A timeline of tweens, intervals and callbacks. Tweens added to a sequence are played by it
// (their own delay and loops included; endless loops play once) and leave the manager's list.
// Callbacks run, in the order they were added, when the sequence's time passes them going
// forward; a yoyo loop playing backwards re-arms them.
class Sequence : public TweenControls<Sequence> {
  public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<detail::TweenCore> core) : TweenControls(std::move(core)) {}

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    Sequence& Append(const Sequence& sequence) { return Append(sequence.AsTween()); }
    // Alongside the previously added tween (same start).
    Sequence& Join(const Tween& tween);
    Sequence& Join(const Sequence& sequence) { return Join(sequence.AsTween()); }
    // At an absolute time; does not move the end of the timeline for Append.
    Sequence& Insert(float time, const Tween& tween);
    Sequence& Insert(float time, const Sequence& sequence) {
        return Insert(time, sequence.AsTween());
    }
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    Tween AsTween() const { return Tween(core_); }

  private:
    detail::SequenceCore* Live() const;
};

// Owns every running tween and advances them once a frame. The factories start tweens at once
// (the first Update moves them); they read their start values when their delay is over. Tweens
// ease with OutQuad unless told otherwise; sequences map their time linearly.
class TweenManager {
  public:
    TweenManager() = default;
    // Mistakes in building sequences are reported here.
    explicit TweenManager(Logger& log) : log_(&log) {}
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Generic tweens. Link them to an element with SetTarget() when the setter touches one.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
             float duration);
    Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
             float duration);
    Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
             float duration);

    // Element tweens (linked to the element).
    Tween Fade(Element* element, float alpha, float duration);
    Tween Move(Element* element, Vec2 anchoredPosition, float duration);
    Tween MoveX(Element* element, float x, float duration);
    Tween MoveY(Element* element, float y, float duration);
    Tween Scale(Element* element, Vec2 scale, float duration);
    Tween Scale(Element* element, float scale, float duration) {
        return Scale(element, Vec2{scale, scale}, duration);
    }
    Tween Rotate(Element* element, float degrees, float duration);
    Tween Resize(Element* element, Vec2 size, float duration);
    Tween ColorTo(Graphic* graphic, Color color, float duration);
    Tween FadeColor(Graphic* graphic, float alpha, float duration);
    Tween Fill(Image* image, float amount, float duration);

    // Runs the callback after `delay` seconds of game time (UseRealTime() for real time).
    Tween DelayedCall(float delay, std::function<void()> callback);
    // An empty timeline to fill straight away; it plays from the next Update.
    Sequence CreateSequence();

    // Advances game-time tweens by scaledDelta and real-time ones by unscaledDelta. Tweens
    // made during the update start moving on the next one.
    void Update(float scaledDelta, float unscaledDelta);

    void Kill(const Tween& tween, bool complete = false);
    void Kill(const Sequence& sequence, bool complete = false) {
        Kill(sequence.AsTween(), complete);
    }
    // Kills every tween linked to the element (and stops those inside sequences); returns how
    // many top-level tweens it killed.
    int KillTarget(const Element* element, bool complete = false);
    void KillAll(bool complete = false);
    bool IsActive(const Tween& tween) const { return tween.IsActive(); }
    bool IsTweening(const Element* element) const;
    // Top-level tweens still running.
    int ActiveCount() const;

  private:
    template <typename T, typename Getter, typename Setter>
    Tween Make(Getter getter, Setter setter, const T& to, float duration, Element* target);
    std::shared_ptr<detail::TweenCore> Register(std::shared_ptr<detail::TweenCore> core);
    void Sweep();

    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    Logger* log_ = nullptr;
    bool updating_ = false;
};

}  // namespace engine::ui
