#pragma once

#include <string>

#include "content/GameActions.h"
#include "services/AnalyticsController.h"

namespace Zalvo {

// Game actions whose analytics reach AnalyticsController: what the content, category and ad code
// reports through IGameActions lands in the analytics files. The game's own implementation of the
// other actions derives from this one (or installs it as it is while it needs no other action).
class AnalyticsGameActions : public WordSearch::NullGameActions {
  public:
    void CustomEvent(const std::string& name, const std::string& value) override {
        AnalyticsController::CustomEvent(name, value);
    }
    void SetCurrentScreen(const std::string& screenId) override {
        AnalyticsController::SetCurrentScreen(screenId);
    }
};

}  // namespace Zalvo
