#include "game/screens/BoardScreen.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/ui/Canvas.h"
#include "engine/ui/Theme.h"

namespace Lexmill {

namespace Theme = desktop::Theme;

using engine::ui::Element;
using engine::ui::Image;
using engine::ui::Rect;
using engine::ui::Vec2;

namespace {

// Soft light circles that give the plain colour some depth: centre, size, opacity.
struct Bubble {
    Vec2 center;
    float size;
    float alpha;
};
constexpr Bubble kBubbles[] = {{{-60.0f, 330.0f}, 560.0f, 0.22f},
                               {{1130.0f, 980.0f}, 700.0f, 0.16f},
                               {{240.0f, 1880.0f}, 520.0f, 0.18f}};
constexpr float kCellRound = 0.22f;    // corner radius per cell edge
constexpr float kShadowDrop = 0.045f;  // shadow offset per cell edge
// Capitals the width of a word's letters is measured from: Latin and Cyrillic, the wider wins.
constexpr const char* kLatinCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr const char* kCyrillicCapitals = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";

// The theme of the canvas the screen is on; the default record outside a canvas.
const engine::ui::Theme& ThemeOf(const Element& element) {
    if (const engine::ui::Canvas* canvas = element.GetCanvas()) return canvas->GetTheme();
    static const engine::ui::Theme fallback = Theme::Record();
    return fallback;
}

// A panel placed by its top-left corner in the screen.
void Place(Element& element, const Rect& r) {
    element.SetAnchor({0.0f, 0.0f});
    element.SetPivot({0.0f, 0.0f});
    element.SetAnchoredPosition({r.x, r.y});
    element.SetSizeDelta({r.width, r.height});
}

}  // namespace

// The screen's root: notices a change of its height and has the layout made again.
class BoardScreen::Frame : public Element {
  public:
    explicit Frame(BoardScreen* owner) : Element("QuickPlay"), owner_(owner) {}
    float laidOutHeight = -1.0f;
    uint64_t themeShown = 0;
    void Update(float /*unscaledDelta*/) override {
        if (Size().y != laidOutHeight) owner_->Relayout();
        // The colours mixed from the theme's roles are mixed again when it is replaced.
        const engine::ui::Canvas* canvas = GetCanvas();
        if (canvas != nullptr && canvas->ThemeRevision() != themeShown)
            owner_->SetLook(owner_->look_);
    }

