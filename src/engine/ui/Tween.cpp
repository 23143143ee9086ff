/*
 * Animates values over time, alone or on a sequence's timeline. TweenManager owns the top-level
 * tweens, and Update feeds each a time step through Advance, which runs Process to render loops
 * and fire callbacks. A sequence is itself a tween: its Render moves a playhead, and MoveTo places
 * the children with Seek instead of Advance. Adding a tween to a sequence marks it nested, after
 * which the manager skips it and drops it from its list. Callbacks may kill or add tweens at
 * almost any point, so `killed` is rechecked after they run, and lists are walked by index or from
 * a snapshot.
 */
#include "engine/ui/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"

namespace engine::ui {

namespace detail {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

}  // namespace

double TweenCore::FullDuration() const {
    // Endless tweens have no end to jump to; Kill asks for this value only when the loop count is
    // not negative.
    if (loops < 0) return kInfinity;
    return delay + LoopDuration() * std::max(1, loops);
}

double TweenCore::NestedDuration() const {
    // Endless loops count as one here, which keeps a sequence's cursor and length finite. With
    // delay 0.5, a loop of 2 and 3 loops the result is 6.5.
    return delay + LoopDuration() * std::max(1, loops);
}

void TweenCore::RenderLoop(double local, int loopIndex) {
    const double duration = LoopDuration();
    const bool forward = loopType == LoopType::Restart || loopIndex % 2 == 0;
    double fraction = duration > 0.0 ? std::clamp(local / duration, 0.0, 1.0) : 1.0;
    // The fraction is mirrored before easing, so a yoyo's way back retraces the same curve. In
    // loop 1, a quarter of the way through, the fraction is 0.75.
    if (!forward) fraction = 1.0 - fraction;
    Render(Evaluate(ease, static_cast<float>(fraction)), forward);
}

void TweenCore::Finish() {
    if (killed) return;
    // Set before the callbacks run, so a Kill or Finish made from within them returns at once.
    killed = true;
    EndInner();
    onKill.Invoke();
}

bool TweenCore::Advance(double delta) {
    if (killed) return true;
    // The target is tested before any getter or setter runs, because those hold a raw pointer to
    // the element.
    if (!TargetAlive()) {
        Kill(false);
        return true;
    }
    if (paused) return false;
    position += delta;
    return Process();
}

bool TweenCore::Process() {
    // Nothing is captured or rendered during the delay, so the start value is the one in place
    // when the delay ends.
    if (position < delay) return false;
    if (!started) {
        started = true;
        Capture();
        onStart.Invoke();
        if (killed) return true;
    }
    const double duration = LoopDuration();
    const double t = position - delay;
    // A tween without length renders its end once and completes, whatever its loop count. It must
    // leave here, as the loop below divides by the duration.
    if (duration <= 0.0) {
        Render(Evaluate(ease, 1.0f), true);
        onUpdate.Invoke();
        if (killed) return true;
        completedLoops = std::max(1, loops);
        onStepComplete.Invoke();
        if (killed) return true;
        completed = true;
        onComplete.Invoke();
        Finish();
        return true;
    }
    while (!killed) {
        // A long hitch under a short endless tween: skip whole loops (keeping the yoyo
        // direction) instead of running every one of them. Counted loops all run, so each
        // gets its step callback.
        const double behind = std::floor((t - completedLoops * duration) / duration) - 2.0;
        // With a loop of 0.5 and t = 5.75 from loop 0, behind is 11 - 2 = 9. Restart skips 9
        // loops; yoyo skips 8, so the parity and with it the direction stay the same. The
        // remaining loops then run normally.
        if (loops < 0 && behind > 0.0) {
            auto skip = static_cast<int>(std::min(behind, 1e9));
            if (loopType == LoopType::Yoyo) skip -= skip % 2;
            completedLoops += skip;
        }
        const double loopStart = completedLoops * duration;
        // The comparison is strict, so a time exactly on a boundary finishes that loop in this
        // call instead of waiting for the next update.
        if (t < loopStart + duration) {
            RenderLoop(t - loopStart, completedLoops);
            onUpdate.Invoke();
            return killed;
        }
        RenderLoop(duration, completedLoops);
        ++completedLoops;
        onUpdate.Invoke();
        if (killed) return true;
        onStepComplete.Invoke();
        if (killed) return true;
        if (loops >= 0 && completedLoops >= std::max(1, loops)) {
            completed = true;
            onComplete.Invoke();
            Finish();
            return true;
        }
        if (loopType == LoopType::Restart) Rewind();
    }
    return true;
}

// Places a nested tween at a time measured from its own start, in either direction. Unlike Process
// it never calls Finish, so a completed child stays usable when its sequence plays backwards or
// loops.
void TweenCore::Seek(double time) {
    if (killed) return;
    if (!TargetAlive()) {
        Kill(false);  // as a tween on its own would be: it ends with its target
        return;
    }
    if (time < delay) {
        // Moving back into the delay shows the first frame again, but a tween that never started
        // has no captured value to show.
        if (started) {
            seekLoop_ = 0;
            RenderLoop(0.0, 0);
            completed = false;
        }
        return;
    }
    if (!started) {
        started = true;
        Capture();
        onStart.Invoke();
        if (killed) return;
    }
    const int count = std::max(1, loops);
    const double duration = LoopDuration();
    const double total = duration * count;
    const double t = std::min(time - delay, total);
    if (duration <= 0.0) {
        Render(Evaluate(ease, 1.0f), true);
    } else {
        int loop = static_cast<int>(std::floor(t / duration));
        double local = t - loop * duration;
        // At the very end the division gives one loop too many: with 3 loops of 2, t = 6 gives
        // loop 3, which becomes the end of loop 2.
        if (loop >= count) {
            loop = count - 1;
            local = duration;
        }
        while (seekLoop_ < loop) {
            // Finish the loop we were in before starting the next one.
            RenderLoop(duration, seekLoop_);
            ++seekLoop_;
            onStepComplete.Invoke();
            if (killed) return;
            if (loopType == LoopType::Restart) Rewind();
        }
        seekLoop_ = loop;
        RenderLoop(local, loop);
    }
    if (killed) return;
    onUpdate.Invoke();
    if (t >= total) {
        // The flag stops repeated seeks past the end from firing the callbacks again. Seeking back
        // before the end clears it, so the next pass completes anew. The last loop's step callback
        // fires here, as the loop above covers only the earlier ones.
        if (!completed) {
            completed = true;
            completedLoops = count;
            onStepComplete.Invoke();
            if (killed) return;
            onComplete.Invoke();
        }
    } else {
        completed = false;
    }
}

// With `complete` set, the tween is taken to its end and onComplete fires before onKill. Without
// it, the value stays where it is.
void TweenCore::Kill(bool complete) {
    if (killed) return;
    // `complete` is ignored for a child, since its place in time belongs to the sequence.
    if (nested) {
        // The sequence that plays it skips it from now on.
        killed = true;
        EndInner();
        onKill.Invoke();
        return;
    }
    if (complete) {
        if (!started) {
            started = true;
            Capture();
            onStart.Invoke();
            if (killed) return;
        }
        if (loops >= 0) {
            // Process plays the remaining loops with their callbacks and then finishes the tween
            // itself, which makes the Finish below a no-op.
            position = std::max(position, FullDuration());
            paused = false;
            Process();
        } else {
            // An endless tween completes at the end of the loop it is in.
            RenderLoop(LoopDuration(), completedLoops);
            if (killed) return;
            completed = true;
            onComplete.Invoke();
        }
    }
    Finish();
}

// --- Sequence ----------------------------------------------------------------------------

double SequenceCore::ItemEnd(const Item& item) const {
    return item.tween ? item.start + item.tween->NestedDuration() : item.start;
}

double SequenceCore::LoopDuration() const {
    // The cursor counts as well as the items, so an interval appended at the end lengthens the
    // sequence.
    double end = cursor;
    for (const Item& item : items) end = std::max(end, ItemEnd(item));
    return end;
}

void SequenceCore::StopTarget(const Element* element) {
    for (Item& item : items) {
        if (!item.tween) continue;
        // Only the matching child ends and the rest of the sequence plays on. The call after it
        // reaches children of nested sequences.
        if (item.tween->Targets(element)) item.tween->Kill(false);
        item.tween->StopTarget(element);
    }
}

void SequenceCore::EndInner() {
    // By index over copies: an OnKill may add items to this sequence.
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<TweenCore> tween = items[i].tween;
        if (tween && !tween->killed) tween->Kill(false);
    }
}

