#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreen.h"

namespace Lexmill {

// The welcome of a first run ("FirstRun"): a short line on how to play and a small demo that
// plays over and over, a marker dragging across the letters of a word while the highlight grows
// behind it, as the grid marks a word. The demo word is the language's own.
class UIScreenFirstRun : public Zalvo::UIScreen {
  public:
    static constexpr const char* kScreenView = "UIFirstRun";
    // One pass of the demo: a rest, the drag, the word held marked.
    static constexpr float kRestSeconds = 0.4f;
    static constexpr float kDragSeconds = 1.6f;
    static constexpr float kHoldSeconds = 0.8f;
    static constexpr float kCellSize = 120.0f;
    static constexpr float kCellSpacing = 12.0f;

    UIScreenFirstRun(Zalvo::ScreenContext& context, engine::ui::Element& parent);

    void OnShowing(const std::any& data) override;

    // How far the drag has come in the demo, 0 (first letter) to 1 (last letter).
    float DragProgress() const { return progress_; }
    engine::ui::Image* Highlight() const { return highlight_.Get(); }
    engine::ui::Image* Marker() const { return marker_.Get(); }
    engine::ui::Button* StartButton() const { return start_.Get(); }
    // The letters of the demo, in order.
    std::string DemoWord() const { return word_; }

  protected:
    void Update() override;

  private:
    void BuildLetters();
    void Pose(float progress);

    std::shared_ptr<Zalvo::ScreenContext> context_;
    engine::ui::Ref<engine::ui::Element> demo_;
    engine::ui::Ref<engine::ui::Element> letters_;
    engine::ui::Ref<engine::ui::Image> highlight_;
    engine::ui::Ref<engine::ui::Image> marker_;
    engine::ui::Ref<engine::ui::Button> start_;
    std::string word_;
    int letterCount_ = 0;
    float clock_ = 0.0f;
    float progress_ = 0.0f;
};

}  // namespace Lexmill
