/*
 * Switches between screens by id, moving the new one in and the old one out, and tracks which is
 * current. Start hides the living screens and shows the main one without animation. Show looks the
 * screen up, brings it in through ShowScreen, hides the previous one unless the call is an
 * overlay, announces the switch and only then updates currentUIScreen. An animated switch raises
 * isAnimating, and Show ignores further calls until the incoming slide is over.
 */
#include "ui/UIScreenController.h"

#include "engine/Engine.h"
#include "engine/flow/UiFlow.h"
#include "engine/ui/Ease.h"
#include "engine/ui/Tween.h"
#include "profile/Utilities.h"
#include "ui/UIScreen.h"

namespace WordSearch {

bool UIScreenController::Alive(const Zalvo::UIScreen* screen) const {
    return screen != nullptr && GetEngine().IsAlive(screen->Id()) && !screen->IsDestroyed();
}

void UIScreenController::Start() {
    for (Zalvo::UIScreen* screen : uiScreens) {
        if (!Alive(screen)) continue;
        // Has to come before HideScreen, which needs the group element set here. The root is
        // switched on because hiding works through opacity and input flags, not through the
        // element's activity.
        screen->Initialize();
        if (auto* root = screen->RectT()) root->SetActive(true);
        HideScreen(*screen, false, false, {});
    }
    Show(MainScreenId, false, false, false);
}

Zalvo::UIScreen* UIScreenController::Find(const std::string& id) const {
    for (Zalvo::UIScreen* screen : uiScreens)
        if (Alive(screen) && screen->id == id) return screen;
    return nullptr;
}

void UIScreenController::Show(const std::string& id, bool back, bool animate, bool overlay,
                              std::function<void()> onTweenFinished, const std::any& data) {
    // A call made during a slide is dropped, not queued, and its onTweenFinished never runs.
    if (isAnimating) return;
    Zalvo::UIScreen* screen = Find(id);
    if (screen == nullptr) {
        GetEngine().Log().Error("[UIScreenController] No UIScreen exists with the id " + id);
        return;
    }
    const std::optional<std::string> from = CurrentScreenIdOrNone();
    ShowScreen(*screen, back, animate, std::move(onTweenFinished), data);
    // Showing the current screen again must not hide it, and an overlay leaves the screen beneath
    // it showing.
    if (!overlay && Alive(currentUIScreen) && currentUIScreen != screen)
        HideScreen(*currentUIScreen, back, animate, {});
    // Listeners run before currentUIScreen changes, so CurrentScreenId asked from one still gives
    // the screen being left.
    OnSwitchingScreens.Invoke(from, id, overlay);
    currentUIScreen = screen;
}

void UIScreenController::HideOverlay(const std::string& id, std::function<void()> onTweenFinished) {
    if (Zalvo::UIScreen* screen = Find(id))
        HideScreen(*screen, false, true, std::move(onTweenFinished));
}

namespace {
using Movement = Zalvo::UIScreen::Movement;

// Where a screen of `size` lies off screen for a movement; `sign` is the switch's side for
// Slide (+1 right, -1 left).
engine::ui::Vec2 Offset(Movement movement, float sign, engine::ui::Vec2 size) {
    switch (movement) {
        case Movement::Left:
            return {-size.x, 0.0f};
        case Movement::Right:
            return {size.x, 0.0f};
        case Movement::Bottom:
            return {0.0f, size.y};
        case Movement::Fade:
            return {};
        case Movement::Slide:
            break;
    }
    return {sign * size.x, 0.0f};
}

// Moves an element's anchored position from `from` to `to`, or sets it at once. A move that
// goes nowhere (a fade) makes no tween.
engine::ui::Tween Slide(engine::ui::Element* element, engine::ui::Vec2 from, engine::ui::Vec2 to,
                        float seconds, bool animate) {
    if (element == nullptr) return {};
    auto& tweens = engine::Engine::Get().Tweens();
    // Drops a move still running on the element, so two tweens do not both set its position.
    tweens.KillTarget(element);
    // Returns an empty tween when nothing moves; callers detect that with IsActive and finish at
    // once.
    if (!animate || (from.x == to.x && from.y == to.y)) {
        element->SetAnchoredPosition(to);
        return {};
    }
    element->SetAnchoredPosition(from);
    return tweens.Move(element, to, seconds).SetEase(engine::ui::Ease::OutQuad);
}

// Slides an element's anchored x from `from` to `to` (its y stays), or sets it at once.
engine::ui::Tween SlideX(engine::ui::Element* element, float from, float to, float seconds,
                         bool animate) {
    if (element == nullptr) return {};
    auto& tweens = engine::Engine::Get().Tweens();
    tweens.KillTarget(element);
    if (!animate) {
        element->SetAnchoredPosition(to, element->AnchoredPosition().y);
        return {};
    }
    element->SetAnchoredPosition(from, element->AnchoredPosition().y);
    return tweens.MoveX(element, to, seconds).SetEase(engine::ui::Ease::OutQuad);
}
}  // namespace

void UIScreenController::ShowScreen(Zalvo::UIScreen& screen, bool back, bool animate,
                                    std::function<void()> onTweenFinished, const std::any& data) {
    // The screen receives its data before SetActive raises the OnShow callbacks, so they find it
    // prepared.
    screen.OnShowing(data);
    screen.SetActive(true);
    isAnimating = animate;
    const float sign = back ? -1.0f : 1.0f;
    engine::ui::Element* root = screen.RectT();
    const engine::ui::Vec2 size = root != nullptr ? root->Size() : engine::ui::Vec2{};
    engine::ui::Tween slide =
        Slide(root, Offset(screen.showMovement, sign, size), {}, animationSpeed, animate);
    const float worldWidth = Zalvo::Utilities::WorldWidth();
    // World objects travel by the world's width and ignore showMovement, so they slide even with a
    // screen that only fades.
    for (auto& object : screen.worldObjects)
        SlideX(object.Get(), sign * worldWidth, 0.0f, animationSpeed, animate);
    // Without animation onTweenFinished is not run; the switch is already done when the call
    // returns.
    if (!animate) return;
    if (!slide.IsActive()) {
        // Nothing to slide (no root any more, or a screen that fades in): the slide is over.
        isAnimating = false;
        if (onTweenFinished) onTweenFinished();
        return;
    }
    // The tween may outlive this controller, so the callback checks the id with the engine before
    // touching members. It hangs on the kill rather than on completion, so a slide cut short also
    // lets Show work again.
    const uint64_t self = Id();
    slide.OnKill([this, self, finished = std::move(onTweenFinished)] {
        if (!engine::Engine::Get().IsAlive(self)) return;
        isAnimating = false;
        if (finished) finished();
    });
}

void UIScreenController::HideScreen(Zalvo::UIScreen& screen, bool back, bool animate,
                                    std::function<void()> onTweenFinished) {
    // The sign is opposite to ShowScreen's, so both screens move the same way. Going forward with
    // Slide and a width of 800, the new screen runs from 800 to 0 and the old one from 0 to -800.
    const float sign = back ? 1.0f : -1.0f;
    engine::ui::Element* root = screen.RectT();
    const engine::ui::Vec2 size = root != nullptr ? root->Size() : engine::ui::Vec2{};
    engine::ui::Tween slide =
        Slide(root, {}, Offset(screen.hideMovement, sign, size), animationSpeed, animate);
    const float worldWidth = Zalvo::Utilities::WorldWidth();
    for (auto& object : screen.worldObjects)
        SlideX(object.Get(), 0.0f, sign * worldWidth, animationSpeed, animate);
    // Opacity drops to 0 here, so the root slides out unseen; the tween still sets when
    // onTweenFinished runs.
    screen.SetActive(false);
    if (animate && onTweenFinished) {
        if (slide.IsActive()) {
            slide.OnComplete(std::move(onTweenFinished));
        } else {
            // A Fade hide has no tween to wait for, so the callback runs immediately.
            onTweenFinished();
        }
    }
}

std::optional<std::string> UIScreenController::CurrentScreenIdOrNone() const {
    if (!Alive(currentUIScreen)) return std::nullopt;
    return currentUIScreen->id;
}

std::string UIScreenController::CurrentScreenId() const {
    return CurrentScreenIdOrNone().value_or("");
}

// Being the current screen is not enough: a paused application or a popup on top also makes this
// false.
bool UIScreenController::IsGameScreenVisible() const {
    engine::Engine* engine = engine::Engine::Current();
    if (engine != nullptr && engine->ApplicationPaused()) return false;
    // A popup covers the board.
    if (engine != nullptr && !engine->Flow().TopPopup().empty()) return false;
    return Alive(currentUIScreen) && currentUIScreen->id == GameScreenId;
}

}  // namespace WordSearch