bool SequenceCore::Add(const std::shared_ptr<TweenCore>& tween, double start) {
    auto warn = [this](const char* why) {
        if (log != nullptr)
            log->Warning(std::string("[Tween] sequence cannot take a tween: ") + why);
    };
    // The null test has to come first because the later checks read the tween. A refused tween is
    // not marked nested, so a live one in the manager's list keeps running on its own.
    if (!tween || tween->killed) return warn("it is over"), false;
    if (tween.get() == this) return warn("it is the sequence itself"), false;
    if (tween->nested) return warn("it is already in a sequence"), false;
    if (tween->started) return warn("it has already started"), false;
    if (started) return warn("the sequence has already started"), false;
    if (tween->loops < 0) warn("endless loops play once inside a sequence");
    // From here on the manager drops its pointer at the next sweep, and `items` keeps the tween
    // alive.
    tween->nested = true;
    items.push_back({start, tween, {}, false});
    lastStart = start;
    return true;
}

void SequenceCore::AddCallback(std::function<void()> callback, double start) {
    items.push_back({start, nullptr, std::move(callback), false});
}

void SequenceCore::Render(float eased, bool) {
    // The eased fraction becomes a playhead time, so an ease set on a sequence warps the timing of
    // everything in it. CreateSequence sets a linear ease for this reason.
    MoveTo(static_cast<double>(eased) * LoopDuration());
}

