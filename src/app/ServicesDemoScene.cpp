/*
 * Puts up a screen of buttons whose handlers call the platform services, and gathers the replies
 * as lines of text. Awake builds the interface, subscribes to the service events and starts the
 * services; from then on replies arrive through callbacks that end in Answer, which stores, logs
 * and draws them. In an unattended run, Autoplay presses the same buttons and searches the stored
 * lines to learn that a step is over. The wording of an answer is therefore part of the control
 * flow: a changed text in a handler needs the same change in Autoplay.
 */
#include "app/ServicesDemoScene.h"

#include <functional>

#include "engine/Engine.h"
#include "engine/platform/AdUnitIds.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Theme.h"

namespace desktop {

using engine::ui::Button;
using engine::ui::Color;
using engine::ui::Element;
using engine::ui::Image;
using engine::ui::Text;
namespace platform = engine::platform;

namespace {

constexpr const char* kTag = "[ServicesDemo] ";
constexpr const char* kLeaderboard = "Top Scores";
// Limits the drawn list only. answers_ keeps every line, because Autoplay searches the whole
// history.
constexpr size_t kLogLines = 13;
// Counted in bytes, with the three dots included, so a line with letters of several bytes shows
// fewer letters.
constexpr size_t kLineBytes = 50;
constexpr Color kBackground{0.93f, 0.95f, 0.98f};
constexpr Color kButton{0.11f, 0.40f, 0.78f};

// During autoplay links are checked as the real layer would, but nothing is started: an
// unattended run must not open the player's browser.
class CheckOnlyLinks final : public platform::LinkOpener {
  public:
    // The logger is held by reference and must outlive this object, which is handed to the
    // platform services rather than owned by the scene.
    explicit CheckOnlyLinks(engine::Logger& log) : log_(log) {}
    bool OpenUrl(const std::string& url) override {
        const bool allowed = IsAllowedUrl(url);
        log_.Log(std::string(kTag) + "link " + (allowed ? "allowed" : "refused") +
                 " (not opened during autoplay)");
        // The verdict is passed on, so during autoplay OpenLink answers "accepted" for a link that
        // passed the check but was not started.
        return allowed;
    }

