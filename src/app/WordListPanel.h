#pragma once

#include <string>
#include <vector>

#include "engine/ui/Element.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextMeasurer.h"

namespace desktop {

// The words of the board under the grid, in columns; found words are greyed and struck through.
// The largest font at which every word fits is chosen; when even the smallest does not fit the
// list scrolls (drag or wheel).
class WordListPanel {
  public:
    static constexpr float kMaxFont = 48.0f;
    static constexpr float kMinFont = 30.0f;

    // Builds the list inside `parent`, filling it.
    explicit WordListPanel(engine::ui::Element& parent);

    // Words as they are shown (upper case, spaces kept). The measurer sizes the columns.
    void Setup(std::vector<std::string> words, const engine::ui::TextMeasurer& measurer);
    void Clear();
    void SetFound(size_t index, bool found = true);
    bool IsFound(size_t index) const { return index < found_.size() && found_[index]; }

    engine::ui::ListView* List() const { return list_.Get(); }
    float FontSize() const { return fontSize_; }
    int Columns() const { return columns_; }

  private:
    struct Source;
    void Bind(int row, engine::ui::Element& view);

    engine::ui::Ref<engine::ui::ListView> list_;
    std::vector<std::string> words_;
    std::vector<bool> found_;
    std::vector<float> widths_;  // of each word at fontSize_
    float fontSize_ = kMaxFont;
    int columns_ = 3;
};

}  // namespace desktop