void SequenceCore::MoveTo(double target) {
    // The first move starts from -1, so items at time 0 lie ahead of the playhead and are reached
    // even when the target is 0.
    const double from = placed_ ? time_ : -1.0;
    if (placed_ && target == time_) return;
    placed_ = true;
    const bool forward = target >= from;

    // Step through every start, end and callback time on the way, so what happens at an
    // earlier time happens before what happens at a later one however long the frame was.
    std::vector<double> stops;
    const double low = std::min(from, target);
    const double high = std::max(from, target);
    for (const Item& item : items) {
        for (double t : {item.start, ItemEnd(item)})
            if (t > low && t < high) stops.push_back(t);
    }
    // With tween A on 0..1, a callback at 1 and tween B on 1..2, a move from 0.5 to 1.75 stops at
    // 1 and then at 1.75: A ends, the callback runs and B starts before B is taken to 0.75.
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    if (!forward) std::reverse(stops.begin(), stops.end());
    stops.push_back(target);

    double previous = from;
    for (double stop : stops) {
        time_ = stop;
        const double stepLow = std::min(previous, stop);
        const double stepHigh = std::max(previous, stop);
        const size_t count = items.size();
        for (size_t k = 0; k < count; ++k) {
            // Going backwards, items are visited in reverse, so where two write the same value the
            // earlier one has the last word.
            const size_t i = forward ? k : count - 1 - k;
            // Copy what we need: a callback may add items to this sequence.
            Item& item = items[i];
            if (item.tween) {
                const std::shared_ptr<TweenCore> tween = item.tween;
                if (tween->killed) continue;
                const double start = item.start;
                const double end = ItemEnd(item);
                const bool touched = stepHigh >= start && stepLow <= end;
                // Children never reached while going forward are left alone on the way back;
                // seeking them would start them and capture their values at the wrong moment.
                if (!touched || (!forward && !tween->started)) continue;
                tween->Seek(stop - start);
            } else if (forward) {
                if (!item.fired && item.start <= stop) {
                    item.fired = true;
                    const std::function<void()> callback = item.callback;
                    if (callback) callback();
                }
            } else if (item.fired && item.start >= stop) {
                // Going back over a callback does not run it but arms it again for the next
                // forward pass.
                item.fired = false;
            }
            if (killed) return;
        }
        previous = stop;
    }
}

}  // namespace detail

// --- Handles -----------------------------------------------------------------------------

