/*
 * Builds and refreshes the word entries beside the grid, either as a list sorted by found state
 * and length or as one word at a time in sequential mode. Initialize has to run first, because
 * Setup, Clear and the refresh methods do nothing while the areas are missing. Setup fills the
 * view from a board; SetWordFound then re-sorts the list or moves on to the next single word. Both
 * modes draw entries from a pool and register them in one map keyed by the word without spaces,
 * which later lookups go through. A rebuild puts entries back in their pool and takes them again,
 * so elements are reused rather than destroyed.
 */
#include "boardview/WordList.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "core/PuzzleText.h"
#include "core/WordOrder.h"
#include "engine/Engine.h"
#include "engine/ui/Tween.h"

namespace WordSearch {

using engine::ui::Element;
using engine::ui::Vec2;

WordList::WordList(Element* parentArea) : parent(parentArea) {}

void WordList::Initialize() {
    Element* area = parent.Get();
    if (IsInitialized() || area == nullptr) return;
    // An area that was lost and replaced starts again from nothing.
    wordListItemPool.clear();
    sequentialItemPool.clear();
    auto* fadeGroup = area->Create<Element>("WordList");
    fadeGroup->Stretch();
    // Nothing of the list takes input.
    fadeGroup->SetBlocksRaycasts(false);
    auto* container = fadeGroup->Create<WordListLayoutGroup>();
    container->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    container->SetPivot({0.5f, 0.0f});
    container->SetSizeDelta({0.0f, 0.0f});
    // Rows wrap at the width of the parent area. Without this handle the layout would work out a
    // row width from the entries themselves.
    container->preferedSize = area;
    auto* sequential = fadeGroup->Create<Element>("SequentialWord");
    sequential->Stretch();
    // A sliding word starts or ends one full width to the side, so clipping is what hides it
    // outside the area.
    sequential->SetClipsChildren(true);
    // Both pools start with inactive entries, which take no room in the layout. Take creates more
    // when a board needs them.
    for (int i = 0; i < kPoolSize; ++i) {
        auto* item = container->Create<WordListItem>(wordListItemTemplate);
        item->SetActive(false);
        wordListItemPool.emplace_back(item);
        auto* single = sequential->Create<WordListItem>(sequentialItemTemplate);
        single->SetActive(false);
        sequentialItemPool.emplace_back(single);
    }
    // IsInitialized turns true once these three handles are set, and false again if one of the
    // areas is destroyed.
    wordListFadeGroup = fadeGroup;
    wordListContainer = container;
    sequentialContainer = sequential;
    wordListItems.clear();
    sequentialWords.clear();
}

// Reuses the first inactive entry of the pool and otherwise adds a new one at the end of both the
// pool and the container. Returns null when no entry is free and the container is gone. The caller
// sets the text and found state, since a reused entry still carries its old ones.
WordListItem* WordList::Take(ItemPool& pool, Element* container, const WordListItemStyle& style) {
    // Entries gone with their area leave the pool.
    std::erase_if(pool, [](const engine::ui::Ref<WordListItem>& item) { return !item; });
    // Entries are handed out in pool order, so the nth entry taken is the nth child.
    for (const auto& handle : pool) {
        // The handle needs no null check, because dead handles were erased just above.
        WordListItem* item = handle.Get();
        if (!item->ActiveSelf()) {
            item->SetActive(true);
            return item;
        }
    }
    if (container == nullptr) return nullptr;
    auto* item = container->Create<WordListItem>(style);
    pool.emplace_back(item);
    return item;
}

// Deactivating an entry is what returns it to the pool. Alpha and position are reset as well, so a
// reused entry does not keep the transparency of the window or the offset of a slide.
void WordList::ReturnAll(ItemPool& pool) {
    auto& tweens = GetEngine().Tweens();
    // Only sequential entries slide; the list is rebuilt at every found word, so it skips that.
    const bool slides = &pool == &sequentialItemPool;
    for (const auto& handle : pool) {
        WordListItem* item = handle.Get();
        if (item == nullptr || !item->ActiveSelf()) continue;
        // A slide that is still running would go on moving the entry after its position is reset
        // below, so it is stopped first.
        if (slides) tweens.KillTarget(item);
        item->SetActive(false);
        item->SetAlpha(1.0f);
        item->SetAnchoredPosition({0.0f, 0.0f});
    }
}

// With bIgnoreVisuals the entries and word lists are emptied but the area keeps its height and
// alpha. RearangeList uses that to rebuild without collapsing or hiding the list.
void WordList::Clear(bool bIgnoreVisuals) {
    if (!IsInitialized()) return;
    ReturnAll(wordListItemPool);
    ReturnAll(sequentialItemPool);
    wordListItems.clear();
    sequentialWords.clear();
    currentSequentialWord.clear();
    if (!bIgnoreVisuals) {
        WordListLayoutGroup* container = wordListContainer.Get();
        container->SetSize({container->Size().x, 0.0f});
        // The next layout must apply its height again.
        container->currentRectHeight = 0.0f;
        Element* fadeGroup = wordListFadeGroup.Get();
        // The fade-in of an earlier Setup may still be running and would raise the alpha again
        // after it is set to 0.
        GetEngine().Tweens().KillTarget(fadeGroup);
        fadeGroup->SetAlpha(0.0f);
    }
}

void WordList::Setup(const std::shared_ptr<Board>& board) {
    if (!board || !IsInitialized()) return;
    Clear(false);
    // This has to follow Clear, which empties the same list.
    sequentialWords = board->usedWords;
    const bool sequential = puzzle_ != nullptr && puzzle_->IsSequentialMode();
    if (sequential) {
        NextSequentialWord(false);
    } else {
        // These entries are provisional: RearangeList clears them and builds the list again from
        // the puzzle's active board, sorted and with found states.
        for (const auto& word : board->usedWords) CreateWordListItem(word, wordListItemPool, false);
        RearangeList();
    }
    GetEngine()
        .Tweens()
        .Fade(wordListFadeGroup.Get(), 1.0f, kFadeInSeconds)
        .From(0.0f)
        .SetEase(engine::ui::Ease::OutQuad);
}

// The address of `itemPool` selects the container and the style, so callers must pass one of the
// two member pools and not a copy. Returns null for a word whose key is already present or when no
// entry can be had.
WordListItem* WordList::CreateWordListItem(const std::u16string& word, ItemPool& itemPool,
                                           bool bFound) {
    // Spaces are dropped from the key, so "ICE CREAM" is stored as "ICECREAM". Lookups by exact
    // key must drop them too.
    const std::u16string key = PuzzleText::RemoveSpaces(word);
    if (wordListItems.count(key) != 0) {
        GetEngine().Log().Warning("[WordList] Board contains duplicate words. Word: " +
                                  PuzzleText::ToUtf8(word));
        return nullptr;
    }
    const bool normal = &itemPool == &wordListItemPool;
    Element* container = normal ? wordListContainer.Get() : sequentialContainer.Get();
    WordListItem* item =
        Take(itemPool, container, normal ? wordListItemTemplate : sequentialItemTemplate);
    if (item == nullptr) return nullptr;
    item->wordText->SetText(PuzzleText::ToUtf8(PuzzleText::UpperLetters(word)));
    item->SetAsFound(bFound);
    // A single word is centred by its own anchor and pivot, which makes position 0 the middle of
    // the area. List entries get anchor, pivot, size and position from Layout instead.
    if (!normal) {
        item->SetAnchor({0.5f, 0.5f});
        item->SetPivot({0.5f, 0.5f});
        item->SetSizeDelta(item->PreferredSize());
    }
    wordListItems[key] = item;
    return item;
}

// Rebuilds the whole list instead of moving entries. Take hands entries out in pool order, so
// creating them in sorted order also gives the sibling order that Layout and the visible window
// depend on.
void WordList::RearangeList() {
    if (!IsInitialized()) return;
    const Board* board = puzzle_ != nullptr ? puzzle_->GetActiveBoard() : nullptr;
    // Sorting works on a copy, so the board keeps its own word order.
    std::vector<std::u16string> words =
        board != nullptr ? board->usedWords : std::vector<std::u16string>{};
    Clear(true);
    const FoundWordSet* found = puzzle_ != nullptr ? &puzzle_->GetFoundWords() : nullptr;
    // The found-then-length order, with each word's found state worked out once rather than in
    // every comparison (case mapping is not cheap).
    std::unordered_set<std::u16string> foundKeys;
    if (found != nullptr)
        for (const auto& word : *found) foundKeys.insert(PuzzleText::LowerNoSpaces(word));
    std::unordered_map<std::u16string, bool> isFound;
    for (const auto& word : words)
        isFound[word] = foundKeys.count(PuzzleText::LowerNoSpaces(word)) != 0;
    if (found != nullptr) {
        // Found state outranks length: a found "OAK" against an unfound "MAPLE" gives 1 and goes
        // after it, although it is shorter. Length decides between two words of the same state.
        WordOrder::Sort(words, [&isFound](const std::u16string& x, const std::u16string& y) {
            const bool xFound = isFound[x];
            const bool yFound = isFound[y];
            if (xFound != yFound) return xFound ? 1 : -1;
            return WordOrder::SortWordsByLength(x, y);
        });
    }
    for (const auto& word : words) {
        const bool isFound = found != nullptr && found->Contains(PuzzleText::RemoveSpaces(word));
        CreateWordListItem(word, wordListItemPool, isFound);
    }
    // Words past the window become transparent but stay active, so Layout still places them and
    // counts their rows in the height.
    UpdateWordListItemsAlpha();
    wordListContainer.Get()->Layout();
}

// Either condition alone is enough for the larger window. A missing ad state or an unset switch
// counts as false.
int WordList::WindowSize() const {
    const bool adsRemoved = ads_ != nullptr && ads_->AdsRemoved();
    const bool nine = testNineWords && testNineWords();
    return adsRemoved || nine ? kWindowWithoutAds : kWindow;
}

void WordList::UpdateWordListItemsAlpha() {
    const int window = WindowSize();
    const Element* container = wordListContainer.Get();
    for (auto& [key, handle] : wordListItems) {
        WordListItem* item = handle.Get();
        // An entry of the sequential area has a sibling index from another container, so the
        // window does not apply to it.
        if (item == nullptr || container == nullptr || item->Parent() != container) continue;
        // With a window of 6, sibling indices 0 to 5 are opaque and the rest are transparent.
        item->SetAlpha(item->SiblingIndex() < window ? 1.0f : 0.0f);
    }
}

// Tries the word as an exact key first and falls back to comparing normalized keys, so a spelling
// that differs from the stored key can still find its entry. A restored word (fromSave) advances
// sequential mode without a slide.
void WordList::SetWordFound(const std::u16string& word, bool fromSave) {
    std::u16string key = word;
    if (wordListItems.count(key) == 0) {
        const std::u16string wanted = PuzzleText::NormalizedKey(word);
        for (const auto& [candidate, item] : wordListItems) {
            if (PuzzleText::NormalizedKey(candidate) == wanted) {
                key = candidate;
                break;
            }
        }
    }
    const bool sequential = puzzle_ != nullptr && puzzle_->IsSequentialMode();
    auto it = wordListItems.find(key);
    if (it != wordListItems.end()) {
        if (sequential) {
            NextSequentialWord(!fromSave);
        } else {
            if (WordListItem* item = it->second.Get()) item->SetAsFound(true);
            // This clears wordListItems, so `it` must not be used after the call.
            RearangeList();
        }
        return;
    }
    if (sequential) {
        // Found ahead of its turn (a restored board): it will not come up any more.
        const std::u16string wanted = PuzzleText::NormalizedKey(word);
        std::erase_if(sequentialWords, [&](const std::u16string& candidate) {
            return PuzzleText::NormalizedKey(candidate) == wanted;
        });
    } else {
        GetEngine().Log().Error("[WordList] Word does not exist in the word list: " +
                                PuzzleText::ToUtf8(word));
    }
}

// Takes the front of sequentialWords as the new current word and sends the previous one off. With
// an empty queue the last word leaves and nothing replaces it.
void WordList::NextSequentialWord(bool doAnimation) {
    if (!IsInitialized()) return;
    // The outgoing entry is looked up before currentSequentialWord is overwritten below.
    WordListItem* outgoing = nullptr;
    if (!currentSequentialWord.empty()) {
        auto it = wordListItems.find(PuzzleText::RemoveSpaces(currentSequentialWord));
        if (it != wordListItems.end()) outgoing = it->second.Get();
    }
    WordListItem* incoming = nullptr;
    if (!sequentialWords.empty())
        incoming = CreateWordListItem(sequentialWords.front(), sequentialItemPool, false);
    // The entry is created before the front is erased, because CreateWordListItem receives a
    // reference to that string. The outgoing entry is not yet deactivated at that point either, so
    // Take does not hand it out for the incoming word.
    if (sequentialWords.empty()) {
        currentSequentialWord.clear();
    } else {
        currentSequentialWord = sequentialWords.front();
        sequentialWords.erase(sequentialWords.begin());
    }

    auto& tweens = GetEngine().Tweens();
    if (doAnimation) {
        // With a width of 800 the old word moves from 0 to -800 while the new one moves from 800
        // to 0.
        const float width = sequentialContainer.Get()->Size().x;
        if (outgoing != nullptr) {
            tweens.KillTarget(outgoing);
            // The slide can outlive the entry, so the callback holds a weak handle and checks it.
            engine::ui::Ref<WordListItem> handle(outgoing);
            tweens.MoveX(outgoing, -width, kSlideSeconds)
                .From(0.0f)
                .SetEase(engine::ui::Ease::OutQuad)
                .OnComplete([handle] {
                    if (auto* item = handle.Get()) item->SetActive(false);
                });
        }
        if (incoming != nullptr) {
            tweens.MoveX(incoming, 0.0f, kSlideSeconds)
                .From(width)
                .SetEase(engine::ui::Ease::OutQuad);
        }
    } else {
        if (outgoing != nullptr) {
            tweens.KillTarget(outgoing);
            outgoing->SetActive(false);
        }
        // An entry that slid out earlier was left at minus the width when it was deactivated, so
        // its position has to be set again on reuse.
        if (incoming != nullptr) incoming->SetAnchoredPosition({0.0f, 0.0f});
    }
}

// Goes by the active flag in sibling order, so words past the window, which are merely
// transparent, are included.
std::vector<WordListItem*> WordList::ShownEntries() const {
    std::vector<WordListItem*> shown;
    if (!IsInitialized()) return shown;
    for (const auto& child : wordListContainer.Get()->Children())
        if (child->ActiveSelf())
            if (auto* item = dynamic_cast<WordListItem*>(child.get())) shown.push_back(item);
    return shown;
}

// Null when there is no current word, or when its entry has been destroyed.
WordListItem* WordList::CurrentSequentialEntry() const {
    if (currentSequentialWord.empty()) return nullptr;
    auto it = wordListItems.find(PuzzleText::RemoveSpaces(currentSequentialWord));
    return it == wordListItems.end() ? nullptr : it->second.Get();
}

}  // namespace WordSearch
