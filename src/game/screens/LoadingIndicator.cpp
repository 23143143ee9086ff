/*
 * Follows the puzzle's board state with a ring, a turning arc and a label. The constructor builds
 * them hidden, Awake subscribes to state changes, and each change leads to Show, FadeOut or Hide.
 * Update turns the arc and repaints after a theme change, but only while the view is active. Show,
 * Hide and FadeOut share one view, so each ends the tweens running on it before it changes
 * anything.
 */
#include "game/screens/LoadingIndicator.h"

#include <cmath>

#include "core/WordSearchController.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Tween.h"
#include "game/screens/BoardScreen.h"

namespace Lexmill {

using engine::ui::Image;
using WordSearch::BoardState;

namespace {
constexpr engine::ui::Vec2 kSize{700.0f, 320.0f};
constexpr float kLabelHeight = 80.0f;
}  // namespace

LoadingIndicator::LoadingIndicator(Zalvo::ScreenContext& context, engine::ui::Element& parent)
    : context_(context.Share()) {
    auto* view = parent.Create<engine::ui::Element>("Loading");
    view->SetSizeDelta(kSize);
    view->SetBlocksRaycasts(false);
    view_ = view;
    // All circles share one centre whatever their size: 150 * 0.5 + 20 = 95 units below the view's
    // top edge.
    auto circle = [&](const char* name, float size) {
        Image* image = view->Create<Image>(name);
        image->SetAnchor({0.5f, 0.0f});
        image->SetPivot({0.5f, 0.5f});
        image->SetAnchoredPosition({0.0f, kRing * 0.5f + 20.0f});
        image->SetSizeDelta({size, size});
        image->SetCapsule(true);
        image->SetRaycastTarget(false);
        return image;
    };
    track_ = circle("Track", kRing);
    arc_ = circle("Arc", kRing);
    arc_.Get()->SetFillMethod(engine::ui::FillMethod::Radial360);
    arc_.Get()->SetFillOrigin(engine::ui::FillOrigin::Top);
    arc_.Get()->SetFillAmount(0.3f);
    // Created last so that it lies over the track and the arc. At 150 * 0.74 = 111 units across it
    // leaves a band of 19.5 units, which turns the filled discs into a ring.
    hole_ = circle("Hole", kRing * 0.74f);
    auto* label = view->Create<engine::ui::LocalizedText>("Label", "UI.Loading");
    label->SetAnchor({0.5f, 1.0f});
    label->SetPivot({0.5f, 1.0f});
    label->SetSizeDelta({kSize.x, kLabelHeight});
    label->SetFontRole("loadingLabel");
    label->SetColorRole("ink");
    label->SetRaycastTarget(false);
    label_ = label;
    view->SetActive(false);
}

void LoadingIndicator::Awake() {
    WordSearch::WordSearchController* puzzle = context_->Puzzle();
    if (puzzle == nullptr) return;
    // The id is kept so that later calls can ask the engine whether this puzzle still lives before
    // they read its state.
    puzzleId_ = puzzle->Id();
    boardChanged_ = puzzle->OnBoardStateChanged.Subscribe([this] { OnBoardStateChanged(); });
    // A board may already be in the making when this component wakes; no change would be announced
    // for that, so the state is read once here.
    if (puzzle->ActiveBoardState == BoardState::Generating) Show();
}

bool LoadingIndicator::Shown() const {
    const engine::ui::Element* view = view_.Get();
    return view != nullptr && view->ActiveSelf();
}

void LoadingIndicator::OnBoardStateChanged() {
    const WordSearch::WordSearchController* puzzle = context_->Puzzle();
    if (puzzle == nullptr || !GetEngine().IsAlive(puzzleId_)) return;
    switch (puzzle->ActiveBoardState) {
        case BoardState::Generating:
            Show();
            break;
        case BoardState::BoardActive:
            FadeOut();
            break;
        default:
            // No board (none could be made, or the game was cleared) or a finished one: nothing
            // is being made.
            Hide();
            break;
    }
}

void LoadingIndicator::ShowColors() {
    // The category's accent on the board's panel, as the game screen paints them.
    const engine::ui::Theme& theme = context_->Theme();
    // Recorded with each painting, so Update repaints once per theme change and not on every
    // frame.
    themeShown_ = context_->Canvas().ThemeRevision();
    BoardScreen::Look look;
    const WordSearch::WordSearchController* puzzle = context_->Puzzle();
    // Without a live puzzle or a category, the default look supplies the colours.
    if (puzzle != nullptr && GetEngine().IsAlive(puzzleId_) && puzzle->ActiveCategory)
        look = BoardScreen::LookOf(*puzzle->ActiveCategory, "");
    const engine::ui::Color ring = look.accent;
    // A faint track under the turning arc: its alpha is part of the drawing, not of a colour.
    track_.Get()->SetColor(ring.WithAlpha(0.22f));
    arc_.Get()->SetColor(ring.WithAlpha(1.0f));
    // Painted in the panel's colour and fully opaque, so the middle looks like the board behind it
    // and hides the discs below.
    hole_.Get()->SetColor(BoardScreen::PanelColor(theme, look).WithAlpha(1.0f));
}

void LoadingIndicator::Show() {
    engine::ui::Element* view = view_.Get();
    if (view == nullptr) return;
    // A board started during a fade-out would otherwise be hidden again when the old fade ended.
    GetEngine().Tweens().KillTarget(view);
    ShowColors();
    view->SetAlpha(1.0f);
    view->SetActive(true);
}

void LoadingIndicator::Hide() {
    engine::ui::Element* view = view_.Get();
    if (view == nullptr) return;
    GetEngine().Tweens().KillTarget(view);
    view->SetActive(false);
    // Alpha goes back to 1 because a fade may have been cut short halfway.
    view->SetAlpha(1.0f);
}

void LoadingIndicator::FadeOut() {
    engine::ui::Element* view = view_.Get();
    // A hidden view has nothing to fade.
    if (view == nullptr || !view->ActiveSelf()) return;
    engine::Engine& engine = GetEngine();
    engine.Tweens().KillTarget(view);
    // The view can be destroyed during the 0.25 seconds of the fade, so the callback looks it up
    // again through the Ref.
    engine::ui::Ref<engine::ui::Element> handle(view);
    engine.Tweens().Fade(view, 0.0f, kFadeSeconds).OnComplete([handle] {
        if (engine::ui::Element* done = handle.Get()) {
            done->SetActive(false);
            done->SetAlpha(1.0f);
        }
    });
}

void LoadingIndicator::Update() {
    if (!Shown()) return;
    if (context_->Canvas().ThemeRevision() != themeShown_) ShowColors();
    // Unscaled time keeps the arc turning when game time is slowed or paused.
    time_ += static_cast<float>(GetEngine().UnscaledDeltaTime());
    // The arc turns clockwise (negative degrees) and breathes between a fifth and a half.
    arc_.Get()->SetRotation(-std::fmod(time_ * kSpeed * 360.0f, 360.0f));
    // The sine moves the fill between 0.35 - 0.15 = 0.2 and 0.35 + 0.15 = 0.5, about every 2.4
    // seconds.
    arc_.Get()->SetFillAmount(0.35f + 0.15f * std::sin(time_ * 2.6f));
}

void LoadingIndicator::OnDestroy() {
    boardChanged_.Release();
    // The view was created under the parent element, so it is taken away here along with the
    // component.
    if (engine::ui::Element* view = view_.Get()) view->Destroy();
}

}  // namespace Lexmill
