#include "game/screens/BoardScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Theme.h"

namespace Lexmill {

namespace Theme = desktop::Theme;

using engine::ui::Element;
using engine::ui::Image;
using engine::ui::Rect;
using engine::ui::Vec2;

namespace {

constexpr float kCanvasWidth = 1080.0f;
constexpr float kCanvasHeight = 1920.0f;
constexpr float kPanelRadius = 44.0f;
constexpr float kCellRound = 0.22f;    // corner radius per cell edge
constexpr float kShadowDrop = 0.045f;  // shadow offset per cell edge

// A panel placed by its top-left corner on the canvas.
void Place(Element& element, const Rect& r) {
    element.SetAnchor({0.0f, 0.0f});
    element.SetPivot({0.0f, 0.0f});
    element.SetAnchoredPosition({r.x, r.y});
    element.SetSizeDelta({r.width, r.height});
}

}  // namespace

BoardScreen::BoardScreen(Element& parent) : shadowColor_(Theme::kCellShadow) {
    root_ = parent.Create<Element>("QuickPlay");
    root_.Get()->Stretch();
    background_ = root_.Get()->Create<Image>("Background");
    background_.Get()->Stretch();
    background_.Get()->SetRaycastTarget(false);
    // Soft light circles that give the plain colour some depth.
    const struct {
        Vec2 center;
        float size;
        float alpha;
    } bubbles[] = {{{-60.0f, 330.0f}, 560.0f, 0.22f},
                   {{1130.0f, 980.0f}, 700.0f, 0.16f},
                   {{240.0f, 1880.0f}, 520.0f, 0.18f}};
    for (const auto& b : bubbles) {
        Image* bubble = root_.Get()->Create<Image>("Bubble");
        bubble->SetAnchor({0.0f, 0.0f});
        bubble->SetAnchoredPosition(b.center);
        bubble->SetSizeDelta({b.size, b.size});
        bubble->SetCapsule(true);
        bubble->SetColor(engine::ui::Color::White().WithAlpha(b.alpha));
        bubble->SetRaycastTarget(false);
        bubbles_.emplace_back(bubble);
    }
    selectedWordArea_ = root_.Get()->Create<Element>("SelectedWordArea");
    Place(*selectedWordArea_.Get(),
          {kSide, kTop - 12.0f, kCanvasWidth - 2 * kSide, kSelectedWordHeight});
    gridPanel_ = root_.Get()->Create<Image>("GridPanel");
    gridPanel_.Get()->SetCornerRadius(kPanelRadius);
    gridPanel_.Get()->SetColor(Theme::kPanel);
    // The cell faces lie beneath the grid area, whose highlights lie beneath its letters.
    cellFaces_ = gridPanel_.Get()->Create<Element>("CellFaces");
    cellFaces_.Get()->Stretch(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding);
    cellFaces_.Get()->SetBlocksRaycasts(false);
    gridArea_ = gridPanel_.Get()->Create<Element>("GridArea");
    gridArea_.Get()->Stretch(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding);
    loading_ = gridPanel_.Get()->AddChild(std::make_unique<LoadingIndicator>());
    wordPanel_ = root_.Get()->Create<Image>("WordPanel");
    wordPanel_.Get()->SetCornerRadius(kPanelRadius);
    wordPanel_.Get()->SetColor(Theme::kPanel);
    wordArea_ = wordPanel_.Get()->Create<Element>("WordArea");
    wordArea_.Get()->Stretch(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding);
    completion_ = std::make_unique<CompletionCard>(*wordPanel_.Get());
    bar_ = std::make_unique<TopBar>(*root_.Get());
    // Over everything else, on the lower edge of the word panel.
    notice_ = root_.Get()->Create<Image>("Notice");
    notice_.Get()->SetAnchor({0.5f, 1.0f});
    notice_.Get()->SetPivot({0.5f, 1.0f});
    notice_.Get()->SetAnchoredPosition({0.0f, -kBottom - 14.0f});
    notice_.Get()->SetSizeDelta({kCanvasWidth - 2 * kSide - 60.0f, 76.0f});
    notice_.Get()->SetCapsule(true);
    notice_.Get()->SetColor(Theme::kInk.WithAlpha(0.88f));
    notice_.Get()->SetRaycastTarget(false);
    noticeText_ = notice_.Get()->Create<engine::ui::Text>("Text");
    // Inside the capsule's round ends; a long translation gets a smaller size, never a cut.
    noticeText_.Get()->Stretch(40.0f, 0.0f, 40.0f, 0.0f);
    noticeText_.Get()->SetFontSize(34.0f);
    noticeText_.Get()->SetAutoSize(true, 20.0f, 34.0f);
    noticeText_.Get()->SetColor(Theme::kButtonText);
    noticeText_.Get()->SetRaycastTarget(false);
    notice_.Get()->SetActive(false);

    // Until a board arrives the panels share the space below the bar.
    const float top = kTop + kSelectedWordHeight;
    const float height = kCanvasHeight - top - kBottom;
    Place(*gridPanel_.Get(),
          {kSide, top, kCanvasWidth - 2 * kSide, height - kMinWordListHeight - kGap});
    Place(*wordPanel_.Get(),
          {kSide, top + height - kMinWordListHeight, kCanvasWidth - 2 * kSide, kMinWordListHeight});
    SetLook(look_);
}

BoardScreen::~BoardScreen() {
    if (Element* root = root_.Get()) root->Destroy();
}

void BoardScreen::SetLook(const Look& look) {
    look_ = look;
    const engine::ui::Color background = look.background.WithAlpha(1.0f);
    background_.Get()->SetColor(background);
    // Panels are the light veil over the background, mixed in advance: opaque pixels are the
    // cheapest for every renderer, and the cells' shadows mix with the panel the same way.
    const engine::ui::Color panel = Theme::Over(Theme::kPanel, background);
    gridPanel_.Get()->SetColor(panel);
    wordPanel_.Get()->SetColor(panel);
    shadowColor_ = Theme::Over(Theme::kCellShadow, panel);
    for (const auto& child : cellFaces_.Get()->Children())
        if (child->Name() == "Shadow") static_cast<Image*>(child.get())->SetColor(shadowColor_);
    bar_->SetCategory(look.categoryName, look.iconPicture, look.accent);
    loading_.Get()->SetColors(look.accent, panel);
}

void BoardScreen::ShowLoading(const std::string& text) {
    cellFaces_.Get()->DestroyChildren();
    completion_->Hide();
    loading_.Get()->SetText(text);
    loading_.Get()->SetActive(true);
    bar_->SetTime(0.0);
}

Rect BoardScreen::GridPanelRect() const {
    return gridPanel_.Get()->WorldBounds();
}
Rect BoardScreen::WordPanelRect() const {
    return wordPanel_.Get()->WorldBounds();
}

void BoardScreen::HideLoading() {
    loading_.Get()->SetActive(false);
}

void BoardScreen::LayoutFor(int rows, int columns) {
    if (rows <= 0 || columns <= 0) return;
    const float r = static_cast<float>(rows);
    const float c = static_cast<float>(columns);
    const float top = kTop + kSelectedWordHeight;
    const float innerWidth = kCanvasWidth - 2 * kSide - 2 * kPanelPadding;
    const float available = kCanvasHeight - top - kBottom;
    const float innerHeight = available - kMinWordListHeight - kGap - 2 * kPanelPadding;
    // Square cells as large as fit, the word list taking the rest.
    const float cell =
        std::floor(std::min({innerWidth / c, innerHeight / r, kMaxCellSize + kCellSpacing}));
    const float gridWidth = cell * c + 2 * kPanelPadding;
    const float gridHeight = cell * r + 2 * kPanelPadding;
    const Rect gridRect{(kCanvasWidth - gridWidth) * 0.5f, top, gridWidth, gridHeight};
    Place(*gridPanel_.Get(), gridRect);
    const float listTop = gridRect.Bottom() + kGap;
    Place(*wordPanel_.Get(),
          {kSide, listTop, kCanvasWidth - 2 * kSide, kCanvasHeight - kBottom - listTop});
}

void BoardScreen::ShowCellFaces(const WordSearch::GridLayout& layout) {
    Element& faces = *cellFaces_.Get();
    faces.DestroyChildren();
    const float cell = layout.cellSize;
    for (int row = 0; row < layout.rows; ++row) {
        for (int col = 0; col < layout.columns; ++col) {
            const Vec2 center = layout.CellCenter(row, col);
            for (const bool shadow : {true, false}) {
                auto* image = faces.Create<Image>(shadow ? "Shadow" : "Cell");
                image->SetRaycastTarget(false);
                image->SetAnchor({0.0f, 0.0f});
                image->SetPivot({0.5f, 0.5f});
                image->SetSizeDelta({cell, cell});
                image->SetAnchoredPosition(center + Vec2{0.0f, shadow ? cell * kShadowDrop : 0.0f});
                image->SetCornerRadius(cell * kCellRound);
                image->SetColor(shadow ? shadowColor_ : Theme::kCell);
            }
        }
    }
}

void BoardScreen::ShowNotice(const std::string& text) {
    noticeText_.Get()->SetText(text);
    notice_.Get()->SetActive(!text.empty());
}

const std::string& BoardScreen::NoticeText() const {
    return noticeText_.Get()->GetText();
}

void BoardScreen::ShowCompletion(const std::string& title, const std::string& detail,
                                 const std::string& button, const std::string& secondButton) {
    completion_->Show(title, detail, button, look_.deep, secondButton);
}

}  // namespace Lexmill