  private:
    BoardScreen* owner_;
};

BoardScreen::Look BoardScreen::LookOf(const WordSearch::CategoryInfo& category,
                                      const std::string& allName) {
    Look look;
    look.categoryName = category.categoryID >= 0 ? category.LocalizedName() : allName;
    look.iconPicture = category.categoryIcon;
    if (category.categoryID >= 0) {
        look.background = category.colorBackground;
        look.accent = category.colorBanner;
        look.deep = category.colorIcon;
    }
    return look;
}

BoardScreen::BoardScreen(Element& parent) {
    Frame* frame = parent.AddChild(std::make_unique<Frame>(this));
    frame->Stretch();
    root_ = frame;
    background_ = frame->Create<Image>("Background");
    background_.Get()->Stretch();
    background_.Get()->SetRaycastTarget(false);
    for (const Bubble& b : kBubbles) {
        Image* bubble = frame->Create<Image>("Bubble");
        bubble->SetAnchor({0.0f, 0.0f});
        bubble->SetAnchoredPosition(b.center);
        bubble->SetSizeDelta({b.size, b.size});
        bubble->SetCapsule(true);
        bubble->SetRaycastTarget(false);
        bubbles_.emplace_back(bubble);
    }
    selectedWordArea_ = frame->Create<Element>("SelectedWordArea");
    gridPanel_ = frame->Create<Image>("GridPanel");
    gridPanel_.Get()->SetRadiusRole("boardPanel");
    // The cell faces lie beneath the grid area, whose highlights lie beneath its letters.
    cellFaces_ = gridPanel_.Get()->Create<Element>("CellFaces");
    cellFaces_.Get()->Stretch(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding);
    cellFaces_.Get()->SetBlocksRaycasts(false);
    gridArea_ = gridPanel_.Get()->Create<Element>("GridArea");
    gridArea_.Get()->Stretch(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding);
    wordPanel_ = frame->Create<Image>("WordPanel");
    wordPanel_.Get()->SetRadiusRole("boardPanel");
    wordArea_ = wordPanel_.Get()->Create<Element>("WordArea");
    wordArea_.Get()->Stretch(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding);
    // The play timer on the left, the hint button on the right.
    tools_ = frame->Create<Element>("Tools");
    timerArea_ = tools_.Get()->Create<Element>("TimerArea");
    hintArea_ = tools_.Get()->Create<Element>("HintArea");
    hintArea_.Get()->SetAnchor({1.0f, 0.5f});
    hintArea_.Get()->SetPivot({1.0f, 0.5f});
    // The no-board card covers the word panel and the tools below it.
    lower_ = frame->Create<Element>("Lower");
    noBoard_ = std::make_unique<NoBoardCard>(*lower_.Get());
    // Over everything else, at the foot of the screen.
    notice_ = frame->Create<Image>("Notice");
    notice_.Get()->SetAnchor({0.5f, 1.0f});
    notice_.Get()->SetPivot({0.5f, 1.0f});
    notice_.Get()->SetAnchoredPosition({0.0f, -kBottom});
    notice_.Get()->SetSizeDelta({1080.0f - 2 * kSide - 60.0f, kNoticeHeight});
    notice_.Get()->SetCapsule(true);
    notice_.Get()->SetColorRole("notice");
    notice_.Get()->SetRaycastTarget(false);
    noticeText_ = notice_.Get()->Create<engine::ui::Text>("Text");
    // Inside the capsule's round ends; a long translation gets a smaller size, never a cut.
    noticeText_.Get()->Stretch(40.0f, 0.0f, 40.0f, 0.0f);
    const float noticeSize = ThemeOf(*frame).Font("notice").size;
    noticeText_.Get()->SetFontRole("notice");
    noticeText_.Get()->SetAutoSize(true, noticeSize * 0.6f, noticeSize);
    noticeText_.Get()->SetColorRole("buttonText");
    noticeText_.Get()->SetRaycastTarget(false);
    notice_.Get()->SetActive(false);

    // Until a board arrives the grid panel takes the room the word list leaves.
    Arrange(true);
    SetLook(look_);
}

BoardScreen::~BoardScreen() {
    if (Element* root = root_.Get()) root->Destroy();
}

void BoardScreen::SetLook(const Look& look) {
    look_ = look;
    Frame* frame = root_.Get();
    if (const engine::ui::Canvas* canvas = frame->GetCanvas())
        frame->themeShown = canvas->ThemeRevision();
    const engine::ui::Theme& theme = ThemeOf(*frame);
    const engine::ui::Color background = look.background.WithAlpha(1.0f);
    background_.Get()->SetColor(background);
    for (size_t i = 0; i < bubbles_.size(); ++i)
        bubbles_[i].Get()->SetColor(theme.GetColor("bubble").WithAlpha(kBubbles[i].alpha));
    // Panels are the light veil over the background, mixed in advance: opaque pixels are the
    // cheapest for every renderer, and the cells' shadows mix with the panel the same way.
    const engine::ui::Color panel = PanelColor(theme, look);
    gridPanel_.Get()->SetColor(panel);
    wordPanel_.Get()->SetColor(panel);
    shadowColor_ = Theme::Over(theme.GetColor("cellShadow"), panel);
    for (const auto& child : cellFaces_.Get()->Children())
        if (child->Name() == "Shadow") static_cast<Image*>(child.get())->SetColor(shadowColor_);
}

engine::ui::Color BoardScreen::PanelColor(const engine::ui::Theme& theme, const Look& look) {
    return Theme::Over(theme.GetColor("panel"), look.background.WithAlpha(1.0f));
}

void BoardScreen::ClearCellFaces() {
    cellFaces_.Get()->DestroyChildren();
}

void BoardScreen::ShowGridPanel(bool shown) {
    gridPanel_.Get()->SetActive(shown);
}

Element& BoardScreen::Root() {
    return *root_.Get();
}

Rect BoardScreen::GridPanelRect() const {
    return gridPanel_.Get()->WorldBounds();
}
Rect BoardScreen::WordPanelRect() const {
    return wordPanel_.Get()->WorldBounds();
}
Rect BoardScreen::ToolsRect() const {
    return tools_.Get()->WorldBounds();
}

float BoardScreen::RowWidth() const {
    return root_.Get()->Size().x - 2 * kSide - 2 * kPanelPadding;
}

int BoardScreen::RowsFor(const std::vector<float>& widths, float rowWidth, float spacing) {
    // The word list's wrapping: a new row when the next entry would reach the row's end.
    int rows = 0;
    float x = 0.0f;
    for (const float width : widths) {
        if (rows == 0 || (x > 0.0f && x + width >= rowWidth)) {
            ++rows;
            x = 0.0f;
        }
        x += width + spacing;
    }
    return rows;
}

float BoardScreen::WordPanelHeight(int rows, float entryHeight) const {
    const float r = static_cast<float>(rows);
    return r * entryHeight + (r - 1.0f) * listShape_.spacing + 2 * kPanelPadding;
}

int BoardScreen::EstimatedRows(int rows, int columns, float* entryHeight) const {
    const engine::ui::TextMeasurer& measurer = noticeText_.Get()->Measurer();
    const auto measure = [&](const char* text) {
        return measurer.MeasureText(text, listShape_.fontSize, listShape_.font);
    };
    const float letter =
        std::max(measure(kLatinCapitals).x / 26.0f, measure(kCyrillicCapitals).x / 32.0f);
    *entryHeight = measure(kLatinCapitals).y + 2 * listShape_.margin.y;
    // The window may come to hold the board's longest words, as long as a side of the board.
    const int letters = std::max(rows, columns);
    const float entry = static_cast<float>(letters) * letter + 2 * listShape_.margin.x;
    const std::vector<float> window(static_cast<size_t>(std::max(listShape_.window, 0)), entry);
    return std::max(kMinWordRows, RowsFor(window, RowWidth(), listShape_.spacing));
}

void BoardScreen::LayoutFor(int rows, int columns) {
    if (rows <= 0 || columns <= 0) return;
    rows_ = rows;
    columns_ = columns;
    wordRows_ = EstimatedRows(rows, columns, &entryHeight_);
    Arrange(true);
}

void BoardScreen::FitWordList(const std::vector<Vec2>& entrySizes) {
    if (entrySizes.empty() || listShape_.window <= 0) return;
    // The widest entries the window can come to hold, in the list's order (shortest first).
    std::vector<float> widths;
    float height = 0.0f;
    for (const Vec2& size : entrySizes) {
        widths.push_back(size.x);
        height = std::max(height, size.y);
    }
    std::sort(widths.begin(), widths.end(), std::greater<>());
    widths.resize(std::min(widths.size(), static_cast<size_t>(listShape_.window)));
    std::reverse(widths.begin(), widths.end());
    const int rows = std::max(kMinWordRows, RowsFor(widths, RowWidth(), listShape_.spacing));
    if (rows == wordRows_ && height == entryHeight_) return;
    wordRows_ = rows;
    entryHeight_ = height;
    Arrange(false);
}

void BoardScreen::Relayout() {
    Arrange(false);
}

void BoardScreen::Arrange(bool freshGrid) {
    Frame* frame = root_.Get();
    if (frame == nullptr) return;
    frame->laidOutHeight = frame->Size().y;
    const float width = frame->Size().x;
    const float height = frame->Size().y;
    if (entryHeight_ <= 0.0f) EstimatedRows(1, 1, &entryHeight_);
    const float listHeight = WordPanelHeight(wordRows_, entryHeight_);
    const float top = kTop + kSelectedWordHeight;
    const float notice = notice_.Get()->ActiveSelf() ? kNoticeHeight + kGap : 0.0f;
    const float available = height - top - kBottom - notice;
    const float others = listHeight + kToolsHeight + 2 * kGap;

    // Square cells as large as fit in what the word list and the tools leave. A grid whose cells
    // are laid out keeps them and is scaled to its room instead.
    Vec2 target{width - 2 * kSide, std::max(available - others, 2 * kPanelPadding + 1.0f)};
    if (rows_ > 0 && columns_ > 0) {
        const float r = static_cast<float>(rows_);
        const float c = static_cast<float>(columns_);
        const float innerWidth = width - 2 * kSide - 2 * kPanelPadding;
        const float innerHeight = available - others - 2 * kPanelPadding;
        const float cell = std::max(
            1.0f,
            std::floor(std::min({innerWidth / c, innerHeight / r, kMaxCellSize + kCellSpacing})));
        target = {cell * c + 2 * kPanelPadding, cell * r + 2 * kPanelPadding};
    }
    if (freshGrid || gridBase_.x <= 0.0f || gridBase_.y <= 0.0f) gridBase_ = target;
    const float scale = std::min(target.x / gridBase_.x, target.y / gridBase_.y);
    const Vec2 shown = gridBase_ * scale;

    // What is left over spreads between the parts, after the tools row has grown a little.
    float spare = std::max(0.0f, available - shown.y - others);
    const float growth = std::min(spare * 0.5f, kToolsGrowth);
    spare -= growth;
    const float gap = spare / 3.0f;
    const float tools = kToolsHeight + growth;

    const float gridTop = top + gap;
    Place(*selectedWordArea_.Get(),
          {kSide, gridTop - kSelectedWordHeight - 12.0f, width - 2 * kSide, kSelectedWordHeight});
    Place(*gridPanel_.Get(), {(width - shown.x) * 0.5f, gridTop, gridBase_.x, gridBase_.y});
    gridPanel_.Get()->SetScale(scale);
    const float listTop = gridTop + shown.y + kGap + gap;
    Place(*wordPanel_.Get(), {kSide, listTop, width - 2 * kSide, listHeight});
    const float toolsTop = listTop + listHeight + kGap + gap;
    Place(*tools_.Get(), {kSide, toolsTop, width - 2 * kSide, tools});
    timerArea_.Get()->Stretch(0.0f, 0.0f, tools + kGap, 0.0f);
    hintArea_.Get()->SetSizeDelta({tools, tools});
    Place(*lower_.Get(), {kSide, listTop, width - 2 * kSide, toolsTop + tools - listTop});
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
                if (shadow)
                    image->SetColor(shadowColor_);
                else
                    image->SetColorRole("cell");
            }
        }
    }
}

void BoardScreen::ShowNotice(const std::string& text) {
    noticeText_.Get()->SetText(text);
    const bool shown = !text.empty();
    if (shown == notice_.Get()->ActiveSelf()) return;
    notice_.Get()->SetActive(shown);
    // The line gets a row of its own at the foot, so it covers neither the timer nor the hints.
    Arrange(false);
}

const std::string& BoardScreen::NoticeText() const {
    return noticeText_.Get()->GetText();
}

void BoardScreen::ShowNoBoard(const std::string& title, const std::string& detail,
                              const std::string& button, const std::string& secondButton) {
    noBoard_->Show(title, detail, button, look_.deep, secondButton);
}

}  // namespace Lexmill
