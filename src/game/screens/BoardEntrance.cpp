#include "game/screens/BoardEntrance.h"

#include "boardview/CharacterGrid.h"
#include "boardview/CharacterGridItem.h"
#include "core/WordSearchController.h"
#include "engine/Engine.h"
#include "ui/UI_Anim.h"

namespace Lexmill {

double BoardEntrance::Duration(int rows) {
    return (rows > 0 ? (rows - 1) * kRowStagger : 0.0) + Zalvo::UI_Anim::kDropSeconds;
}

int BoardEntrance::Falling() const {
    if (startedAt_ < 0.0) return 0;
    // Rows still waiting or dropping, counted by the clock the delayed drops run on.
    const double elapsed = GetEngine().Time() - startedAt_;
    int falling = 0;
    for (int row = 0; row < rows_; ++row)
        if (elapsed < row * kRowStagger + Zalvo::UI_Anim::kDropSeconds) ++falling;
    return falling;
}

void BoardEntrance::Start() {
    if (puzzle_ == nullptr) return;
    changed_ = puzzle_->OnBoardStateChanged.Subscribe([this] {
        // A board comes into play: a new one, or one brought back.
        const bool active = puzzle_->ActiveBoardState == WordSearch::BoardState::BoardActive &&
                            puzzle_->GetActiveBoard() != nullptr;
        if (active && !active_) Play();
        active_ = active;
    });
}

void BoardEntrance::DropOldAnimations() {
    for (uint64_t id : animations_)
        for (Zalvo::UI_Anim* anim : GetEngine().FindComponents<Zalvo::UI_Anim>())
            if (anim->Id() == id) anim->Destroy();
    animations_.clear();
}

void BoardEntrance::Play() {
    auto* grid = GetEngine().FindComponent<WordSearch::CharacterGrid>();
    if (grid == nullptr) return;
    DropOldAnimations();
    engine::Engine& engine = GetEngine();
    rows_ = static_cast<int>(grid->characterItems.size());
    startedAt_ = engine.Time();
    for (int row = 0; row < rows_; ++row) {
        std::vector<uint64_t> rowAnimations;
        for (const auto& handle : grid->characterItems[static_cast<size_t>(row)]) {
            WordSearch::CharacterGridItem* cell = handle.Get();
            engine::ui::Text* letter = cell != nullptr ? cell->characterText : nullptr;
            if (letter == nullptr) continue;
            // The letter drops inside its cell, which stays put: whatever aims at a cell (a
            // finger, the autoplay) finds it where it will land.
            // A fresh animation per board: a pooled letter rests somewhere else on the next one.
            auto* anim = engine.AddComponent<Zalvo::UI_Anim>("UI_Anim", letter, letter,
                                                             Zalvo::UI_Anim::Type::DropIn);
            animations_.push_back(anim->Id());
            rowAnimations.push_back(anim->Id());
            letter->SetAlpha(0.0f);  // out of sight until its row drops
        }
        Invoke(row * kRowStagger, [this, rowAnimations] {
            for (uint64_t id : rowAnimations)
                for (Zalvo::UI_Anim* anim : GetEngine().FindComponents<Zalvo::UI_Anim>())
                    if (anim->Id() == id) anim->Play();
        });
    }
}

void BoardEntrance::OnDestroy() {
    changed_.Release();
    DropOldAnimations();
}

}  // namespace Lexmill
