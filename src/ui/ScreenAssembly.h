#pragma once

#include <memory>

#include "engine/Component.h"
#include "ui/ScreenContext.h"
#include "ui/ScreenRow.h"

namespace engine::ui {
class Element;
}
namespace WordSearch {
class UIScreenController;
class WordSearchController;
}  // namespace WordSearch

namespace Zalvo {

// Builds every row of a screen catalogue and keeps the screen context they were built with:
// screens into the screen area (handed to the screen switcher), layers and popups over the whole
// canvas (popups registered with the flow by their id, closing on back as their row says),
// parts by their hosts. The UI controller then follows the catalogue.
class ScreenAssembly : public engine::Component {
  public:
    ScreenAssembly(ScreenCatalogue catalogue, WordSearch::UIScreenController& screens,
                   WordSearch::WordSearchController* puzzle);

    // Builds the rows; call once, right after the component is added.
    void Build(engine::ui::Element& screenArea, engine::ui::Element& overlayRoot);

    ScreenContext& Context() { return *context_; }

    // The tour's way through a row: bring it up (its tour step, else its first opening event
    // when it is not in front already), whether it is up and settled, and put it away again.
    void BringUp(const ScreenRow& row);
    bool IsUp(const ScreenRow& row);
    void PutAway(const ScreenRow& row);
    ScreenCatalogue Catalogue() const { return catalogue_; }

  private:
    void RegisterPopup(const ScreenRow& row, engine::Component* built);

    ScreenCatalogue catalogue_;
    WordSearch::UIScreenController& screens_;
    WordSearch::WordSearchController* puzzle_;
    std::shared_ptr<ScreenContext> context_;
};

}  // namespace Zalvo
