#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boardview/WordListItem.h"
#include "boardview/WordListLayoutGroup.h"
#include "core/Board.h"
#include "core/PuzzleHost.h"
#include "core/PuzzleServices.h"
#include "core/PuzzleView.h"
#include "engine/Component.h"

namespace WordSearch {

// The words of the board beside the grid. Normally a short window of the list: unfound words
// first and shortest first, found ones greyed at the end, only the first six (nine without ads)
// visible. In sequential mode a single word, the one to find next, which slides out when found
// as the next one slides in.
class WordList : public engine::Component, public WordListView {
  public:
    // Builds its areas under `parent`: the list (a wrapping layout whose rows are as wide as the
    // parent) and the single-word area of sequential mode.
    explicit WordList(engine::ui::Element* parent);

    static constexpr int kPoolSize = 10;
    static constexpr int kWindow = 6;
    static constexpr int kWindowWithoutAds = 9;
    static constexpr float kFadeInSeconds = 0.4f;
    static constexpr float kSlideSeconds = 1.0f;

    // Elements are held by weak handles: one destroyed with its screen is skipped.
    engine::ui::Ref<engine::ui::Element> parent;
    engine::ui::Ref<WordListLayoutGroup> wordListContainer;
    WordListItemStyle wordListItemTemplate;
    engine::ui::Ref<engine::ui::Element> wordListFadeGroup;
    engine::ui::Ref<engine::ui::Element> sequentialContainer;
    WordListItemStyle sequentialItemTemplate;
    using ItemPool = std::vector<engine::ui::Ref<WordListItem>>;
    ItemPool wordListItemPool;
    ItemPool sequentialItemPool;
    // Shown entries by word with spaces removed.
    std::map<std::u16string, engine::ui::Ref<WordListItem>> wordListItems;
    std::vector<std::u16string> sequentialWords;
    std::u16string currentSequentialWord;

    void SetPuzzle(PuzzleHost* puzzle) override { puzzle_ = puzzle; }
    // The ad facade's no-ads state (null: ads are shown).
    void SetAdState(const AdState* ads) override { ads_ = ads; }
    // The remote switch that shows nine words to every player.
    std::function<bool()> testNineWords;
    void SetNineWordsSwitch(std::function<bool()> nineWords) override {
        testNineWords = std::move(nineWords);
    }

    void Initialize() override;
    // Initialized, and its areas still exist.
    bool IsInitialized() const {
        return wordListContainer && wordListFadeGroup && sequentialContainer;
    }
    void Setup(const std::shared_ptr<Board>& board) override;
    void Clear(bool bIgnoreVisuals) override;
    void SetWordFound(const std::u16string& word, bool fromSave) override;

    WordListItem* CreateWordListItem(const std::u16string& word, ItemPool& itemPool, bool bFound);
    void NextSequentialWord(bool doAnimation);
    void RearangeList();
    void UpdateWordListItemsAlpha();
    int WindowSize() const;

    // The entries of the normal list as shown, in order (tests and the screen read it).
    std::vector<WordListItem*> ShownEntries() const;
    // The entry of the sequential area on show, or null.
    WordListItem* CurrentSequentialEntry() const;

  private:
    WordListItem* Take(ItemPool& pool, engine::ui::Element* container,
                       const WordListItemStyle& style);
    void ReturnAll(ItemPool& pool);

    PuzzleHost* puzzle_ = nullptr;
    const AdState* ads_ = nullptr;
};

}  // namespace WordSearch
