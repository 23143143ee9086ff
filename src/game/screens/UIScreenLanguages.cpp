/*
 * Lets the player pick the game's language from a grid of buttons and applies the choice behind a
 * loading cover. The constructor makes a button per entry of Languages(), and a press goes through
 * SetLanguage, which filters out presses that should do nothing and starts the Switch routine. The
 * flag switching_ and the cover go together: SetLanguage turns both on, DisableLoad turns both
 * off. lastLanguage holds the code of the current choice and is read again from
 * LocalizationController at each showing.
 */
#include "game/screens/UIScreenLanguages.h"

#include "content/LocalizationController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "profile/Analytics.h"
#include "profile/OptionsController.h"
#include "ui/ScreenKit.h"

namespace Zalvo {

namespace Kit = ScreenKit;

namespace {

// The top bar keeps this much of the screen's top for the title and the back button.
constexpr float kHeaderHeight = 220.0f;

}  // namespace

const std::vector<std::pair<const char*, const char*>>& UIScreenLanguages::Languages() {
    // The order here is the order of the buttons. Each code serves as the button's element name,
    // the end of its "Lang." label key and the ID that SetLanguage passes on, so a new entry needs
    // a matching key as well.
    static const std::vector<std::pair<const char*, const char*>> languages = {
        {"en", "English"},  {"bg", "Български"}, {"de", "Deutsch"},   {"es", "Español"},
        {"fr", "Français"}, {"it", "Italiano"},  {"pt", "Português"}, {"ru", "Русский"},
    };
    return languages;
}

UIScreenLanguages::UIScreenLanguages(ScreenContext& context, engine::ui::Element& parent)
    : UIScreen(kId, Kit::ScreenRoot(parent, kId)), context_(context.Share()) {
    const engine::ui::Theme& theme = context.Theme();
    engine::ui::Element* root = RectT();
    const float side = theme.Size("menuSide", 90.0f);

    auto* column = root->Create<engine::ui::ColumnLayout>("Column");
    // The column's top edge is at 220 + 40 = 260, clear of the top bar.
    column->Stretch(side, kHeaderHeight + 40.0f, side, 60.0f);
    column->SetSpacing(theme.Size("menuSpacing", 30.0f));
    column->SetStretchChildren(true);
    column->SetChildAlignment({0.5f, 0.0f});
    column->SetRaycastTarget(false);

    auto* hint = Kit::Label(*column, "Hint", "Languages.Hint", "selectorText", "inkSoft");
    hint->SetHints(Kit::Height(90.0f));
    hint->SetAutoSize(true, 28.0f, hint->FontSize());

    const float cell = theme.Size("languageButtonHeight", 190.0f);
    auto* grid = column->Create<engine::ui::GridLayout>("Grid");
    grid->SetColumns(2);
    grid->SetCellSize({0.0f, cell});
    grid->SetSpacing({theme.Size("menuSpacing", 30.0f), theme.Size("menuSpacing", 30.0f)});
    // Room for four rows and the three gaps between them, which is eight languages in two columns.
    // With a cell of 190 and spacing of 30 that is 760 + 90 = 850; a ninth language would need a
    // fifth row here.
    grid->SetHints(Kit::Height(4.0f * cell + 3.0f * theme.Size("menuSpacing", 30.0f)));
    grid->SetRaycastTarget(false);
    for (const auto& [code, name] : Languages()) {
        (void)name;
        auto* button = grid->Create<engine::ui::Button>(code);
        button->SetRadiusRole("card");
        button->SetColorRole("card");
        // A language's name for itself reads the same whatever language is shown.
        const std::string nameKey = std::string("Lang.") + code;
        auto* label = Kit::Label(*button, "Name", nameKey.c_str(), "menuButton", "ink");
        label->Stretch(30.0f, 0.0f, 30.0f, 0.0f);
        label->SetAutoSize(true, 30.0f, label->FontSize());
        auto* tick = Kit::Picture(*button, "Selected", "ui/StepDone", cell * 0.42f);
        tick->SetAnchor({1.0f, 0.0f});
        // Anchored to the button's top right corner, the tick hangs over it by a quarter of its
        // size. A cell of 190 gives a tick of about 80, so about 20 sticks out.
        tick->SetPivot({0.75f, 0.25f});
        tick->SetActive(false);
        // The handler keeps its own copy of the code, since it runs long after this loop has
        // ended.
        const std::string id = code;
        button->onClick.Add([this, id] { SetLanguage(id); });
        buttons_.emplace_back(code, button);
    }

    // Covers the screen (and takes its presses) while the language switches.
    auto* loading = root->Create<engine::ui::Image>("Loading");
    loading->Stretch();
    loading->SetColorRole("scrim");
    auto* loadingLabel =
        Kit::Label(*loading, "Label", "Languages.Loading", "popupTitle", "buttonText");
    loadingLabel->Stretch(side, 0.0f, side, 0.0f);
    loading->SetActive(false);
    _loadingContainer = loading;
}

// Returns null for a code without a button, which SetLanguage uses to turn away unknown languages.
engine::ui::Button* UIScreenLanguages::LanguageButton(const std::string& ID) const {
    for (const auto& [code, button] : buttons_)
        if (code == ID) return button.Get();
    return nullptr;
}

void UIScreenLanguages::OnShowing(const std::any& /*data*/) {
    context_->Reports().SetCurrentScreen(kScreenView);
    lastLanguage = LocalizationController::Language();
    SelectedLanguageUpdate(lastLanguage);
    // If the screen is shown again during a switch, the cover stays until the routine itself
    // removes it.
    if (!switching_) DisableLoad();
}

void UIScreenLanguages::SelectedLanguageUpdate(const std::string& ID) {
    // A code that matches no button leaves them all faded and without a tick.
    for (const auto& [code, ref] : buttons_) {
        engine::ui::Button* button = ref.Get();
        if (button == nullptr) continue;
        const bool selected = code == ID;
        button->SetAlpha(selected ? 1.0f : kFadedAlpha);
        if (auto* tick = button->FindDescendant("Selected")) tick->SetActive(selected);
    }
}

void UIScreenLanguages::SetLanguage(const std::string& ID) {
    if (ID == lastLanguage || switching_ || LanguageButton(ID) == nullptr) return;
    // Set before the routine starts, so a second press during its first two frames is already
    // ignored.
    switching_ = true;
    if (auto* loading = _loadingContainer.Get()) loading->SetActive(true);
    StartRoutine(Switch(ID));
}

// The ID is taken by value because the routine outlives the call that started it; a reference
// could dangle after the first wait.
engine::Routine UIScreenLanguages::Switch(std::string ID) {
    // Gives the cover, turned on in SetLanguage, two frames before the language changes.
    co_await engine::Wait::Frames(2);
    SelectedLanguageUpdate(ID);
    lastLanguage = ID;
    LocalizationController::Language(ID);
    OptionsController::Language(ID);
    context_->Reports().CustomEvent(kSelectEvent, ID);
    // Counted in real seconds from after the change, so the cover stays for the whole of
    // kLoadSeconds however long the change took.
    co_await engine::Wait::RealSeconds(kLoadSeconds);
    DisableLoad();
}

void UIScreenLanguages::DisableLoad() {
    switching_ = false;
    if (auto* loading = _loadingContainer.Get()) loading->SetActive(false);
}

}  // namespace Zalvo
