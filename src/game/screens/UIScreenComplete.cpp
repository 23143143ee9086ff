/*
 * Builds the round-complete screen once and resets it on each showing. OnShowing clears the state
 * of the last round, then ReadRoundResult either starts the rune routine or fills the slots at
 * once; both ways end by enabling the play button, which is also the flag that RunesShown reads.
 * The rewarded ad runs beside this and reports back through AdComplete or AdSkipped. Pressing
 * play, or the back key, goes through OnPlayButton to CheckForPopups, which raises VictoryPlay
 * directly or after the rating dialog.
 */
#include "game/screens/UIScreenComplete.h"

#include <algorithm>

#include "core/WordSearchController.h"
#include "engine/Engine.h"
#include "engine/Sounds.h"
#include "engine/core/Text.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Theme.h"
#include "game/GameController.h"
#include "game/GameTypeSelector.h"
#include "game/RewardItem.h"
#include "game/RoundInfo.h"
#include "game/screens/BoardCodeLine.h"
#include "game/screens/TopBar.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/Analytics.h"
#include "profile/GameEvents.h"
#include "ui/BackgroundSetter.h"
#include "ui/FunFact.h"
#include "ui/ItemIcon.h"
#include "ui/ScreenIds.h"

namespace Lexmill {

namespace {

constexpr const char* kTag = "[UIScreenComplete] ";
constexpr float kSlotSize = 128.0f;
constexpr float kContentWidth = 900.0f;

// A free function because it runs in the constructor's initializer list, before the UIScreen base
// exists; its result becomes the screen's root.
engine::ui::Element* MakeRoot(engine::ui::Element& parent) {
    auto* root = parent.Create<engine::ui::Image>(Zalvo::Screens::Completion);
    root->Stretch();
    root->SetColorRole("screenBackground");
    return root;
}

engine::ui::LayoutHints Size(float width, float height) {
    engine::ui::LayoutHints hints;
    hints.preferredWidth = width;
    hints.preferredHeight = height;
    return hints;
}

engine::ui::Text* Label(engine::ui::Element& parent, const char* name, const char* fontRole,
                        const char* colorRole, float width, float height) {
    auto* label = parent.Create<engine::ui::Text>(name);
    label->SetHints(Size(width, height));
    label->SetFontRole(fontRole);
    label->SetColorRole(colorRole);
    // The font role is set first, since the upper limit of the automatic size is the label's font
    // size at this moment; text shrinks from there to 32 at the least.
    label->SetAutoSize(true, 32.0f, label->FontSize());
    label->SetRaycastTarget(false);
    return label;
}

engine::ui::LocalizedText* KeyLabel(engine::ui::Element& parent, const char* name, const char* key,
                                    const char* fontRole, const char* colorRole, float width,
                                    float height) {
    auto* label = parent.Create<engine::ui::LocalizedText>(name, key);
    label->SetHints(Size(width, height));
    label->SetFontRole(fontRole);
    label->SetColorRole(colorRole);
    label->SetAutoSize(true, 32.0f, label->FontSize());
    label->SetWrap(true);
    label->SetRaycastTarget(false);
    return label;
}

engine::ui::Button* CapsuleButton(engine::ui::Element& parent, const char* name,
                                  const char* colorRole, float width, float height) {
    auto* button = parent.Create<engine::ui::Button>(name);
    button->SetHints(Size(width, height));
    button->SetCapsule(true);
    button->SetColorRole(colorRole);
    return button;
}

}  // namespace

// Elements are created from top to bottom in the order the column shows them. The members keep
// Refs to the parts that change later, and users of those Refs check for null before touching the
// element.
UIScreenComplete::UIScreenComplete(Zalvo::ScreenContext& context, engine::ui::Element& parent)
    : UIScreen(Zalvo::Screens::Completion, MakeRoot(parent)), context_(context.Share()) {
    // The equipped theme's picture, beneath everything the screen shows.
    Own(Lexmill::BackgroundSetter::Create(context.Engine(), *RectT(), 0));
    engine::ui::Element* root = RectT();
    const engine::ui::Theme& theme = context.Theme();
    const float buttonHeight = theme.Size("popupButtonHeight", 150.0f);

    auto* column = root->Create<engine::ui::ColumnLayout>("Column");
    column->Stretch(0.0f, TopBar::kRoom, 0.0f, 0.0f);
    column->SetChildAlignment({0.5f, 0.5f});
    column->SetSpacing(theme.Size("completeSpacing", 44.0f));

    KeyLabel(*column, "Title", "UI.WellDone", "completeTitle", "ink", kContentWidth, 130.0f);

    // The hints the round earned, beside the hint picture.
    auto* hints = column->Create<engine::ui::RowLayout>("Hints");
    hints->SetChildAlignment({0.5f, 0.5f});
    hints->SetSpacing(20.0f);
    hints->SetFit(true, true);
    Zalvo::ItemIcon::Create(*hints, "HintIcon", kHints, 120.0f);
    _hintRewardText = Label(*hints, "HintReward", "completeHints", "ink", 560.0f, 110.0f);

    // The rune slots on a panel, with what they are for under them.
    auto* runes = column->Create<engine::ui::Image>("Runes");
    runes->SetHints(Size(kContentWidth, 400.0f));
    runes->SetRadiusRole("card");
    runes->SetColorRole("card");
    auto* runeColumn = runes->Create<engine::ui::ColumnLayout>("Column");
    runeColumn->Stretch(30.0f, 30.0f, 30.0f, 30.0f);
    runeColumn->SetChildAlignment({0.5f, 0.5f});
    runeColumn->SetSpacing(28.0f);
    KeyLabel(*runeColumn, "Caption", "Complete.Runes", "completeCaption", "inkSoft",
             kContentWidth - 80.0f, 120.0f);
    auto* slots = runeColumn->Create<engine::ui::RowLayout>("Slots");
    slots->SetChildAlignment({0.5f, 0.5f});
    slots->SetSpacing(16.0f);
    slots->SetFit(true, true);
    for (int i = 0; i < kRuneSlots; ++i) {
        // Slots are added to _gamesPlayed in display order, so index i is the rune lit in step i.
        auto* slot = slots->Create<engine::ui::Toggle>("Slot" + std::to_string(i));
        slot->SetHints(Size(kSlotSize, kSlotSize));
        slot->SetSize({kSlotSize, kSlotSize});
        slot->SetCapsule(true);
        slot->SetColorRole("runeSlot");
        // A slot shows the rune's outline while empty; the lit rune covers it once filled. The
        // slots are a display: no tap or key turns them.
        slot->SetInteractable(false);
        slot->SetFocusable(false);
        // Both pictures are centred in the slot. The lit one is larger (128 * 0.86, about 110,
        // against 128 * 0.72, about 92), so it covers the outline when the toggle shows it as its
        // checkmark.
        auto* dim = Zalvo::ItemIcon::Create(*slot, "Empty", kRunes, kSlotSize * 0.72f);
        dim->SetAnchor({0.5f, 0.5f});
        dim->SetPivot({0.5f, 0.5f});
        dim->SetAlpha(0.22f);
        auto* lit = Zalvo::ItemIcon::Create(*slot, "Lit", kRunes, kSlotSize * 0.86f);
        lit->SetAnchor({0.5f, 0.5f});
        lit->SetPivot({0.5f, 0.5f});
        slot->SetCheckmark(lit);
        // The checkmark is assigned first, so the initial off state applies to it as well.
        slot->SetIsOn(false, false);
        _gamesPlayed.emplace_back(slot);
    }

    // More hints for an ad.
    KeyLabel(*column, "AdOffer", "Complete.AdOffer", "completeCaption", "inkSoft", kContentWidth,
             70.0f);
    auto* ad = CapsuleButton(*column, "HintAd", "adButton", 640.0f, buttonHeight);
    auto* adRow = ad->Create<engine::ui::RowLayout>("Row");
    adRow->Stretch();
    adRow->SetChildAlignment({0.5f, 0.5f});
    adRow->SetSpacing(16.0f);
    // The row stretches over the whole button; as a raycast target it would take the presses meant
    // for the button beneath.
    adRow->SetRaycastTarget(false);
    Zalvo::ItemIcon::Create(*adRow, "HintIcon", kHints, 84.0f);
    _hintAdsText = Label(*adRow, "Label", "popupButton", "buttonText", 440.0f, 100.0f);
    _hintAdButton = ad;
    // The button follows whether an ad is ready; a press with none ready is a skip at once.
    auto* offer = Own(context.Engine().AddComponent<Zalvo::RewardedAdComponent>(
        "HintAd", context.RewardedAd(), nullptr, kAdPlacement));
    // The component drives this button's state from the ad's readiness, which is why AdComplete
    // has to deactivate the component before switching the button off.
    offer->button = ad;
    ad->onClick.Add([this] { OnHintAdButton(); });
    offer->Complete.Add([this] { AdComplete(kAdPlacement); });
    offer->Skipped.Add([this] { AdSkipped(kAdPlacement); });
    adOffer_ = offer;

    codeLine_ = std::make_unique<BoardCodeLine>(*column, kContentWidth, [this](const auto& code) {
        context_->Platform().Share().ShareText(code);
    });

    auto* play = CapsuleButton(*column, "Play", "accent", 640.0f, buttonHeight);
    auto* playLabel = play->Create<engine::ui::LocalizedText>("Label", "Main.Play");
    playLabel->Stretch();
    playLabel->SetFontRole("popupButton");
    playLabel->SetColorRole("buttonText");
    playLabel->SetRaycastTarget(false);
    play->onClick.Add([this] { OnPlayButton(); });
    // Stays off until RuneRoutine or ReadRoundResult enables it, so the player cannot leave before
    // the runes are shown.
    play->SetInteractable(false);
    _playButton = play;
    _playButtonText = playLabel;

    // A quote or a fact to take away from the round.
    auto* fact = KeyLabel(*column, "FunFact", "", "completeCaption", "inkSoft", kContentWidth,
                          theme.Size("funFactHeight", 170.0f));
    _funFact = fact;
    funFact_ = Own(context.Engine().AddComponent<Zalvo::FunFact>("FunFact", fact));
}

int UIScreenComplete::FunFactShown() const {
    return funFactIndex_;
}

// Everything the last round left is cleared before ReadRoundResult runs, because that call may
// start a new rune routine at once and sets hintsEarned_ only when the result holds hints.
void UIScreenComplete::OnShowing(const std::any& /*data*/) {
    // The offer is new with every round: its button follows the ad's readiness again.
    if (auto* offer = adOffer_.Get()) {
        offer->SetActive(true);
        offer->ReportAgain();
    }
    context_->Reports().SetCurrentScreen(kScreenView);
    engine::Prefs& prefs = context_->Prefs();
    // Counted here, before play can be pressed, so the rating check in CheckForPopups already
    // includes this round.
    prefs.SetInt(kCompletedGamesKey, prefs.GetInt(kCompletedGamesKey, 0) + 1);
    context_->Sounds().PlaySoundAction("Cheer");
    context_->Effects().ShowVictory(*RectT());
    if (Zalvo::FunFact* fact = funFact_.Get()) funFactIndex_ = fact->ShowQuote();
    bPlayingAd = false;
    if (auto* offer = adOffer_.Get()) offer->Cancel();
    adWatched_ = false;
    hintsEarned_ = 0;
    if (auto* play = _playButton.Get()) play->SetInteractable(false);
    if (auto* label = _playButtonText.Get()) label->SetKey("Main.Play");
    // A routine still running from an earlier showing would go on lighting slots and enable play
    // in the middle of the new sequence.
    StopRunes();
    SetSlots(0);
    const auto* game = context_->Engine().FindComponent<GameController>();
    if (game != nullptr) {
        ReadRoundResult(game->GetRoundInfo());
    } else {
        // Without a GameController a default result takes the same path, so the decision on when
        // play is enabled stays in ReadRoundResult.
        ReadRoundResult(RoundInfo{});
    }
    ShowHintLabels();
    const auto* puzzle = context_->Engine().FindComponent<WordSearch::WordSearchController>();
    // With no puzzle controller the code line is given an empty code, not the one of an earlier
    // board.
    codeLine_->Show(puzzle != nullptr ? puzzle->ActiveBoardCode() : std::string());
}

UIScreenComplete::~UIScreenComplete() = default;

// Only the presence of the rune entry matters here. The number of lit slots comes from the
// player's item balance, so the round's runes must have been added to it before this screen is
// shown.
void UIScreenComplete::ReadRoundResult(const RoundInfo& result) {
    if (auto hints = result.Int(kHints)) hintsEarned_ = *hints;
    if (result.Has(kRunes)) {
        runes_ = StartRoutine(RuneRoutine());
        return;
    }
    // A round that brought no rune (an event result, say) shows the runes kept so far and lets
    // the player go on at once; nothing would light the play button otherwise.
    GetEngine().Log().Log(kTag + std::string("The round result holds no runes"));
    // Clamped to the slots there are: a balance of 8 lights 6, and a negative one lights none.
    SetSlots(std::clamp(context_->Items().Amount(kRunes), 0, kRuneSlots));
    if (auto* play = _playButton.Get()) play->SetInteractable(true);
}

// Stops what could still act on a hidden screen: the victory effect, the rune routine and an ad
// request in progress.
void UIScreenComplete::OnHiding() {
    context_->Effects().HideVictory();
    StopRunes();
    if (auto* offer = adOffer_.Get()) offer->Cancel();
    bPlayingAd = false;
}

bool UIScreenComplete::OnBackKey() {
    // Before the runes are shown the key does nothing here, the same limit as on the play button.
    if (RunesShown()) OnPlayButton();
    // The play button's way on moves the screens itself.
    return false;
}

// Safe to call with no routine running, as 0 stands for none; RuneRoutine sets the id back to 0
// itself when it finishes.
void UIScreenComplete::StopRunes() {
    if (runes_ != 0) StopRoutine(runes_);
    runes_ = 0;
}

// Lights one slot per step of 0.25 seconds, then enables play. With 3 runes the waits are one
// before, three while lighting and one after, 1.25 seconds in all; a full row of 6 adds one more
// for the chest and takes 2.25.
engine::Routine UIScreenComplete::RuneRoutine() {
    const int slots = static_cast<int>(_gamesPlayed.size());
    // The balance is read once at the start, so runes added while the routine runs do not change
    // how many slots light up.
    const int runes = std::clamp(context_->Items().Amount(kRunes), 0, slots);
    SetSlots(0);
    co_await engine::Wait::Seconds(kRuneStepSeconds);
    for (int i = 0; i < runes; ++i) {
        if (auto* slot = _gamesPlayed[static_cast<size_t>(i)].Get()) slot->SetIsOn(true, false);
        co_await engine::Wait::Seconds(kRuneStepSeconds);
    }
    if (runes == slots) {
        OpenChest();
        // Keeps the full row lit for one step after the chest opens, before ResetRunes empties it.
        co_await engine::Wait::Seconds(kRuneStepSeconds);
        ResetRunes();
    }
    co_await engine::Wait::Seconds(kRuneStepSeconds);
    if (auto* play = _playButton.Get()) play->SetInteractable(true);
    GetEngine().Log().Log(kTag + std::to_string(runes) + " of " + std::to_string(slots) +
                          " runes shown");
    // Marks the routine as finished, so a later StopRunes does not try to stop an id that has
    // ended.
    runes_ = 0;
}

void UIScreenComplete::OpenChest() {
    context_->Rewards().StartRewards(Chests::Normal(GetEngine().GetRandom()), false);
}

void UIScreenComplete::ResetRunes() {
    // A full row is spent on its chest; runes beyond it are not carried over.
    const int held = context_->Items().Amount(kRunes);
    // Takes away the whole balance, not just one row: with 8 runes held, 8 are removed and none
    // remain.
    if (held != 0) context_->Items().Add(-held, kRunes);
    SetSlots(0);
}

// Sets every slot, not only those that change: SetSlots(4) turns slots 0 to 3 on and 4 and 5 off,
// and SetSlots(0) empties the row.
void UIScreenComplete::SetSlots(int lit) {
    for (size_t i = 0; i < _gamesPlayed.size(); ++i)
        if (auto* slot = _gamesPlayed[i].Get()) slot->SetIsOn(static_cast<int>(i) < lit, false);
}

int UIScreenComplete::LitSlots() const {
    int lit = 0;
    for (const auto& slot : _gamesPlayed)
        if (const auto* toggle = slot.Get(); toggle != nullptr && toggle->IsOn()) ++lit;
    return lit;
}

// Derived from the play button instead of a flag of its own, so it turns false again once play is
// pressed, until the next round's runes are shown.
bool UIScreenComplete::RunesShown() const {
    const auto* play = _playButton.Get();
    return play != nullptr && play->Interactable();
}

void UIScreenComplete::OnHintAdButton() {
    if (bPlayingAd) return;
    // Set before the request, because a skip can arrive inside the call below; setting it
    // afterwards would undo the reset in AdSkipped and block later presses.
    bPlayingAd = true;
    // Answered either way: with no ad ready it is skipped at once and the offer stays.
    if (auto* offer = adOffer_.Get()) offer->OnPlayRewardedAd();
}

void UIScreenComplete::AdComplete(const std::string& /*id*/) {
    bPlayingAd = false;
    context_->Items().Add(FirebaseRemoteSettings::Complete_HintRwardAd(), kHints);
    // Set before ShowHintLabels, which picks its wording by this flag.
    adWatched_ = true;
    ShowHintLabels();
    // Taken: the offer stops following the ad's readiness and its button stays off.
    if (auto* offer = adOffer_.Get()) offer->SetActive(false);
    if (auto* ad = _hintAdButton.Get()) ad->SetInteractable(false);
    context_->Sounds().PlaySoundAction("Reward_Hints");
}

void UIScreenComplete::AdSkipped(const std::string& /*id*/) {
    // Only the guard is lifted; the offer stays active, so the player can try again.
    bPlayingAd = false;
}

void UIScreenComplete::UpdateUI() {
    ShowHintLabels();
}

void UIScreenComplete::ShowHintLabels() {
    const std::string hints = context_->Text("Rewards.HintsProp");
    if (auto* label = _hintRewardText.Get()) {
        const int total = FirebaseRemoteSettings::Complete_HintRward() +
                          FirebaseRemoteSettings::Complete_HintRwardAd();
        // Before the ad the line shows the round's own hints, so 2 earned hints read "+2" followed
        // by the localized word; after it the word comes first and the sum follows.
        label->SetText(adWatched_ ? hints + " +" + std::to_string(total)
                                  : "+" + std::to_string(hintsEarned_) + " " + hints);
    }
    if (auto* label = _hintAdsText.Get())
        label->SetText("+" + std::to_string(FirebaseRemoteSettings::Complete_HintRwardAd()) + " " +
                       hints);
    // Remembers the language these texts were made in, so Update rebuilds them only after a change
    // and not on each call.
    languageShown_ = context_->Canvas().LanguageRevision();
}

void UIScreenComplete::Update() {
    // The hint lines are made of a key and numbers: read again in a new language.
    if (context_->Canvas().LanguageRevision() != languageShown_) ShowHintLabels();
}

void UIScreenComplete::OnPlayButton() {
    // Ignores presses and back keys that come too early or a second time. It also proves that the
    // button exists, so the Get() below needs no null check.
    if (!RunesShown()) return;
    // One way on per round: the button waits for the next completion.
    _playButton.Get()->SetInteractable(false);
    context_->Effects().HideVictory();
    CheckForPopups();
}

void UIScreenComplete::CheckForPopups() {
    // The finished game is cleared first, whichever way on is taken below.
    if (auto* selector = context_->Engine().FindComponent<GameTypeSelector>())
        selector->ClearGame();
    engine::Prefs& prefs = context_->Prefs();
    // Skips the dialog if it was asked for before or too few rounds are complete. With
    // GamesBeforeRate at 5, rounds 1 to 4 go straight on and round 5 asks.
    if (prefs.GetBool(kAskRatingKey, false) ||
        prefs.GetInt(kCompletedGamesKey, 0) < context_->Tunables().GamesBeforeRate) {
        context_->Raise(GameEvents::VictoryPlay);
        return;
    }
    // Stored and saved before the dialog is requested, so the question is not repeated even if the
    // game is closed while the dialog is open.
    prefs.SetBool(kAskRatingKey, true);
    prefs.Save();
    // The callback below captures the shared context and not this screen, so VictoryPlay can still
    // be raised if the screen is gone when the dialog closes.
    context_->Reports().CustomEvent("Request Rating", std::nullopt);
    GetEngine().Log().Log(kTag + std::string("Asking for a rating"));
    // The game goes on once the dialog is gone (at once when the store shows none).
    context_->Platform().Review().RequestReview(
        [context = context_] { context->Raise(GameEvents::VictoryPlay); });
}

}  // namespace Lexmill
