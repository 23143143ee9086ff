#pragma once

#include <memory>

namespace Zalvo {
class Analytics;
class ScreenContext;
}  // namespace Zalvo

namespace WordSearch {

// What the category screens (the list, its tiles, the unlock screen) ask of the game: start a
// category level, pay a category chest, take the back step, and report. The main screen and the
// unlock popup hand the game's own answers down (GameCategoryActions); tests hand scripted ones.
class CategoryActions {
  public:
    virtual ~CategoryActions() = default;
    virtual void PlayMap_Category(int difficulty, int category) = 0;
    // Pays a category chest (the final, diamond chest when `final` is set); false when nothing
    // was paid, so the chest stays to be claimed.
    virtual bool OpenCategoryChest(bool final) = 0;
    virtual void Back() = 0;
    virtual Zalvo::Analytics& Reports() = 0;
};

// The game's answers, from a screen context: the game controller plays, the chest is paid into
// the profile (normal or diamond), the back key steps back, reports take the analytics route.
class GameCategoryActions final : public CategoryActions {
  public:
    explicit GameCategoryActions(Zalvo::ScreenContext& context);
    void PlayMap_Category(int difficulty, int category) override;
    bool OpenCategoryChest(bool final) override;
    void Back() override;
    Zalvo::Analytics& Reports() override;

  private:
    std::shared_ptr<Zalvo::ScreenContext> context_;
};

}  // namespace WordSearch
