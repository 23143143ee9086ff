#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/PuzzleServices.h"
#include "engine/SingletonComponent.h"
#include "engine/core/Event.h"

namespace Zalvo {
class UIScreen;
}

namespace WordSearch {

// The sliding screen switcher: one current screen at a time, a new one slides in from the right
// (forward) or the left (back) over `animationSpeed` seconds with an ease-out curve while the old
// one slides out, and requests made during a slide are refused. The puzzle controller asks it
// which screen is shown.
class UIScreenController : public Zalvo::SingletonComponent<UIScreenController>,
                           public ScreenState {
  public:
    static constexpr const char* MainScreenId = "main";
    static constexpr const char* GameScreenId = "game";

    float animationSpeed = 0.35f;
    // In list order; Start initialises and hides each, then shows "main".
    std::vector<Zalvo::UIScreen*> uiScreens;
    Zalvo::UIScreen* currentUIScreen = nullptr;
    bool isAnimating = false;
    // (from id or none, to id, overlay)
    engine::Event<const std::optional<std::string>&, const std::string&, bool> OnSwitchingScreens;

    void Show(const std::string& id, bool back = false, bool animate = true, bool overlay = false,
              std::function<void()> onTweenFinished = {}, const std::any& data = {});
    void HideOverlay(const std::string& id, std::function<void()> onTweenFinished = {});
    std::optional<std::string> CurrentScreenIdOrNone() const;
    float AnimationSpeed() const { return animationSpeed; }
    Zalvo::UIScreen* Find(const std::string& id) const;

    // ScreenState
    std::string CurrentScreenId() const override;
    bool IsGameScreenVisible() const override;

  protected:
    void Start() override;

  private:
    void ShowScreen(Zalvo::UIScreen& screen, bool back, bool animate,
                    std::function<void()> onTweenFinished, const std::any& data);
    void HideScreen(Zalvo::UIScreen& screen, bool back, bool animate,
                    std::function<void()> onTweenFinished);
    bool Alive(const Zalvo::UIScreen* screen) const;
};

}  // namespace WordSearch
