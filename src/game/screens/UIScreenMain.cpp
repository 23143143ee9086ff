#include "game/screens/UIScreenMain.h"

#include "engine/Engine.h"
#include "engine/flow/EventBus.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "game/GameController.h"
#include "game/screens/UIScreenCategories.h"
#include "profile/Analytics.h"
#include "profile/GameEvents.h"
#include "ui/RepeatingBackground.h"
#include "ui/ScreenIds.h"

namespace Lexmill {

namespace {
engine::ui::Element* MakeRoot(engine::ui::Element& parent) {
    auto* root = parent.Create<engine::ui::Image>(Zalvo::Screens::Main);
    root->Stretch();
    root->SetColorRole("screenBackground");
    return root;
}
}  // namespace

UIScreenMain::UIScreenMain(Zalvo::ScreenContext& context, engine::ui::Element& parent)
    : UIScreen(Zalvo::Screens::Main, MakeRoot(parent)), context_(context.Share()) {
    engine::ui::Element* root = RectT();
    // Letters drifting behind the list, still while a game is played.
    Own(Zalvo::RepeatingBackground::CreatePattern(context.Engine(), *root, 0));

    // The title lives in the top bar above the screens; the list starts below it.
    auto* list = root->Create<WordSearch::UIScreenCategories>();
    list->SetActions(std::make_shared<WordSearch::GameCategoryActions>(context));
    list->Stretch(40.0f, kHeaderHeight, 40.0f, kFooterHeight);
    categories_ = list;

    auto* classic = root->Create<engine::ui::Button>("ClassicBoard");
    classic->SetAnchor({0.5f, 1.0f});
    classic->SetPivot({0.5f, 1.0f});
    classic->SetAnchoredPosition({0.0f, -60.0f});
    classic->SetSizeDelta({720.0f, 150.0f});
    classic->SetCapsule(true);
    classic->SetColorRole("accent");
    classic->onClick.Add([this] { PlayClassic(); });
    classic_ = classic;
    auto* label = classic->Create<engine::ui::LocalizedText>("Label", "Main.ClassicBoard");
    label->Stretch();
    label->SetFontRole("mainButton");
    label->SetColorRole("buttonText");
    label->SetRaycastTarget(false);
    classicLabel_ = label;
}

void UIScreenMain::Awake() {
    if (auto* list = categories_.Get()) list->Init();
}

void UIScreenMain::OnShowing(const std::any& /*data*/) {
    context_->Reports().SetCurrentScreen(kScreenView);
    if (auto* list = categories_.Get(); list != nullptr && list->IsInitialized()) list->OnShowing();
}

void UIScreenMain::PlayClassic() {
    if (starting_) return;
    auto* game = context_->Engine().FindComponent<GameController>();
    if (game == nullptr) return;
    // The random category: an unfinished classic board is offered back on the next press.
    game->PlayMap_Classic(0, -1);
    starting_ = true;
    StartRoutine(ShowGameScreenSoon());
}

engine::Routine UIScreenMain::ShowGameScreenSoon() {
    // As a category tile does: the board starts, then the screen follows two frames later.
    co_await engine::Wait::Frames(2);
    context_->Raise(GameEvents::Show_GameScreen);
    co_await engine::Wait::Seconds(1.0);
    starting_ = false;
}

}  // namespace Lexmill