  private:
    engine::Logger& log_;
};

const char* StateText(platform::PromoCodeState state) {
    switch (state) {
        case platform::PromoCodeState::None:
            return "None";
        case platform::PromoCodeState::WaitingForResponse:
            return "WaitingForResponse";
        case platform::PromoCodeState::ERROR:
            return "ERROR";
        case platform::PromoCodeState::OK:
            return "OK";
    }
    // Reached only by a value outside the four cases. With no default label, compilers can warn
    // when a new state is missing above.
    return "?";
}

}  // namespace

// The interface hangs under the engine's canvas and its button handlers capture `this`, so it has
// to go together with the scene. The check covers a root that is not there, as when Awake never
// ran.
ServicesDemoScene::~ServicesDemoScene() {
    if (auto* root = root_.Get()) root->Destroy();
}

void ServicesDemoScene::Awake() {
    auto& services = GetEngine().Platform();
    // Swapped in before the buttons exist, so no press made by Autoplay can reach the former
    // opener.
    if (autoplay_) services.SetLinks(std::make_shared<CheckOnlyLinks>(GetEngine().Log()));
    // Comes before the subscriptions because it sets log_; an answer arriving earlier would be
    // stored and logged but not drawn.
    Build();

    // The services answer through their events; every answer goes to the list.
    auto& store = services.Store();
    // The owner and the number together identify a subscription. ReportScore adds a second one to
    // LoginSucceeded under number 1 and removes it again without touching number 0.
    store.OnInitialized.Add(this, 0, [this] {
        storeReady_ = true;
        Answer("store: initialised");
    });
    store.PurchaseCompleted.Add(
        this, 0, [this](const std::string& name) { Answer("store: purchase completed " + name); });
    store.PurchaseFailed.Add(this, 0, [this](const std::string& name, const std::string& why) {
        Answer("store: purchase failed " + name + " (" + why + ")");
    });
    store.RestoreCompleted.Add(this, 0, [this] { Answer("store: restore completed"); });
    store.RestoreFailed.Add(
        this, 0, [this](const std::string& why) { Answer("store: restore failed (" + why + ")"); });
    // Called after the handlers are in place, so that an answer given during the call itself is
    // not missed; Autoplay's start-up step depends on storeReady_.
    store.Initialize();

    auto& notifications = services.Notifications();
    notifications.Initialize();
    notifications.NotificationDelivered.Add(
        this, 0, [this](const platform::PendingNotification& n) {
            Answer("notifications: delivered " + n.id + " \"" + n.content.title + "\"");
        });
    notifications.LocalNotificationOpened.Add(this, 0,
                                              [this](const platform::OpenedNotification& n) {
                                                  Answer("notifications: opened " + n.actionId);
                                              });

    auto& games = services.Games();
    // These two only report. Sign-in is not started here but by the first ReportScore that finds
    // the service not initialised.
    games.LoginSucceeded.Add(this, 0, [this] { Answer("game services: signed in"); });
    games.LoginFailed.Add(this, 0, [this](const std::string& why) {
        Answer("game services: sign-in failed (" + why + ")");
    });

    services.Ads().Initialize([this] {
        // Together with storeReady_, this flag releases Autoplay's first wait.
        adsReady_ = true;
        Answer("ads: initialised");
    });
    services.Privacy().QueryRegion([this](platform::PrivacyRegion region) {
        Answer(std::string("privacy: region ") + platform::PrivacyRegionText(region));
    });
    Answer(std::string("network reachable: ") +
           engine::Logger::Bool(services.Reachability().IsReachable()));
}

void ServicesDemoScene::Start() {
    if (autoplay_) StartRoutine(Autoplay());
}

void ServicesDemoScene::Build() {
    Element& canvas = GetEngine().Canvas();
    auto* root = canvas.Create<Image>("ServicesDemo");
    root->Stretch();
    root->SetColor(kBackground);
    // Must be set before the first AddButton, which fetches the parent from root_ without a null
    // check.
    root_ = root;

    auto* title = root->Create<Text>("Title", "Platform services");
    title->SetAnchors({0, 0}, {1, 0});
    title->SetPivot({0.5f, 0});
    title->SetSizeDelta({-80, 110});
    title->SetAnchoredPosition({0, 50});
    title->SetFontSize(72);
    title->SetColor(Theme::kInk);
    title->SetAlignment(engine::ui::HAlign::Center, engine::ui::VAlign::Middle);
    auto* subtitle = root->Create<Text>("Subtitle", "Developer screen, not part of the game");
    subtitle->SetAnchors({0, 0}, {1, 0});
    subtitle->SetPivot({0.5f, 0});
    subtitle->SetSizeDelta({-80, 60});
    subtitle->SetAnchoredPosition({0, 160});
    subtitle->SetFontSize(38);
    subtitle->SetColor(Theme::kInkSoft);
    subtitle->SetAlignment(engine::ui::HAlign::Center, engine::ui::VAlign::Middle);

    // The first string is the element name by which Autoplay finds the button, the second is only
    // the visible label. The number is the place in a grid of three columns, filled row by row.
    AddButton("Interstitial", "Interstitial", 0, &ServicesDemoScene::ShowInterstitial);
    AddButton("Rewarded", "Rewarded ad", 1, &ServicesDemoScene::ShowRewarded);
    AddButton("Banner", "Banner", 2, &ServicesDemoScene::ToggleBanner);
    AddButton("Purchase", "Buy no-ads", 3, &ServicesDemoScene::Purchase);
    AddButton("Restore", "Restore", 4, &ServicesDemoScene::Restore);
    AddButton("Notify", "Notify in 5 s", 5, &ServicesDemoScene::NotifySoon);
    AddButton("Alert", "Alert", 6, &ServicesDemoScene::ShowAlert);
    AddButton("Consent", "Consent", 7, &ServicesDemoScene::ShowConsent);
    AddButton("Rating", "Rating", 8, &ServicesDemoScene::RequestRating);
    AddButton("Share", "Share", 9, &ServicesDemoScene::Share);
    AddButton("Link", "Store link", 10, &ServicesDemoScene::OpenLink);
    AddButton("Promo", "Promo code", 11, &ServicesDemoScene::LookUpPromo);
    // Index 12 starts the fifth row at 250 + 4 * 148 = 842 and ends at 966, just above the panel
    // at 1000. Indices up to 14 fit; a sixth row would start at 990 and run into the panel.
    AddButton("Score", "Score + board", 12, &ServicesDemoScene::ReportScore);

    auto* panel = root->Create<Image>("AnswersPanel");
    panel->SetAnchor({0.5f, 0});
    panel->SetPivot({0.5f, 0});
    panel->SetAnchoredPosition({0, 1000});
    panel->SetSizeDelta({1000, 730});
    panel->SetColor(Theme::kCell);
    panel->SetCornerRadius(40);
    auto* heading = panel->Create<Text>("Heading", "What the services answered");
    heading->SetAnchors({0, 0}, {1, 0});
    heading->SetPivot({0.5f, 0});
    heading->SetSizeDelta({-60, 70});
    heading->SetAnchoredPosition({0, 20});
    heading->SetFontSize(42);
    heading->SetColor(Theme::kInk);
    heading->SetAlignment(engine::ui::HAlign::Left, engine::ui::VAlign::Middle);
    auto* log = panel->Create<Text>("Answers", "");
    // The inset of 100 keeps the list below the heading, which ends at 20 + 70 = 90.
    log->Stretch(30, 100, 30, 20);
    log->SetFontSize(33);
    log->SetColor(Theme::kInkSoft);
    log->SetAlignment(engine::ui::HAlign::Left, engine::ui::VAlign::Top);
    log_ = log;
}

void ServicesDemoScene::AddButton(const std::string& name, const std::string& label, int index,
                                  void (ServicesDemoScene::*action)()) {
    const int column = index % 3;
    const int row = index / 3;
    auto* button = root_.Get()->Create<Button>(name);
    button->SetAnchor({0.5f, 0});
    button->SetPivot({0.5f, 0});
    button->SetSizeDelta({320, 124});
    // Index 5 is column 2, row 1: x = 345, y = 398. Column 1 is centred; with buttons of 320 by
    // 124 the gaps are 25 across and 24 down.
    button->SetAnchoredPosition({(column - 1) * 345.0f, 250.0f + row * 148.0f});
    button->SetColor(kButton);
    button->SetCornerRadius(30);
    button->onClick.Add([this, action] { (this->*action)(); });
    auto* text = button->Create<Text>("Label", label);
    text->Stretch(10, 0, 10, 0);
    text->SetFontSize(40);
    text->SetColor(Theme::kButtonText);
    text->SetAlignment(engine::ui::HAlign::Center, engine::ui::VAlign::Middle);
    // The label lies over the button, so it is taken out of hit testing to let presses reach the
    // button.
    text->SetRaycastTarget(false);
}

// The one place that adds to answers_. The log and the stored copy get the line whole; the panel
// text is rebuilt from the newest lines on each call.
void ServicesDemoScene::Answer(const std::string& line) {
    answers_.push_back(line);
    ++step_;
    GetEngine().Log().Log(kTag + line);
    if (auto* log = log_.Get()) {
        std::string text;
        const size_t first = answers_.size() > kLogLines ? answers_.size() - kLogLines : 0;
        for (size_t i = first; i < answers_.size(); ++i) {
            // One line each: long answers are cut (the log has them whole).
            std::string line = answers_[i];
            if (line.size() > kLineBytes) {
                // 47 bytes plus three dots make 50. If a two-byte UTF-8 letter sits at bytes 46
                // and 47, byte 47 is a continuation byte, so cut moves to 46 and the letter is
                // dropped whole.
                size_t cut = kLineBytes - 3;
                // Never inside a letter of several bytes.
                while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
                line = line.substr(0, cut) + "...";
            }
            text += line + "\n";
        }
        log->SetText(text);
    }
}

void ServicesDemoScene::ShowInterstitial() {
    auto& ads = GetEngine().Platform().Ads();
    const auto ids = platform::AdUnitIdSets::FromSettings(GetEngine().GetSettings());
    // Each press creates a new ad and replaces the pointer that held the former one.
    interstitial_ = ads.CreateInterstitial(ids.primary.interstitial);
    // The handlers capture a plain pointer, since a shared one stored in the ad's own event would
    // keep the ad alive for ever. interstitial_ is the owner here.
    auto ad = interstitial_.get();
    ad->OnAdLoaded.Add(this, 0, [this, ad] {
        Answer("interstitial: loaded");
        // Loading and showing are chained: the press only starts the load, and the ad appears once
        // this event fires.
        ad->Show();
    });
    ad->OnAdFailedToLoad.Add(this, 0, [this](const std::string& why) {
        Answer("interstitial: failed to load (" + why + ")");
    });
    ad->OnAdOpening.Add(this, 0, [this] { Answer("interstitial: opening"); });
    ad->OnAdClosed.Add(this, 0, [this] { Answer("interstitial: closed"); });
    ad->OnAdLeavingApplication.Add(this, 0, [this] { Answer("interstitial: leaving the game"); });
    // The load comes last, so that the handlers catch even an immediate answer. The extra is the
    // inverse of the consent: "0" with consent, "1" without.
    ad->Load(platform::AdRequest{}.AddExtra("npa", ads.MediationConsent() ? "0" : "1"));
}

void ServicesDemoScene::ShowRewarded() {
    auto& ads = GetEngine().Platform().Ads();
    const auto ids = platform::AdUnitIdSets::FromSettings(GetEngine().GetSettings());
    rewarded_ = ads.CreateRewarded(ids.primary.rewarded);
    auto ad = rewarded_.get();
    ad->OnAdLoaded.Add(this, 0, [this, ad] {
        Answer("rewarded: loaded");
        ad->Show();
    });
    ad->OnAdFailedToLoad.Add(this, 0, [this](const std::string& why) {
        Answer("rewarded: failed to load (" + why + ")");
    });
    ad->OnAdOpening.Add(this, 0, [this] { Answer("rewarded: opening"); });
    ad->OnAdFailedToShow.Add(this, 0, [this](const std::string& why) {
        Answer("rewarded: failed to show (" + why + ")");
    });
    // Reward and closing are separate events, and Autoplay requires both lines before it counts
    // the step as passed.
    ad->OnUserEarnedReward.Add(this, 0, [this](const platform::AdReward& reward) {
        // The cast prints a plain whole number. Autoplay waits for the exact line "rewarded:
        // earned 1 Reward", which a decimal part would break.
        Answer("rewarded: earned " + std::to_string(static_cast<int>(reward.amount)) + " " +
               reward.type);
    });
    ad->OnAdClosed.Add(this, 0, [this] { Answer("rewarded: closed"); });
    ad->Load(platform::AdRequest{}.AddExtra("npa", ads.MediationConsent() ? "0" : "1"));
}

void ServicesDemoScene::ToggleBanner() {
    // The pointer itself is the toggle's state. A banner that failed to load still counts as
    // present, so the next press destroys it and the one after that creates a new one.
    if (banner_) {
        banner_->Destroy();
        banner_.reset();
        Answer("banner: destroyed");
        return;
    }
    const auto ids = platform::AdUnitIdSets::FromSettings(GetEngine().GetSettings());
    banner_ = GetEngine().Platform().Ads().CreateBanner(ids.primary.banner,
                                                        platform::BannerPosition::Bottom);
    auto ad = banner_.get();
    ad->OnAdLoaded.Add(this, 0, [this, ad] {
        ad->Show();
        Answer("banner: loaded and shown");
    });
    ad->OnAdFailedToLoad.Add(this, 0, [this](const std::string& why) {
        Answer("banner: failed to load (" + why + ")");
    });
    ad->Load(platform::AdRequest{});
}

void ServicesDemoScene::Purchase() {
    // Nothing is answered here; the outcome arrives through the store events subscribed in Awake,
    // as it does for Restore. Autoplay checks ownership under this same product name.
    GetEngine().Platform().Store().Purchase("removeads");
}

void ServicesDemoScene::Restore() {
    GetEngine().Platform().Store().RestorePurchases();
}

void ServicesDemoScene::NotifySoon() {
    const std::string id = GetEngine().Platform().Notifications().Schedule(
        {"Your daily gift is ready", "Come back and open it."}, 5);
    // Confirms the scheduling only. Delivery is a separate answer from the NotificationDelivered
    // handler.
    Answer("notifications: scheduled " + id + " in 5 s");
}

void ServicesDemoScene::ShowAlert() {
    // The callback reports the index of the pressed button, counted from zero: the single "OK"
    // gives "alert: button 0", the line Autoplay waits for.
    GetEngine().Platform().GetDialogs().ShowAlert(
        "Consent Updated", "Changes take effect the next time the game starts.", {"OK"},
        [this](int button) { Answer("alert: button " + std::to_string(button)); });
}

void ServicesDemoScene::ShowConsent() {
    auto dialog = GetEngine().Platform().GetDialogs().CreateConsentDialog();
    dialog->title = "Your data, your choice";
    dialog->AppendText(
        "We show ads to keep the game free. You decide whether they may be "
        "personalised.");
    dialog->AppendText("\n\n");
    dialog->AppendLink(GetEngine().GetSettings().GetString("privacy_policy_url"), "Privacy policy");
    platform::ConsentToggle toggle;
    // The id comes back in the answers, where the completed line lists it with its final state.
    // The handlers below only write the choice down; they do not store it as a consent setting.
    toggle.id = "em-demo-consent-toggle-ads";
    toggle.title = "Consent";
    toggle.onDescription = "Ads may be personalised.";
    toggle.offDescription = "Ads are not personalised.";
    toggle.descriptionFollowsToggle = true;
    toggle.isOn = true;
    dialog->AppendToggle(toggle);
    platform::ConsentButton button;
    button.id = "em-demo-consent-button-ok";
    button.title = "Update Consent";
    dialog->AppendButton(button);
    dialog->ToggleStateUpdated.Add(this, 0, [this](const std::string& id, bool on) {
        Answer("consent: toggle " + id + " " + engine::Logger::Bool(on));
    });
    dialog->Dismissed.Add(this, 0, [this] { Answer("consent: dismissed"); });
    dialog->Completed.Add(
        this, 0, [this](const std::string& id, const std::map<std::string, bool>& toggles) {
            std::string states;
            for (const auto& [toggleId, on] : toggles)
                states += " " + toggleId + "=" + engine::Logger::Bool(on);
            Answer("consent: completed with " + id + states);
        });
    dialog->Show(true);
    consent_ = dialog;  // the newest dialog lives until the next one
}

// The request is made whatever CanRequestReview returns, so the answer records the service's
// opinion and does not decide anything.
void ServicesDemoScene::RequestRating() {
    auto& review = GetEngine().Platform().Review();
    const bool can = review.CanRequestReview();
    Answer(std::string("review: can request ") + engine::Logger::Bool(can));
    review.RequestReview();
}

void ServicesDemoScene::Share() {
    GetEngine().Platform().Share().ShareUrl(GetEngine().GetSettings().GetString("invitation_link"),
                                            "Play Word Search with me!");
    // Written as soon as the call returns, so it tells that sharing was asked for, not that the
    // player sent anything.
    Answer("share: invitation shared");
}

void ServicesDemoScene::OpenLink() {
    const std::string url = GetEngine().GetSettings().GetString("store_page_url");
    const bool opened = GetEngine().Platform().Links().OpenUrl(url);
    Answer(std::string("link: store page ") + (opened ? "accepted" : "refused"));
}

void ServicesDemoScene::LookUpPromo() {
    // The lookup starts before WatchPromo does, so that the routine watches this lookup and not
    // the state left by an earlier one.
    GetEngine().Platform().PromoCodes().RedeemCode("WELCOME");
    Answer("promo: looking up WELCOME");
    StartRoutine(WatchPromo());
}

engine::Routine ServicesDemoScene::WatchPromo() {
    // The game's own limit: 15 s without an answer reads as "cannot reach our servers".
    auto& promo = GetEngine().Platform().PromoCodes();
    const double start = GetEngine().RealTime();
    // The state is polled, since no event is used for promo codes. The wait ends on an answer or
    // after 15 s, whichever comes first.
    co_await engine::Wait::Until([this, &promo, start] {
        return promo.state() != platform::PromoCodeState::WaitingForResponse ||
               GetEngine().RealTime() - start >= 15;
    });
    // The wait does not say which condition ended it, so the state is read again: still waiting
    // means the time ran out.
    if (promo.state() == platform::PromoCodeState::WaitingForResponse)
        Answer("promo: no answer in 15 s (cannot reach our servers)");
    else
        Answer(std::string("promo: ") + StateText(promo.state()) +
               (promo.value().empty() ? "" : " value " + promo.value()));
}

void ServicesDemoScene::ReportScore() {
    auto& games = GetEngine().Platform().Games();
    // Captures only `this`, so it can be copied into the sign-in handler and run after ReportScore
    // has returned.
    auto report = [this] {
        auto& services = GetEngine().Platform().Games();
        services.ReportScore(kLeaderboard, 1234, [this](bool ok) {
            Answer(std::string("game services: score 1234 ") + (ok ? "reported" : "refused"));
            if (ok) GetEngine().Platform().Games().ShowLeaderboardUI();
        });
    };
    // Already signed in: report at once, as no further LoginSucceeded can be counted on.
    if (games.IsInitialized()) return report();
    // Number 1 keeps this apart from the reporting handler under 0. It removes itself first, so a
    // later sign-in does not report the score again. If sign-in fails, only the failure line from
    // Awake appears.
    games.LoginSucceeded.Add(this, 1, [this, report] {
        GetEngine().Platform().Games().LoginSucceeded.Remove(this, 1);
        report();
    });
    games.Initialize();
}

bool ServicesDemoScene::PressOverlay(const std::string& name) {
    auto* button = dynamic_cast<Button*>(GetEngine().Canvas().OverlayLayer().FindDescendant(name));
    // Missing, hidden and disabled buttons all give false, so the method can be polled as a wait
    // condition until the overlay is ready. A true result means the click has already happened.
    if (!button || !button->ActiveInHierarchy() || !button->InteractableInHierarchy()) return false;
    GetEngine().Log().Log(kTag + std::string("autoplay presses ") + name);
    button->Click();
    return true;
}

// Only marks the run and logs; Autoplay goes on with its next step, so one run can report several
// failures.
void ServicesDemoScene::Fail(const std::string& step) {
    failed_ = true;
    GetEngine().Log().Error(kTag + std::string("autoplay: no answer for ") + step);
}

// The steps run strictly one after another, most of them as press, wait for an answer, close the
// overlay. A wait that runs out does not stop the routine, and only steps that call Fail can mark
// the run as failed.
engine::Routine ServicesDemoScene::Autoplay() {
    using engine::Wait::RealSeconds;
    using engine::Wait::Until;
    auto& engine = GetEngine();
    // Waits for a condition for at most `seconds` of real time; false when it never held.
    auto within = [&engine](std::function<bool()> condition, double seconds) {
        const double start = engine.RealTime();
        // The condition is tested before the clock, and running out of time ends the wait just as
        // success does. Callers that need to know the outcome test it again afterwards.
        return Until([condition, start, seconds, &engine] {
            return condition() || engine.RealTime() - start >= seconds;
        });
    };
    auto has = [this](const std::string& line) {
        // Returns a function, so the same test serves as a wait condition and, with a second pair
        // of brackets, as a direct check. It needs the whole line to match and searches all
        // answers since the start, not just those of the current step.
        return [this, line] {
            for (const auto& answer : answers_)
                if (answer == line) return true;
            return false;
        };
    };
    auto press = [this](const std::string& name) {
        // Looks among the scene's own buttons, whereas PressOverlay searches the overlay layer. An
        // unknown name does nothing here, and the step then simply waits in vain.
        auto* button = dynamic_cast<Button*>(root_.Get()->FindChild(name));
        if (button) {
            GetEngine().Log().Log(kTag + std::string("autoplay presses ") + name);
            button->Click();
        }
    };

    co_await within([this] { return adsReady_ && storeReady_; }, 10);
    if (!adsReady_ || !storeReady_) Fail("start-up");

    press("Interstitial");
    // The condition does the pressing: it is retried until the Close button can be clicked, and
    // the successful click ends the wait.
    co_await within([this] { return PressOverlay("Close"); }, 10);
    co_await within(has("interstitial: closed"), 5);
    if (!has("interstitial: closed")()) Fail("interstitial");

    press("Rewarded");
    // The reward line must come before Close is pressed, so this wait has to cover loading and the
    // whole ad.
    co_await within(has("rewarded: earned 1 Reward"), 25);
    co_await RealSeconds(0.5);
    PressOverlay("Close");
    co_await within(has("rewarded: closed"), 5);
    if (!has("rewarded: earned 1 Reward")() || !has("rewarded: closed")()) Fail("rewarded ad");

    press("Banner");
    co_await within(has("banner: loaded and shown"), 10);
    co_await RealSeconds(1.5);
    // The second press takes the banner down again, after 1.5 s on view.
    press("Banner");

    press("Purchase");
    co_await RealSeconds(1);  // long enough to see each overlay
    // Confirm is tried first; Close is pressed only when no Confirm can be.
    co_await within([this] { return PressOverlay("Confirm") || PressOverlay("Close"); }, 5);
    co_await within(
        [this] {
            // rfind at position 0 is a test for a prefix. Completed and failed purchases both
            // start this way, so either ends the wait.
            for (const auto& a : answers_)
                if (a.rfind("store: purchase", 0) == 0) return true;
            return false;
        },
        5);
    // Ownership decides, because the wait above also ends on a failed purchase.
    if (!GetEngine().Platform().Store().IsOwned("removeads")) Fail("purchase");

    press("Restore");
    co_await within(has("store: restore completed"), 5);

    press("Notify");
    // The notification is due after 5 s, so the limit of 10 leaves as much again for a late
    // delivery.
    co_await within(
        [this] {
            for (const auto& a : answers_)
                if (a.rfind("notifications: delivered", 0) == 0) return true;
            return false;
        },
        10);
    co_await RealSeconds(1);

    press("Alert");
    co_await RealSeconds(1);
    PressOverlay("Button");
    co_await within(has("alert: button 0"), 5);

    press("Consent");
    co_await RealSeconds(1);
    PressOverlay("Button");
    co_await within(
        [this] {
            for (const auto& a : answers_)
                if (a.rfind("consent: completed", 0) == 0) return true;
            return false;
        },
        5);

    press("Rating");
    co_await RealSeconds(1);
    PressOverlay("Star5");

    // Share and OpenLink write their answers inside the handler, so there is nothing to wait for.
    press("Share");
    press("Link");

    press("Score");
    // The limit covers signing in as well as reporting, and a refused score ends the wait too.
    co_await within(
        [this] {
            for (const auto& a : answers_)
                if (a.rfind("game services: score", 0) == 0) return true;
            return false;
        },
        10);
    co_await RealSeconds(1);
    // Closes the leaderboard that ReportScore opens after an accepted score.
    PressOverlay("Close");
    if (!GetEngine().Platform().Games().BestScore(kLeaderboard)) Fail("score");

    press("Promo");
    // Longer than the 15 s of WatchPromo, so its "no answer" line still arrives in time. The
    // "looking up" line is skipped, as it is written at the press itself.
    co_await within(
        [this] {
            for (const auto& a : answers_)
                if (a.rfind("promo: ", 0) == 0 && a.rfind("promo: looking", 0) != 0) return true;
            return false;
        },
        20);

    Answer(failed_ ? "autoplay: done, with failures" : "autoplay: done");
    // Set before Quit, so the flag already holds while the engine shuts down.
    finished_ = true;
    GetEngine().Quit();
}

}  // namespace desktop
