#pragma once

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreen.h"

namespace Zalvo {

// The language screen ("Languages"): a button for each of the game's eight languages, named by
// its code and showing the language's own name. The language shown is opaque, the others
// faded. Choosing another one switches the game's language a moment later (every label already
// built follows it, and the next board takes its words from the new language's lists), reports
// "LanguageSelect" and shows a loading cover for half a second. Choosing the language shown, or
// choosing again while a switch is under way, does nothing.
class UIScreenLanguages : public UIScreen {
  public:
    static constexpr const char* kId = "Languages";
    static constexpr const char* kScreenView = "UILanguages";
    static constexpr const char* kSelectEvent = "LanguageSelect";
    static constexpr float kFadedAlpha = 127.0f / 255.0f;
    static constexpr double kLoadSeconds = 0.5;

    // Each language by code with its own name for itself.
    static const std::vector<std::pair<const char*, const char*>>& Languages();

    UIScreenLanguages(ScreenContext& context, engine::ui::Element& parent);

    void OnShowing(const std::any& data) override;
    void SetLanguage(const std::string& ID);
    void SelectedLanguageUpdate(const std::string& ID);
    void DisableLoad();

    std::string lastLanguage;
    engine::ui::Ref<engine::ui::Element> _loadingContainer;

    engine::ui::Button* LanguageButton(const std::string& ID) const;
    bool Switching() const { return switching_; }

  private:
    engine::Routine Switch(std::string ID);

    std::shared_ptr<ScreenContext> context_;
    std::vector<std::pair<std::string, engine::ui::Ref<engine::ui::Button>>> buttons_;
    bool switching_ = false;
};

}  // namespace Zalvo
