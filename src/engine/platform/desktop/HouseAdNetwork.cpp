/*
 * Plays the part of an ad network with built-in promotions for the game itself, drawn as overlays
 * on the canvas. The base class drives it: DecideLoad settles whether a load succeeds, Present
 * builds the full-screen ad and BannerChanged adds or removes the strip. Tick then counts the
 * seconds on screen, pays the reward when a rewarded ad has run its length, and refreshes the
 * countdown and close button. Closing, by button, back key or loss of the ad, removes the overlay
 * first and then reports the end through FinishShown.
 */
#include "engine/platform/desktop/HouseAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/desktop/OverlayKit.h"

namespace engine::platform::desktop {

// Values are read with a permitted range, and the struct's initial values are the fallbacks. The
// lower bound for rewardedLength has to stay above zero, because UpdateOverlay divides by it.
HouseAdSettings HouseAdSettings::FromSettings(const Settings& s, Logger& log) {
    HouseAdSettings settings;
    settings.initializeDelay = s.GetDoubleIn("ads_initialize_delay_seconds",
                                             settings.initializeDelay, 0, kMaxDelaySeconds, log);
    settings.loadDelay =
        s.GetDoubleIn("ads_load_delay_seconds", settings.loadDelay, 0, kMaxDelaySeconds, log);
    settings.fillRate = s.GetDoubleIn("ads_fill_rate", settings.fillRate, 0, 1, log);
    settings.rewardedLength =
        s.GetDoubleIn("ads_rewarded_seconds", settings.rewardedLength,
                      HouseAdSettings::kMinRewardedLength, kMaxDelaySeconds, log);
    settings.clickUrl = s.GetString("ads_house_url");
    return settings;
}

using namespace overlay;

HouseAdNetwork::HouseAdNetwork(Logger& log, Random& random, std::function<ui::Canvas&()> canvas,
                               HouseAdSettings settings, LinkOpener* links,
                               overlay::BackProvider back)
    : AdNetworkBase(log),
      random_(random),
      canvas_(std::move(canvas)),
      settings_(std::move(settings)),
      links_(links),
      back_(std::move(back)) {
    // The list must not be empty: PickPromotion indexes it without a check.
    promotions_ = {
        {"New theme: Night Garden",
         "Glowing letters on a midnight meadow. Find it in the shop.",
         {0.24f, 0.20f, 0.52f}},
        {"Daily challenge",
         "A fresh board every day, and a chest for every streak.",
         {0.14f, 0.52f, 0.36f}},
        {"Timed event",
         "Race the clock through a chain of boards for the best event score.",
         {0.72f, 0.30f, 0.12f}},
    };
}

// The click handlers in the overlay and the banner capture this object, so both are taken down
// with it.
HouseAdNetwork::~HouseAdNetwork() {
    RemoveOverlay();
    if (auto* banner = banner_.Get()) banner->Destroy();
}

std::optional<std::string> HouseAdNetwork::DecideLoad(AdKind kind, const std::string&,
                                                      const AdRequest&) {
    const double rate = std::clamp(settings_.fillRate, 0.0, 1.0);
    // A draw only when it can matter, so a full or empty fill rate takes nothing from the
    // shared random source.
    const bool fills = rate >= 1.0 || (rate > 0.0 && random_.Value() < rate);
    if (fills) return std::nullopt;
    log_.Log(std::string("[HouseAdNetwork] no fill for the ") + AdKindText(kind) + " ad");
    return "No fill";
}

const HouseAdNetwork::Promotion& HouseAdNetwork::PickPromotion() {
    // The upper bound passed is the list's size, so this relies on Range excluding it: with three
    // promotions the index has to be 0, 1 or 2.
    return promotions_[static_cast<size_t>(random_.Range(0, static_cast<int>(promotions_.size())))];
}

// Clears any earlier overlay and its time first, so two ads never share a countdown. UpdateOverlay
// runs right away so that the countdown text and the close button are correct before the first
// Tick.
void HouseAdNetwork::Present(AdKind kind, const std::shared_ptr<Ad>&) {
    RemoveOverlay();
    shownSeconds_ = 0;
    countFromNextTick_ = true;
    BuildOverlay(kind, PickPromotion());
    UpdateOverlay();
}

// The kinds share one layout; only a rewarded ad also gets the progress bar. The references stored
// on the way are what UpdateOverlay changes later.
void HouseAdNetwork::BuildOverlay(AdKind kind, const Promotion& promotion) {
    ui::Canvas& canvas = canvas_();
    ui::Image* scrim = MakeScrim(canvas, "AdOverlay", ui::Color(0.07f, 0.09f, 0.13f, 0.94f));
    overlay_ = scrim;
    // Back closes the ad once its close button is there, and does nothing before.
    backGuard_ = BackGuard(
        back_, [this] { PressClose(); }, "ad");

    auto* tag = scrim->Create<ui::Text>("Tag", "Advertisement");
    tag->SetAnchor({0.0f, 0.0f});
    tag->SetPivot({0.0f, 0.0f});
    tag->SetAnchoredPosition({60, 70});
    tag->SetSizeDelta({520, 70});
    tag->SetFontSize(44);
    tag->SetColor(ui::Color::White());
    tag->SetAlignment(ui::HAlign::Left, ui::VAlign::Middle);
    tag->SetRaycastTarget(false);

    ui::Image* card = MakeCard(*scrim, 1180, 40);
    // The whole card is the click area. The art, its tiles and their letters are no raycast
    // targets, so a tap on them lands on the card.
    card->onPointerClick.Add([this](const ui::PointerEvent&) { ClickAd(); });
    auto* art = card->Create<ui::Image>("Art");
    art->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    art->SetPivot({0.5f, 0.0f});
    art->SetSizeDelta({-80, 620});
    art->SetAnchoredPosition({0, 40});
    art->SetColor(promotion.color);
    art->SetCornerRadius(32);
    art->SetRaycastTarget(false);
    // A few letter tiles on the picture: the game's own board, in miniature.
    const char* letters[] = {"W", "O", "R", "D", "S"};
    for (int i = 0; i < 5; ++i) {
        auto* tile = art->Create<ui::Image>("Tile");
        tile->SetAnchor({0.5f, 0.5f});
        tile->SetSizeDelta({120, 120});
        // Spreads five tiles around the middle in a zigzag: i = 0 sits at (-280, -40), i = 1 at
        // (-140, 40), i = 2 at (0, -40).
        tile->SetAnchoredPosition({(i - 2) * 140.0f, (i % 2 == 0 ? -40.0f : 40.0f)});
        tile->SetCornerRadius(26);
        tile->SetColor(ui::Color::White());
        tile->SetRaycastTarget(false);
        auto* letter = tile->Create<ui::Text>("Letter", letters[i]);
        letter->Stretch();
        letter->SetFontSize(72);
        letter->SetColor(kInk);
        letter->SetAlignment(ui::HAlign::Center, ui::VAlign::Middle);
        letter->SetRaycastTarget(false);
    }
    MakeLabel(*card, "Title", promotion.title, 60, 700, 100);
    MakeLabel(*card, "Body", promotion.body, 42, 810, 150, kInkSoft);

    auto* countdown = MakeLabel(*card, "Countdown", "", 40, 990, 60, kInkSoft, false);
    countdown_ = countdown;
    // For other kinds progress_ stays empty, which is why UpdateOverlay tests it before use.
    if (kind == AdKind::Rewarded) {
        auto* track = card->Create<ui::Image>("ProgressTrack");
        track->SetAnchor({0.5f, 0.0f});
        track->SetPivot({0.5f, 0.0f});
        track->SetAnchoredPosition({0, 1070});
        track->SetSizeDelta({740, 28});
        track->SetCapsule(true);
        track->SetColor(kQuiet);
        track->SetRaycastTarget(false);
        auto* fill = track->Create<ui::Image>("Progress");
        fill->Stretch();
        fill->SetCapsule(true);
        fill->SetColor(kGold);
        fill->SetFillMethod(ui::FillMethod::Horizontal);
        fill->SetFillAmount(0);
        fill->SetRaycastTarget(false);
        progress_ = fill;
    }

    ui::Button* close = MakeButton(
        *scrim, "Close", "Close", {0, 0}, {240, 96}, [this] { PressClose(); }, ui::Color::White(),
        kInk);
    // Moves the button from the place MakeButton gave it to the top right corner of the scrim.
    close->SetAnchor({1.0f, 0.0f});
    close->SetAnchoredPosition({-170, 118});
    close_ = close;
}

// Derives what is shown from shownSeconds_ alone, so it can be called at any time. A rewarded ad
// can be closed from the start, before the reward is earned; an interstitial only after
// kInterstitialCloseDelay.
void HouseAdNetwork::UpdateOverlay() {
    if (!overlay_) return;
    const bool rewarded = ShownKind() == AdKind::Rewarded;
    if (auto* close = close_.Get())
        close->SetActive(rewarded || shownSeconds_ >= kInterstitialCloseDelay);
    if (auto* countdown = countdown_.Get()) {
        if (rewarded) {
            // Rounds up, so 0.5 s left still reads 1. The small subtraction absorbs rounding in
            // the summed frame times: a remainder of 5.0000001 shows 5 and not 6, and a tiny
            // remainder above zero counts as finished.
            const int left =
                static_cast<int>(std::ceil(settings_.rewardedLength - shownSeconds_ - 1e-6));
            countdown->SetText(left > 0 ? "Reward in " + std::to_string(left) + " s"
                                        : "Reward earned!");
        } else {
            const int left =
                static_cast<int>(std::ceil(kInterstitialCloseDelay - shownSeconds_ - 1e-6));
            countdown->SetText(left > 0 ? "You can close this in " + std::to_string(left) + " s"
                                        : "");
        }
    }
    // Capped at 1 because the time keeps running after the reward, until the player closes the ad.
    if (auto* progress = progress_.Get())
        progress->SetFillAmount(
            static_cast<float>(std::min(1.0, shownSeconds_ / settings_.rewardedLength)));
}

// Also called when nothing shows, by Present and the destructor. The references to the overlay's
// children are dropped with it so that none points into a removed overlay.
void HouseAdNetwork::RemoveOverlay() {
    overlay::Dismiss(overlay_, backGuard_);
    close_.Reset();
    countdown_.Reset();
    progress_.Reset();
}

bool HouseAdNetwork::OverlayShowing() const {
    return static_cast<bool>(overlay_);
}

// Tests whether the button is active, not just present, since an interstitial's button exists but
// is hidden during the delay.
bool HouseAdNetwork::CloseButtonVisible() const {
    auto* close = close_.Get();
    return close && close->ActiveInHierarchy();
}

// Shared by the button and the back key. The visibility test is what makes the back key do nothing
// during an interstitial's delay.
bool HouseAdNetwork::PressClose() {
    if (!CloseButtonVisible() || !ShownAd()) return false;
    // Removed before FinishShown, so whatever that call sets off does not find the old overlay
    // still up.
    RemoveOverlay();
    FinishShown(std::nullopt);  // a rewarded ad watched to the end has paid already
    return true;
}

// Leaving the application is reported only after the link has opened; without a URL or link opener
// a tap does nothing.
bool HouseAdNetwork::ClickAd() {
    if (settings_.clickUrl.empty() || !links_) return false;
    if (!links_->OpenUrl(settings_.clickUrl)) return false;
    LeaveApplicationFromShown();
    return true;
}

// Ignores its arguments and asks ShowingBanner for the present state, so repeated or out-of-order
// changes end in the right result. One strip serves whichever banner shows: it is kept with its
// promotion until no banner is wanted.
void HouseAdNetwork::BannerChanged(const std::shared_ptr<BannerView>&, bool) {
    const bool wanted = ShowingBanner() != nullptr;
    if (!wanted) {
        if (auto* banner = banner_.Get()) banner->Destroy();
        banner_.Reset();
        return;
    }
    if (banner_) return;
    const Promotion& promotion = PickPromotion();
    auto* strip = canvas_().OverlayLayer().Create<ui::Image>("AdBanner");
    strip->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    strip->SetPivot({0.5f, 1.0f});
    strip->SetSizeDelta({0, kBannerHeight});
    strip->SetAnchoredPosition({0, 0});
    strip->SetColor(promotion.color);
    strip->onPointerClick.Add([this](const ui::PointerEvent&) { ClickAd(); });
    auto* tag = strip->Create<ui::Text>("Tag", "Ad");
    tag->SetAnchor({0.0f, 0.5f});
    tag->SetPivot({0.0f, 0.5f});
    tag->SetAnchoredPosition({30, 0});
    tag->SetSizeDelta({90, 56});
    tag->SetFontSize(34);
    tag->SetColor(ui::Color::White());
    tag->SetRaycastTarget(false);
    auto* title = strip->Create<ui::Text>("Title", promotion.title);
    // The left margin of 130 keeps the title clear of the \"Ad\" tag, which ends at 30 + 90 = 120.
    title->Stretch(130, 0, 30, 0);
    title->SetFontSize(50);
    title->SetColor(ui::Color::White());
    title->SetAlignment(ui::HAlign::Left, ui::VAlign::Middle);
    title->SetRaycastTarget(false);
    banner_ = strip;
}

void HouseAdNetwork::Tick(double realSeconds) {
    // The base goes first, so an ad destroyed during its tick is noticed below in the same frame.
    AdNetworkBase::Tick(realSeconds);
    if (!overlay_) return;
    if (auto ad = ShownAd(); !ad || ad->IsDestroyed()) {
        // The game destroyed (or dropped) the ad while it showed.
        RemoveOverlay();
        FinishShown(std::nullopt);
        return;
    }
    // The frame that showed the ad does not count: it had mostly passed before the show.
    if (countFromNextTick_)
        countFromNextTick_ = false;
    else
        shownSeconds_ += realSeconds;
    // Stays true on later ticks while the ad remains open, so RewardShown has to pay only once for
    // each ad.
    if (ShownKind() == AdKind::Rewarded && shownSeconds_ >= settings_.rewardedLength)
        RewardShown({"Reward", 1});
    // Comes last so that the text and the bar show the time just added; it returns at once if the
    // reward led to the overlay being removed.
    UpdateOverlay();
}

}  // namespace engine::platform::desktop