Tween& Tween::SetRelative(bool relative) {
    if (auto core = core_.lock(); core && !core->killed) {
        // The value type is not stored in the handle, so each one is tried. A sequence matches
        // none of them and stays unchanged.
        if (auto* f = dynamic_cast<detail::ValueTween<float>*>(core.get())) f->relative = relative;
        if (auto* v = dynamic_cast<detail::ValueTween<Vec2>*>(core.get())) v->relative = relative;
        if (auto* c = dynamic_cast<detail::ValueTween<Color>*>(core.get())) c->relative = relative;
    }
    return *this;
}

detail::SequenceCore* Sequence::Live() const {
    auto core = core_.lock();
    if (!core || core->killed) return nullptr;
    // The cast relies on Sequence handles being made from a SequenceCore. The local shared_ptr
    // ends here, so the raw pointer stays valid only while the manager's list or a parent sequence
    // owns the core.
    return static_cast<detail::SequenceCore*>(core.get());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (detail::SequenceCore* s = Live()) {
        auto child = tween.Core().lock();
        // An expired handle gives a null child, which Add refuses, so the child is read only after
        // a successful Add.
        if (s->Add(child, s->cursor)) s->cursor += child->NestedDuration();
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (detail::SequenceCore* s = Live()) {
        auto child = tween.Core().lock();
        const double start = s->lastStart;
        // Starts with the tween added last and moves the cursor only if the new one ends later:
        // joining 3 seconds to an appended 1 second puts the cursor at 3.
        if (s->Add(child, start)) s->cursor = std::max(s->cursor, start + child->NestedDuration());
    }
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    // The cursor stays put, but Add records this start, so a Join that follows lines up with the
    // inserted tween.
    if (detail::SequenceCore* s = Live()) s->Add(tween.Core().lock(), std::max(0.0f, time));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (detail::SequenceCore* s = Live()) s->cursor += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (detail::SequenceCore* s = Live()) s->AddCallback(std::move(callback), s->cursor);
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (detail::SequenceCore* s = Live()) s->AddCallback(std::move(callback), std::max(0.0f, time));
    return *this;
}

// --- Manager -----------------------------------------------------------------------------

std::shared_ptr<detail::TweenCore> TweenManager::Register(std::shared_ptr<detail::TweenCore> core) {
    core->log = log_;
    // The list owns the tween; handles hold weak pointers and simply stop working once it is
    // swept.
    tweens_.push_back(core);
    return core;
}

template <typename T, typename Getter, typename Setter>
Tween TweenManager::Make(Getter getter, Setter setter, const T& to, float duration,
                         Element* target) {
    auto core = std::make_shared<detail::ValueTween<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = to;
    core->to = to;
    core->duration = std::max(0.0f, duration);
    if (target != nullptr) {
        core->target = target;
        core->hasTarget = true;
    }
    return Tween(Register(core));
}

Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration) {
    return Make<float>(
        std::move(getter), [setter](const float& v) { setter(v); }, to, duration, nullptr);
}

Tween TweenManager::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
                       float duration) {
    return Make<Vec2>(
        std::move(getter), [setter](const Vec2& v) { setter(v); }, to, duration, nullptr);
}

Tween TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                       float duration) {
    return Make<Color>(
        std::move(getter), [setter](const Color& v) { setter(v); }, to, duration, nullptr);
}

Tween TweenManager::Fade(Element* e, float alpha, float duration) {
    return Make<float>([e] { return e->Alpha(); }, [e](const float& v) { e->SetAlpha(v); }, alpha,
                       duration, e);
}

Tween TweenManager::Move(Element* e, Vec2 position, float duration) {
    return Make<Vec2>([e] { return e->AnchoredPosition(); },
                      [e](const Vec2& v) { e->SetAnchoredPosition(v); }, position, duration, e);
}

Tween TweenManager::MoveX(Element* e, float x, float duration) {
    return Make<float>([e] { return e->AnchoredPosition().x; },
                       [e](const float& v) {
                           // The other coordinate is read afresh on every write, so MoveX and
                           // MoveY can run on one element together.
                           e->SetAnchoredPosition({v, e->AnchoredPosition().y});
                       },
                       x, duration, e);
}

Tween TweenManager::MoveY(Element* e, float y, float duration) {
    return Make<float>([e] { return e->AnchoredPosition().y; },
                       [e](const float& v) {
                           e->SetAnchoredPosition({e->AnchoredPosition().x, v});
                       },
                       y, duration, e);
}

