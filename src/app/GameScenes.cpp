#include "app/GameScenes.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "content/CategoryController.h"
#include "content/ContentConfig.h"
#include "content/LocalizationController.h"
#include "core/WordSearchController.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/flow/BackButton.h"
#include "engine/flow/EventBus.h"
#include "engine/flow/UiFlow.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/Event_Controller.h"
#include "game/GameController.h"
#include "game/GameController_Classic.h"
#include "game/GameTypeSelector.h"
#include "game/RoundStarter.h"
#include "game/SceneController.h"
#include "game/screens/ScreenCatalogue.h"
#include "game/screens/UILootSpanwer.h"
#include "game/screens/UIScreenEvent.h"
#include "monetization/AdmobAdsController.h"
#include "monetization/FacadeAdState.h"
#include "profile/AdsBridge.h"
#include "profile/BackgroundDatabase.h"
#include "profile/BackgroundGlobal.h"
#include "profile/GameEvents.h"
#include "profile/OptionsController.h"
#include "profile/User.h"
#include "profile/UserController.h"
#include "services/ZalvoComponent.h"
#include "ui/AudioController.h"
#include "ui/BannerRoom.h"
#include "ui/ScreenAssembly.h"
#include "ui/ScreenIds.h"
#include "ui/ScreenMusic.h"
#include "ui/UIController.h"
#include "ui/UIScreenController.h"
#include "ui/UIScreenMainMenu.h"

