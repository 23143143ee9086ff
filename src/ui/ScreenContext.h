#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/RewardPanel.h"
#include "ui/ScreenEffects.h"
#include "ui/ScreenRow.h"

namespace engine {
class Engine;
class LocalizationTable;
class Prefs;
class SoundPlayer;
}  // namespace engine
namespace engine::flow {
class BackButton;
class EventBus;
class UiFlow;
}  // namespace engine::flow
namespace engine::platform {
class PlatformServices;
}
namespace engine::ui {
class Canvas;
class Element;
class Theme;
class TweenManager;
}  // namespace engine::ui
namespace Lexmill {
class Event_Controller;
class GameController;
class GameController_Classic;
struct GameScreenFlags;
struct RemoteTunables;
}  // namespace Lexmill
namespace WordSearch {
class AdState;
class UIScreenController;
class WordSearchController;
}  // namespace WordSearch

namespace Zalvo {

class Analytics;
class RewardedAds;
class UIScreen;

// The player's items, as screens read and spend them.
class Inventory {
  public:
    int Amount(const std::string& item) const;
    void Add(int amount, const std::string& item);
    void Set(int amount, const std::string& item);
    // Spends `cost` of `item` when there is enough; false (and nothing spent) otherwise.
    bool TrySpend(int cost, const std::string& item);
    // Seconds left on the profile timer `timer` of `total` seconds (0 or less once it has run
    // out; -666 without a profile or a start). The total is asked for, since a run sets the
    // timers' lengths only a frame after the screens first show.
    double TimerRemaining(const std::string& timer, double total) const;
    // Seconds left on a profile timer ("dailygift", "eventtimer"); 0 or less once it ran out,
    // -666 when it never started or there is no profile.
    double TimeRemaining(const std::string& timer) const;
};

// Everything a screen of the catalogue works with, handed to its builder: the profile and
// inventory, localisation, theme, game events and flow, analytics, sounds, the rewarded-ad
// request, the ads-removed state, the platform layers and the puzzle in play. Screens take what
// they need from here rather than looking services up, so the order in which the scene is put
// together does not matter to them. The context lives as long as the scene that made it.
class ScreenContext : public std::enable_shared_from_this<ScreenContext> {
  public:
    ScreenContext(engine::Engine& engine, ScreenCatalogue catalogue,
                  WordSearch::UIScreenController& screens,
                  WordSearch::WordSearchController* puzzle);
    ~ScreenContext();
    ScreenContext(const ScreenContext&) = delete;
    ScreenContext& operator=(const ScreenContext&) = delete;

    Inventory& Items() { return inventory_; }
    engine::Prefs& Prefs();
    const Lexmill::RemoteTunables& Tunables() const;

    engine::LocalizationTable& Localization();
    // The text of a key in the current language (for text made of several keys; labels showing
    // one key are LocalizedText, which follows a language change by itself).
    std::string Text(std::string_view key) const;
    engine::ui::Canvas& Canvas();
    const engine::ui::Theme& Theme() const;
    engine::ui::TweenManager& Tweens();

    engine::flow::EventBus& Events();
    void Raise(const char* gameEvent);
    engine::flow::UiFlow& Flow();
    engine::flow::BackButton& Back();
    WordSearch::UIScreenController& Screens() { return screens_; }

    // The game's one analytics route.
    Analytics& Reports();
    engine::SoundPlayer& Sounds();
    RewardedAds& RewardedAd() { return *rewardedAds_; }
    const WordSearch::AdState& Ads() const { return *ads_; }
    engine::platform::PlatformServices& Platform();
    // The panel that pays chests. Until a scene registers its own (SetRewardPanel), rewards are
    // credited at once, so no chest is lost.
    RewardPanel& Rewards() { return rewardPanel_ != nullptr ? *rewardPanel_ : payAtOnce_; }
    // The registering panel must unregister (null) before it goes.
    void SetRewardPanel(RewardPanel* panel) { rewardPanel_ = panel; }
    // The effects layer of the scene (nothing is played until one registers). The registering
    // layer must unregister (null) before it goes.
    ScreenEffects& Effects() { return effects_ != nullptr ? *effects_ : noEffects_; }
    void SetEffects(ScreenEffects* effects) { effects_ = effects; }
    // The balances on the screens, where reward bursts fly.
    BalanceTargets& Balances() { return balances_; }

    // The puzzle controller of the board screen (null in scenes without one).
    WordSearch::WordSearchController* Puzzle() const { return puzzle_; }
    // The rules controllers of the scene: the game controller that starts rounds, the classic
    // round controller and the timed event's; each null while the scene has none.
    Lexmill::GameController* Game() const;
    Lexmill::GameController_Classic* Classic() const;
    Lexmill::Event_Controller* EventRound() const;
    // What the game screen and the popups over it tell each other.
    Lexmill::GameScreenFlags& GameScreen();

    ScreenCatalogue Catalogue() const { return catalogue_; }
    // Builds the part rows hosted by `host` for the slot named `slotName` (null: the rows naming
    // no slot) into `slot`; the host owns what is built.
    void BuildParts(const std::string& host, engine::ui::Element& slot, UIScreen& owner,
                    const char* slotName = nullptr);
    // The screen whose parts are being built (inside BuildParts), else null.
    UIScreen* PartHost() const { return partHost_; }

    // For a screen that keeps the context: it lasts as long as the last screen holding it.
    std::shared_ptr<ScreenContext> Share() { return shared_from_this(); }

    // Where builders add the components of their screens.
    engine::Engine& Engine() { return engine_; }

  private:
    engine::Engine& engine_;
    ScreenCatalogue catalogue_;
    WordSearch::UIScreenController& screens_;
    WordSearch::WordSearchController* puzzle_;
    Inventory inventory_;
    Zalvo::RewardedAds* rewardedAds_;
    const WordSearch::AdState* ads_;
    UIScreen* partHost_ = nullptr;
    PayAtOnceRewardPanel payAtOnce_;
    RewardPanel* rewardPanel_ = nullptr;
    NoScreenEffects noEffects_;
    ScreenEffects* effects_ = nullptr;
    BalanceTargets balances_;
};

}  // namespace Zalvo
