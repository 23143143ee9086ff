/*
 * Lays out a board's words in a scrolling list, several words to a row. Setup picks the font size
 * and column count and stores the word widths; the list then asks Source for its rows, and Source
 * hands each row to Bind, which reads those stored values. Words, found flags and widths are
 * parallel vectors under one index, so they have to change together.
 */
#include "app/WordListPanel.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/Theme.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace desktop {

using engine::ui::Element;
using engine::ui::Image;
using engine::ui::Text;

namespace {

constexpr float kPadding = 24.0f;
constexpr float kRowFactor = 1.55f;  // row height per font size
constexpr float kColumnGap = 16.0f;
constexpr int kMaxColumns = 4;

}  // namespace

struct WordListPanel::Source final : engine::ui::ListDataSource {
    WordListPanel* panel = nullptr;
    int RowCount() const override {
        const int n = static_cast<int>(panel->words_.size());
        // Rounds up: 10 words in 3 columns give 12 / 3 = 4 rows, and no words give 0.
        return (n + panel->columns_ - 1) / std::max(1, panel->columns_);
    }
    float RowHeight(int) const override { return std::round(panel->fontSize_ * kRowFactor); }
    std::unique_ptr<Element> CreateRowView(int) override {
        auto row = std::make_unique<Element>("WordRow");
        // Every row gets all the slots, since the column count can change with the next Setup.
        // Bind finds the label as child 0 and the strike as child 1, so this order must stay.
        for (int i = 0; i < kMaxColumns; ++i) {
            auto* slot = row->Create<Element>("Slot");
            auto* label = slot->Create<Text>("Word");
            label->Stretch();
            label->SetRaycastTarget(false);
            auto* strike = slot->Create<Image>("Strike");
            strike->SetRaycastTarget(false);
            strike->SetColor(Theme::kFoundInk);
        }
        return row;
    }
    void BindRow(int row, Element& view) override { panel->Bind(row, view); }
};

WordListPanel::WordListPanel(Element& parent) {
    list_ = parent.Create<engine::ui::ListView>("WordList");
    list_.Get()->Stretch(kPadding * 0.5f, kPadding * 0.5f, kPadding * 0.5f, kPadding * 0.5f);
    list_.Get()->SetPadding(kPadding * 0.5f, kPadding * 0.5f, kPadding * 0.5f, kPadding * 0.5f);
    auto source = std::make_unique<Source>();
    // A plain pointer: the panel must stay at this address for as long as the list can ask the
    // source for rows.
    source->panel = this;
    list_.Get()->SetDataSource(std::move(source));
}

void WordListPanel::Clear() {
    words_.clear();
    found_.clear();
    widths_.clear();
    if (list_) list_.Get()->ReloadData();
}

void WordListPanel::Setup(std::vector<std::string> words,
                          const engine::ui::TextMeasurer& measurer) {
    words_ = std::move(words);
    found_.assign(words_.size(), false);
    if (!list_) return;
    // Half of kPadding on each side makes one kPadding per axis. The list must have its size by
    // now, or the fit is worked out against the wrong area.
    const engine::ui::Vec2 area = list_.Get()->Size() - engine::ui::Vec2{kPadding, kPadding};
    const int count = static_cast<int>(words_.size());

    // The largest font (and then the fewest columns) at which every word fits without scrolling.
    auto widest = [&](float size) {
        float w = 0.0f;
        for (const auto& word : words_) w = std::max(w, measurer.MeasureText(word, size, "").x);
        return w;
    };
    fontSize_ = kMinFont;
    columns_ = 1;
    bool placed = false;
    // Tries 48, 46 and so on down to 30. A single column is left to the fallback below.
    for (float size = kMaxFont; size >= kMinFont && !placed; size -= 2.0f) {
        const float longest = widest(size);
        for (int columns = 2; columns <= kMaxColumns; ++columns) {
            const float columnWidth = (area.x - kColumnGap * static_cast<float>(columns - 1)) /
                                      static_cast<float>(columns);
            const int rows = (count + columns - 1) / columns;
            // The same rounding as in RowHeight, so the height tested is the height the rows get:
            // 4 rows at size 48 need 4 * 74 = 296.
            if (longest <= columnWidth &&
                static_cast<float>(rows) * std::round(size * kRowFactor) <= area.y) {
                fontSize_ = size;
                columns_ = columns;
                placed = true;
                break;
            }
        }
    }
    if (!placed) {
        // Scrolls: the most columns the longest word allows at the smallest font.
        const float longest = widest(kMinFont);
        for (int columns = kMaxColumns; columns >= 1; --columns) {
            const float columnWidth = (area.x - kColumnGap * static_cast<float>(columns - 1)) /
                                      static_cast<float>(columns);
            // One column is taken even if the longest word is wider than it, so the loop ends with
            // a choice.
            if (longest <= columnWidth || columns == 1) {
                columns_ = columns;
                break;
            }
        }
    }
    widths_.clear();
    for (const auto& word : words_) widths_.push_back(measurer.MeasureText(word, fontSize_, "").x);
    list_.Get()->SetScrollOffset(0.0f);
    list_.Get()->ReloadData();
}

void WordListPanel::SetFound(size_t index, bool found) {
    if (index >= found_.size() || found_[index] == found) return;
    found_[index] = found;
    if (list_) list_.Get()->ReloadData();
}

void WordListPanel::Bind(int row, Element& view) {
    const float width = view.Size().x;
    const float columnWidth =
        (width - kColumnGap * static_cast<float>(columns_ - 1)) / static_cast<float>(columns_);
    for (int i = 0; i < view.ChildCount(); ++i) {
        Element* slot = view.ChildAt(i);
        // With 3 columns, slot 1 of row 2 shows word 2 * 3 + 1 = 7. The last row may run past the
        // words, and those slots are hidden.
        const size_t index = static_cast<size_t>(row * columns_ + i);
        const bool used = i < columns_ && index < words_.size();
        slot->SetActive(used);
        if (!used) continue;
        slot->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        slot->SetPivot({0.0f, 0.5f});
        slot->SetSizeDelta({columnWidth, 0.0f});
        slot->SetAnchoredPosition({static_cast<float>(i) * (columnWidth + kColumnGap), 0.0f});
        auto* label = dynamic_cast<Text*>(slot->ChildAt(0));
        auto* strike = dynamic_cast<Image*>(slot->ChildAt(1));
        const bool found = found_[index];
        label->SetText(words_[index]);
        label->SetFontSize(fontSize_);
        label->SetColor(found ? Theme::kFoundInk : Theme::kInk);
        strike->SetActive(found);
        // The strike is longer than the word by a fifth of the font size and at least 3 units
        // thick: at size 30, 2.1 becomes 3.
        strike->SetSizeDelta(
            {widths_[index] + fontSize_ * 0.2f, std::max(3.0f, fontSize_ * 0.07f)});
        strike->SetCornerRadius(2.0f);
    }
}

}  // namespace desktop