namespace desktop {

namespace Theme = desktop::Theme;

namespace {

// Compares without regard to case, so "Animals" matches "ANIMALS". The sizes are compared first
// because std::equal reads as many characters from b as a has. The casts matter too: std::tolower
// is undefined for a negative char, which bytes of accented letters can be.
bool SameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The overlay shown while a scene loads: above every screen, it takes the input meanwhile.
engine::ui::Element* MakeLoadingOverlay(engine::Engine& engine) {
    // Created on the canvas itself, not under a scene's root, since it has to cover the change
    // from one scene to the next.
    auto* overlay = engine.Canvas().Create<engine::ui::Image>("LoadingOverlay");
    overlay->Stretch();
    overlay->SetColor({0.90f, 0.94f, 0.98f, 1.0f});
    auto* label = overlay->Create<engine::ui::Text>("Label");
    label->Stretch();
    label->SetFont("bold");
    label->SetFontSize(56.0f);
    label->SetColor(Theme::kInkSoft);
    label->SetText(engine.Localization().Get("UI.Loading"));
    return overlay;
}

// The command line's theme, owned and equipped as if bought, before any screen shows.
void EquipTheme(engine::Engine& engine, const std::string& id) {
    Zalvo::User* user = Zalvo::UserController::GetUser(0);
    if (Lexmill::BackgroundDatabase::Shipped(engine).GetByID(id) == nullptr || user == nullptr) {
        engine.Log().Warning("[GameScenes] No theme " + id + " to equip");
        return;
    }
    user->SetItemAmount(1, id);
    user->SetEquippedItem(id, Lexmill::BackgroundGlobal::kThemeSlot);
    Zalvo::UserController::Save();
    Lexmill::BackgroundGlobal::BackgroundChanged().Invoke();
}

void BuildStartScene(engine::Scene& scene, const ShellSettings& settings) {
    engine::Engine& engine = scene.GetEngine();
    // First, so every sound of the run goes through it; it lives for the whole run.
    engine.AddComponent<Zalvo::AudioController>("AudioController", settings.mixer);
    // Creation runs the profile, the language and the remote settings; the rest 0.01 s later.
    engine.AddComponent<Zalvo::ZalvoComponent>("ZalvoComponent");
    // The ad network's driver, beside it for the whole run: it waits for its start gate, then
    // keeps the ads loaded for the facade.
    engine.AddComponent<Zalvo::AdmobAdsController>("AdmobAdsController");
    if (settings.language) Zalvo::LocalizationController::Language(*settings.language);

    auto* controller = engine.AddComponent<Zalvo::SceneController>("SceneController");
    controller->LoadingContainers.push_back(MakeLoadingOverlay(engine)->Handle());
    controller->OnStartLoad.Add([] { Zalvo::SceneController::ShowLoadingScreen() = true; });
    controller->OnEndLoad.Add([] { Zalvo::SceneController::ShowLoadingScreen() = false; });
}

void BuildMainScene(engine::Scene& scene, const ShellSettings& settings) {
    engine::Engine& engine = scene.GetEngine();
    engine::ui::Element& root = scene.UiRoot();
    // The screens share one area that leaves room for the banner; popups cover the whole canvas.
    auto* area = root.Create<engine::ui::Element>(GameScenes::kScreenArea);
    area->Stretch();
    area->SetRaycastTarget(false);
    engine.AddComponent<Zalvo::BannerRoom>("BannerRoom", *area);

    // The puzzle controller asks the screen switcher and the game flow which screen and mode
    // are in play.
    auto* screens = engine.AddComponent<WordSearch::UIScreenController>("UIScreenController");
    engine.AddComponent<Lexmill::GameController>("GameController");
    if (settings.theme) EquipTheme(engine, *settings.theme);
    engine.AddComponent<Lexmill::GameTypeSelector>("GameTypeSelector");
    // Before the game screen, which lends it the play timer's label.
    engine.AddComponent<Lexmill::GameController_Classic>("GameController_Classic");
    engine.AddComponent<Lexmill::Event_Controller>("Event_Controller");
    auto* starter = engine.AddComponent<Lexmill::RoundStarter>("RoundStarter", settings.boardSize);

    const auto content = WordSearch::ContentConfig::Load(engine.GetResources(), engine.Log());
    engine.AddComponent<WordSearch::CategoryController>("CategoryController", content.categories);
    auto* controller =
        engine.AddComponent<WordSearch::WordSearchController>("WordSearchController", content);
    // They live with the engine, so the puzzle may still ask while the scene is torn down; the
    // effects give the equipped theme's hint colour.
    controller->SetServices({screens, &Lexmill::GameController::FlowState(),
                             &engine.Slot<Zalvo::UIControllerEffects>(),
                             &engine.Slot<Zalvo::FacadeAdState>()});
    starter->SetController(controller);

    engine.AddComponent<Zalvo::UIController>("UIController");
    // After the options were loaded (0.01 s into the start scene), before the screens are built.
    if (settings.colourBlind) Zalvo::OptionsController::SetColourBlindPalette(true);
    // Every screen, layer and popup, from the catalogue: screens in the area above the banner,
    // the rest over the whole canvas.
    engine
        .AddComponent<Zalvo::ScreenAssembly>("ScreenAssembly", Lexmill::GameScreens(), *screens,
                                             controller)
        ->Build(*area, root);
    engine.AddComponent<Zalvo::ScreenMusic>("ScreenMusic", *screens,
                                            engine.FindComponent<Zalvo::AudioController>());
    if (settings.playAtOnce) engine.AddComponent<QuickPlayDriver>("QuickPlay", settings);
}

}  // namespace

void GameScenes::Register(engine::Engine& engine, ShellSettings settings) {
    auto& scenes = engine.Scenes();
    // Each builder keeps its own copy of the settings, because it runs when its scene is loaded,
    // which can be long after this call has returned.
    scenes.Register(kStartScene,
                    [settings](engine::Scene& scene) { BuildStartScene(scene, settings); });
    scenes.Register(kMainScene,
                    [settings](engine::Scene& scene) { BuildMainScene(scene, settings); });
}

// Registration comes first because LoadScene finds the scene by its registered name.
void GameScenes::Start(engine::Engine& engine, ShellSettings settings) {
    Register(engine, std::move(settings));
    engine.Scenes().LoadScene(kStartScene);
}

// Returns the key as the content spells it, not as the caller typed it: asking for "animals" where
// the content has "Animals" gives "Animals". Of several matches the first wins, and nullopt means
// there is none.
std::optional<std::string> GameScenes::FindCategoryKey(
    const std::vector<WordSearch::CategoryInfo>& categories, const std::string& key) {
    for (const auto& category : categories)
        if (SameKey(category.categoryKey(), key)) return category.categoryKey();
    return std::nullopt;
}

void QuickPlayDriver::Update() {
    if (done_) return;
    auto* screens = WordSearch::UIScreenController::Exists()
                        ? WordSearch::UIScreenController::Instance()
                        : nullptr;
    auto* game = Lexmill::GameController::Exists() ? Lexmill::GameController::Instance() : nullptr;
    auto* puzzle = WordSearch::WordSearchController::Exists()
                       ? WordSearch::WordSearchController::Instance()
                       : nullptr;
    if (screens == nullptr || game == nullptr || puzzle == nullptr) return;
    // The puzzle controller finds its word lists a few frames after it starts.
    if (!puzzle->HasLocalizedCategories) return;
    if (screens->CurrentScreenId() != Zalvo::Screens::Main) return;
    done_ = true;
    if (settings_.event) {
        StartRoutine(StartEvent());
        return;
    }
    const int difficulty = settings_.difficulty.value_or(0);
    std::shared_ptr<WordSearch::CategoryInfo> info;
    if (settings_.category) {
        info = WordSearch::CategoryController::GetCategoryInfo(*settings_.category);
        if (!info)
            GetEngine().Log().Warning("[QuickPlay] No category '" + *settings_.category +
                                      "'; playing a classic board");
    }
    if (settings_.board) {
        // The code names its category by its ID, its place in the configured list.
        if (settings_.board->categoryIndex >= 0)
            info = WordSearch::CategoryController::GetCategory(settings_.board->categoryIndex);
        GetEngine().Log().Log("[QuickPlay] Playing the shared board " +
                              WordSearch::BoardCode::Encode(*settings_.board).value_or("?"));
        puzzle->PlayRecipe(*settings_.board);
    }
    // A shared board is a classic round of its category: it is no level of the player's own.
    if (settings_.board) {
        game->PlayMap_Classic(difficulty, info ? info->categoryID : -1);
        StartRoutine(ShowGameScreen());
        return;
    }
    // As the category's tile asks, or as the classic button does (the random category, so an
    // unfinished classic board comes back on the next plain start).
    if (info) {
        game->PlayMap_Category(difficulty, info->categoryID);
    } else {
        game->PlayMap_Classic(difficulty, -1);
    }
    StartRoutine(ShowGameScreen());
}

engine::Routine QuickPlayDriver::StartEvent() {
    engine::Engine& engine = GetEngine();
    engine::Logger& log = engine.Log();
    const auto giveUp = [&log](const std::string& why) {
        log.Warning("[QuickPlay] The timed event did not start: " + why);
    };
    auto* menu = engine.FindComponent<Zalvo::UIScreenMainMenu>();
    if (menu == nullptr || menu->EventButton() == nullptr) {
        giveUp("there is no main menu");
        co_return;
    }
    log.Log("[QuickPlay] Starting the timed event through the event board");
    // The welcome or the daily gift the menu opened by itself goes first, as a player closes it.
    for (int i = 0; i < 4 && !engine.Flow().TopPopup().empty(); ++i) engine.Back().Press();
    menu->EventButton()->Click();
    double until = engine.Time() + kPatience;
    co_await engine::Wait::Until([&engine, until] {
        auto* board = engine.FindComponent<Lexmill::UIScreenEvent>();
        auto* screens = WordSearch::UIScreenController::Instance();
        const bool shown = board != nullptr && !screens->isAnimating &&
                           screens->CurrentScreenId() == Zalvo::Screens::EventBoard &&
                           board->ElementsReady();
        return shown || engine.Time() > until;
    });
    auto* board = engine.FindComponent<Lexmill::UIScreenEvent>();
    if (board == nullptr || !board->ElementsReady()) {
        giveUp("the event board did not show");
        co_return;
    }
    // The board's button claims the chests the games have reached before it plays.
    for (int claims = 0; board->ChestClaimable() && claims < kMaxClaims; ++claims) {
        log.Log("[QuickPlay] Claiming the event board's chest");
        board->_playButton.Get()->Click();
        co_await CollectChest();
    }
    if (board->_hasFreeEvent()) {
        log.Log("[QuickPlay] Playing the event board's free game");
    } else {
        // The game costs a rewarded ad: wait for one to load, as a player waits for the button.
        until = engine.Time() + kPatience;
        co_await engine::Wait::Until([&engine, until] {
            auto* ads = Zalvo::AdsBridge::Current();
            return (ads != nullptr && ads->IsRewardedAdLoaded("")) || engine.Time() > until;
        });
        auto* ads = Zalvo::AdsBridge::Current();
        if (ads == nullptr || !ads->IsRewardedAdLoaded("")) {
            giveUp("the event timer runs and no rewarded ad is ready");
            co_return;
        }
        log.Log("[QuickPlay] Watching a rewarded ad for an event game");
    }
    board->_playButton.Get()->Click();
}

engine::Routine QuickPlayDriver::CollectChest() {
    engine::Engine& engine = GetEngine();
    auto* panel = engine.FindComponent<Lexmill::UILootSpanwer>();
    if (panel == nullptr) co_return;
    const double until = engine.Time() + kPatience;
    while (panel->Showing() && panel->RewardsClaimed() < panel->RewardCount() &&
           engine.Time() < until) {
        co_await engine::Wait::Seconds(Lexmill::UILootSpanwer::kTapPause + 0.05);
        panel->_nextButton.Get()->Click();
    }
    co_await engine::Wait::Seconds(Lexmill::UILootSpanwer::kTapPause + 0.05);
    panel->OnExit();
    co_await engine::Wait::Seconds(Lexmill::UILootSpanwer::kFadeSeconds);
}

// A coroutine, so the wait spans frames without blocking Update. The board is asked for first and
// the screen event follows two frames later, which gives the request time to be taken up before
// the game screen opens.
engine::Routine QuickPlayDriver::ShowGameScreen() {
    co_await engine::Wait::Frames(2);
    GetEngine().Events().Raise(Lexmill::GameEvents::Show_GameScreen);
}

}  // namespace desktop