Tween TweenManager::Scale(Element* e, Vec2 scale, float duration) {
    return Make<Vec2>([e] { return e->Scale(); }, [e](const Vec2& v) { e->SetScale(v); }, scale,
                      duration, e);
}

Tween TweenManager::Rotate(Element* e, float degrees, float duration) {
    return Make<float>([e] { return e->Rotation(); }, [e](const float& v) { e->SetRotation(v); },
                       degrees, duration, e);
}

Tween TweenManager::Resize(Element* e, Vec2 size, float duration) {
    return Make<Vec2>([e] { return e->Size(); }, [e](const Vec2& v) { e->SetSize(v); }, size,
                      duration, e);
}

Tween TweenManager::ColorTo(Graphic* g, Color color, float duration) {
    return Make<Color>([g] { return g->GetColor(); }, [g](const Color& v) { g->SetColor(v); },
                       color, duration, g);
}

Tween TweenManager::FadeColor(Graphic* g, float alpha, float duration) {
    return Make<float>([g] { return g->GetColor().a; },
                       [g](const float& v) { g->SetColor(g->GetColor().WithAlpha(v)); }, alpha,
                       duration, g);
}

Tween TweenManager::Fill(Image* image, float amount, float duration) {
    return Make<float>([image] { return image->FillAmount(); },
                       [image](const float& v) { image->SetFillAmount(v); }, amount, duration,
                       image);
}

Tween TweenManager::DelayedCall(float delay, std::function<void()> callback) {
    auto core = std::make_shared<detail::ValueTween<float>>();
    core->delay = std::max(0.0f, delay);
    core->ease = Ease::Linear;
    // The delay does the waiting and the callback runs on completion. A plain kill therefore drops
    // the call, while a completing kill makes it at once.
    if (callback) core->onComplete.Add(std::move(callback));
    return Tween(Register(core));
}

Sequence TweenManager::CreateSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    core->ease = Ease::Linear;
    return Sequence(Register(core));
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    if (updating_) return;  // a callback asked for an update inside the update
    updating_ = true;
    // By index over the tweens that existed when the update began: callbacks may add tweens
    // (they wait for the next update) and kill tweens (they are swept afterwards).
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // The copy keeps the tween alive and stays valid if a callback registers another one and
        // the vector reallocates.
        const std::shared_ptr<detail::TweenCore> core = tweens_[i];
        if (core->killed || core->nested) continue;
        core->Advance(core->realTime ? unscaledDelta : scaledDelta);
    }
    updating_ = false;
    Sweep();
}

void TweenManager::Sweep() {
    // Erasing during an update would shift the indices Update is walking, so the sweep is left to
    // the end of it.
    if (updating_) return;
    std::erase_if(tweens_, [](const auto& core) { return core->killed || core->nested; });
}

void TweenManager::Kill(const Tween& tween, bool complete) {
    if (auto core = tween.Core().lock()) core->Kill(complete);
    Sweep();
}

int TweenManager::KillTarget(const Element* element, bool complete) {
    if (element == nullptr) return 0;
    int killed = 0;
    const std::vector<std::shared_ptr<detail::TweenCore>> snapshot = tweens_;
    for (const auto& core : snapshot) {
        if (core->killed || core->nested) continue;
        if (core->Targets(element)) {
            core->Kill(complete);
            ++killed;
        } else {
            // Children stopped inside a sequence are not included in the returned count.
            core->StopTarget(element);
        }
    }
    Sweep();
    return killed;
}

void TweenManager::KillAll(bool complete) {
    // Tweens that callbacks create during the kill are not in the snapshot and survive it.
    const std::vector<std::shared_ptr<detail::TweenCore>> snapshot = tweens_;
    for (const auto& core : snapshot)
        if (!core->nested) core->Kill(complete);
    Sweep();
}

bool TweenManager::IsTweening(const Element* element) const {
    for (const auto& core : tweens_)
        if (!core->killed && !core->nested && core->Targets(element)) return true;
    return false;
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (const auto& core : tweens_)
        if (!core->killed && !core->nested) ++count;
    return count;
}

}  // namespace engine::ui
