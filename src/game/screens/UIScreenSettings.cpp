/*
 * Builds the settings column in the constructor and wires its controls to handlers that pass the
 * player's choice on to the options, the store, the ads and the game's events. OnShowing reads
 * those services again, paints what it finds and ends in SetToggle, which starts the ad row's
 * countdown routine. OnHiding stops that routine and empties the promotion field. A rewarded ad or
 * a completed purchase reports back later through a callback that also runs SetToggle, so showing_
 * and timerText_ decide whether a countdown may start at that moment.
 */
#include "game/screens/UIScreenSettings.h"

#include <utility>

#include "content/LocalizationController.h"
#include "engine/Engine.h"
#include "engine/flow/UiFlow.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/GameController.h"
#include "game/screens/UIPopupPromoCode.h"
#include "monetization/AdsController.h"
#include "monetization/IAPController.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/Analytics.h"
#include "profile/GameEvents.h"
#include "profile/OptionsController.h"
#include "profile/TimeController.h"
#include "services/ConsentController.h"
#include "ui/ScreenKit.h"
#include "ui/UpdateUserNameComponent.h"

namespace Lexmill {

namespace Kit = Zalvo::ScreenKit;
using engine::ui::LayoutHints;

namespace {

// The top bar keeps this much of the screen's top for the title and the back button.
constexpr float kHeaderHeight = 220.0f;

// A card of the screen holding one row of controls.
engine::ui::RowLayout* CardRow(engine::ui::Element& parent, const char* name, float height,
                               const engine::ui::Theme& theme) {
    // The card is only the background; callers put their controls into the returned row, which
    // fills it. The hint gives a height alone, since the screen's column stretches its children to
    // its own width.
    auto* card = parent.Create<engine::ui::Image>(name);
    card->SetHints(Kit::Height(height));
    card->SetColorRole("card");
    card->SetRadiusRole("card");
    card->SetRaycastTarget(false);
    auto* row = card->Create<engine::ui::RowLayout>("Row");
    row->Stretch();
    const float padding = theme.Size("settingsPadding", 44.0f);
    row->SetPadding({padding, 0.0f, padding, 0.0f});
    row->SetSpacing(theme.Size("settingsSpacing", 30.0f));
    row->SetChildAlignment({0.0f, 0.5f});
    row->SetRaycastTarget(false);
    return row;
}

// A row's name on its left.
engine::ui::LocalizedText* RowLabel(engine::ui::Element& row, const char* key, float width,
                                    float height) {
    // A negative width asks for the space the row has left rather than for a size. A width of 280
    // gives preferred 280 and flexible 0; -1 gives preferred 1 and flexible 1, so the label grows
    // and pushes what follows it to the row's right end.
    auto* label = Kit::Label(row, "Label", key, "settingsLabel", "ink");
    LayoutHints hints;
    hints.preferredWidth = width;
    hints.preferredHeight = height;
    hints.flexibleWidth = width < 0.0f ? 1.0f : 0.0f;
    if (width < 0.0f) hints.preferredWidth = 1.0f;
    label->SetHints(hints);
    label->SetAlignment(engine::ui::HAlign::Left, engine::ui::VAlign::Middle);
    // The label's own font size is the upper limit, so a long translation shrinks as far as 28 and
    // a short one is not blown up.
    label->SetAutoSize(true, 28.0f, label->FontSize());
    return label;
}

// A volume slider: a capsule track, its filled part and a round knob.
engine::ui::Slider* VolumeSlider(engine::ui::Element& row, const char* name,
                                 const engine::ui::Theme& theme) {
    // The knob's centre runs over the slider's width: the slider sits half a knob inside its
    // area, so the knob never leaves the card.
    const float knob = theme.Size("sliderKnob", 76.0f);
    // The area takes the row's free width and the slider is inset within it. With a knob of 76 and
    // an area 500 wide, the slider runs from 38 to 462, and the knob's outer edges reach 0 and 500
    // exactly.
    auto* area = row.Create<engine::ui::Element>(std::string(name) + "Area");
    LayoutHints hints = Kit::Flexible();
    hints.preferredHeight = knob;
    area->SetHints(hints);
    area->SetRaycastTarget(false);
    auto* slider = area->Create<engine::ui::Slider>(name);
    slider->Stretch(knob * 0.5f, 0.0f, knob * 0.5f, 0.0f);
    // The range matches the volumes as OptionsController takes and returns them, so values pass in
    // both directions without scaling.
    slider->SetRange(0.0f, 1.0f, false);
    const float track = theme.Size("sliderTrack", 26.0f);
    auto* back = slider->Create<engine::ui::Image>("Track");
    // Anchored across the full width at mid-height: the 0 in the size delta adds nothing to that
    // width, and the track size alone sets the thickness. The fill below uses the same geometry,
    // so it lies exactly over the track.
    back->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    back->SetSizeDelta({0.0f, track});
    back->SetCapsule(true);
    back->SetColorRole("sliderTrack");
    // The track, fill and knob let touches through, leaving the slider itself to receive a press
    // or drag anywhere on it.
    back->SetRaycastTarget(false);
    auto* fill = slider->Create<engine::ui::Image>("Fill");
    fill->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    fill->SetSizeDelta({0.0f, track});
    fill->SetCapsule(true);
    fill->SetColorRole("accent");
    fill->SetRaycastTarget(false);
    slider->SetFill(fill);
    auto* handle = slider->Create<engine::ui::Image>("Knob");
    handle->SetSize(knob, knob);
    handle->SetPivot({0.5f, 0.5f});
    handle->SetCapsule(true);
    handle->SetColorRole("sliderHandle");
    handle->SetRaycastTarget(false);
    slider->SetHandle(handle);
    return slider;
}

// A capsule button of the screen's grid, its label filling it.
engine::ui::Button* GridButton(engine::ui::Element& grid, const char* name, const char* colorRole,
                               const char* key) {
    engine::ui::LocalizedText* label = nullptr;
    auto* button = Kit::CapsuleButton(grid, name, colorRole, key, &label);
    // Room at the capsule's round ends, so a long label shrinks rather than touching them.
    if (label != nullptr) label->Stretch(30.0f, 0.0f, 30.0f, 0.0f);
    return button;
}

// An on/off switch: a capsule with a round knob that the screen moves to the side it stands for.
engine::ui::Button* Switch(engine::ui::Element& row, const char* name,
                           const engine::ui::Theme& theme) {
    auto* toggle = row.Create<engine::ui::Button>(name);
    LayoutHints toggleHints;
    toggleHints.preferredWidth = theme.Size("settingsSwitchWidth", 170.0f);
    toggleHints.preferredHeight = theme.Size("settingsSwitchHeight", 92.0f);
    toggle->SetHints(toggleHints);
    toggle->SetCapsule(true);
    auto* knob = toggle->Create<engine::ui::Image>("Knob");
    // Leaves 8 units above and below the knob: a switch 92 high gets a knob of 76. PaintSwitch
    // uses the same 8 as its gap at the ends, so change the two together.
    const float knobSize = toggleHints.preferredHeight - 16.0f;
    knob->SetSize(knobSize, knobSize);
    knob->SetCapsule(true);
    knob->SetColorRole("sliderKnob");
    knob->SetRaycastTarget(false);
    return toggle;
}

// The knob sits at the switch's right end when on, at its left end when off.
void PaintSwitch(engine::ui::Button* button, bool on) {
    // Callers pass what a Ref returns, which may be null, so a missing switch is skipped.
    if (button == nullptr) return;
    button->SetColorRole(on ? "autoHintOn" : "autoHintOff");
    // The knob is found by the name Switch gives it; renaming it there would leave the knob where
    // it is while the colour still changes.
    if (auto* knob = button->FindDescendant("Knob")) {
        // Anchor and pivot move to the same side, so the offset is the gap between the knob's edge
        // and the switch's edge. With a switch 170 wide and a knob of 76, the knob covers 86 to
        // 162 when on and 8 to 84 when off.
        knob->SetAnchor({on ? 1.0f : 0.0f, 0.5f});
        knob->SetPivot({on ? 1.0f : 0.0f, 0.5f});
        knob->SetAnchoredPosition(on ? -8.0f : 8.0f, 0.0f);
    }
}

// A text field of a card row: its text, and the placeholder shown while it is empty.
engine::ui::InputField* TextField(engine::ui::Element& row, const char* name,
                                  const char* placeholderKey, float height) {
    auto* field = row.Create<engine::ui::InputField>(name);
    LayoutHints fieldHints = Kit::Flexible();
    fieldHints.preferredHeight = height;
    field->SetHints(fieldHints);
    field->SetRadiusRole("button");
    field->SetColorRole("screenBackground");
    field->SetCharacterLimit(40);
    auto* fieldText = field->Create<engine::ui::Text>("Text", "");
    // The placeholder further down uses the same insets and alignment, so typed text starts where
    // the placeholder started.
    fieldText->Stretch(28.0f, 0.0f, 28.0f, 0.0f);
    fieldText->SetFontRole("settingsField");
    fieldText->SetColorRole("ink");
    fieldText->SetAlignment(engine::ui::HAlign::Left, engine::ui::VAlign::Middle);
    fieldText->SetRaycastTarget(false);
    field->SetTextComponent(fieldText);
    auto* placeholder =
        Kit::Label(*field, "Placeholder", placeholderKey, "settingsField", "inkSoft");
    placeholder->Stretch(28.0f, 0.0f, 28.0f, 0.0f);
    placeholder->SetAlignment(engine::ui::HAlign::Left, engine::ui::VAlign::Middle);
    placeholder->SetAutoSize(true, 24.0f, placeholder->FontSize());
    field->SetPlaceholder(placeholder);
    return field;
}

}  // namespace

// Creation order is display order, from the volumes at the top to the promotion code at the
// bottom. The shared context is kept because the handlers use it long after the constructor
// returns. Controls are held through Refs, which is why the methods test Get() for null before
// using one.
UIScreenSettings::UIScreenSettings(Zalvo::ScreenContext& context, engine::ui::Element& parent)
    : UIScreen(kId, Kit::ScreenRoot(parent, kId)), context_(context.Share()) {
    const engine::ui::Theme& theme = context.Theme();
    engine::ui::Element* root = RectT();
    const float side = theme.Size("settingsSide", 60.0f);
    const float rowHeight = theme.Size("settingsRow", 140.0f);
    const float spacing = theme.Size("settingsGap", 24.0f);

    auto* column = root->Create<engine::ui::ColumnLayout>("Column");
    // The top inset clears the header: 220 for the bar and 20 of air, so the first card starts 240
    // below the top.
    column->Stretch(side, kHeaderHeight + 20.0f, side, 40.0f);
    column->SetSpacing(spacing);
    column->SetStretchChildren(true);
    column->SetChildAlignment({0.5f, 0.0f});
    column->SetRaycastTarget(false);

    const float labelWidth = theme.Size("settingsLabelWidth", 280.0f);
    // The volumes.
    auto* music = CardRow(*column, "MusicRow", rowHeight, theme);
    RowLabel(*music, "UI.Music", labelWidth, rowHeight);
    auto* musicSlider = VolumeSlider(*music, "MusicSlider", theme);
    musicSlider->onValueChanged.Add([this](float) { OnMusicValueChanged(); });
    MusicSlider = musicSlider;
    auto* sfx = CardRow(*column, "SoundRow", rowHeight, theme);
    RowLabel(*sfx, "UI.Sound", labelWidth, rowHeight);
    auto* sfxSlider = VolumeSlider(*sfx, "SFXSlider", theme);
    sfxSlider->onValueChanged.Add([this](float) { OnSFXValueChanged(); });
    SFXSlider = sfxSlider;

    // Automatic hints: a lamp beside the name, and the switch.
    auto* hints = CardRow(*column, "AutoHintRow", rowHeight, theme);
    // The lamp gets no colour here; PaintAutoHints sets it, together with the switch, when the
    // screen is shown.
    auto* lamp = hints->Create<engine::ui::Image>("Lamp");
    lamp->SetHints(Kit::Square(theme.Size("settingsLamp", 34.0f)));
    lamp->SetCapsule(true);
    lamp->SetRaycastTarget(false);
    _autoHintImageB = lamp;
    RowLabel(*hints, "UI.AutoHints", -1.0f, rowHeight);
    auto* toggle = Switch(*hints, "AutoHintSwitch", theme);
    toggle->onClick.Add([this] { OnAutoHint(); });
    // The button is also its own background image, so both references name the same element.
    _autoHintButton = toggle;
    _autoHintImage = toggle;

    // The colour-blind palette of the board: the switch restyles it at once.
    auto* palette = CardRow(*column, "PaletteRow", rowHeight, theme);
    RowLabel(*palette, "Settings.ColourBlind", -1.0f, rowHeight);
    auto* paletteButton = Switch(*palette, "PaletteSwitch", theme);
    paletteButton->onClick.Add([this] { OnColourBlindPalette(); });
    paletteSwitch = paletteButton;
    // The switch is painted from the option's change event and not from the click, so it also
    // follows a change made elsewhere.
    Keep(Zalvo::OptionsController::ColourBlindPaletteChanged().Subscribe(
        [this](bool on) { PaintSwitch(paletteSwitch.Get(), on); }));
    // The starting state has to be painted here, because OnShowing does not paint this switch.
    PaintSwitch(paletteButton, Zalvo::OptionsController::ColourBlindPalette());

    // An hour without interstitials for a rewarded ad, and the time it has left.
    auto* ads = CardRow(*column, "AdsRow", rowHeight, theme);
    auto* adsButton = ads->Create<engine::ui::Button>("AdsButton");
    LayoutHints adsHints = Kit::Flexible();
    // In a row of 140 the button is 100 high, and its icon, at 0.6 of that, is 60.
    adsHints.preferredHeight = rowHeight - 40.0f;
    adsButton->SetHints(adsHints);
    adsButton->SetCapsule(true);
    adsButton->SetColorRole("adButton");
    auto* adsContent = adsButton->Create<engine::ui::RowLayout>("Row");
    adsContent->Stretch();
    adsContent->SetPadding({30.0f, 0.0f, 30.0f, 0.0f});
    adsContent->SetSpacing(18.0f);
    adsContent->SetChildAlignment({0.0f, 0.5f});
    adsContent->SetRaycastTarget(false);
    Kit::Picture(*adsContent, "Icon", "ui/MenuAd", adsHints.preferredHeight * 0.6f);
    auto* adsLabel =
        Kit::Label(*adsContent, "Label", "UI.PauseAds", "settingsButton", "buttonText");
    LayoutHints adsLabelHints = Kit::Flexible();
    // A preferred width of 1 with flexible growth gives the label what the icon leaves over,
    // instead of letting a long text claim its own width.
    adsLabelHints.preferredWidth = 1.0f;
    adsLabelHints.preferredHeight = adsHints.preferredHeight;
    adsLabel->SetHints(adsLabelHints);
    adsLabel->SetAutoSize(true, 26.0f, adsLabel->FontSize());
    adsButton->onClick.Add([this] { OnAdsButtonClicked(); });
    ads_ = adsButton;
    // The status has a fixed width beside the flexible button, so the button keeps its size when
    // the text changes between the offer and the countdown.
    auto* status = Kit::Label(*ads, "Status", "Settings.PauseHint", "settingsStatus", "inkSoft");
    LayoutHints statusHints;
    statusHints.preferredWidth = theme.Size("settingsStatusWidth", 330.0f);
    statusHints.preferredHeight = rowHeight - 20.0f;
    status->SetHints(statusHints);
    status->SetWrap(true);
    status->SetAutoSize(true, 24.0f, status->FontSize());
    adsStatus_ = status;

    // The store, privacy, feedback, the language and the reset, two to a row.
    const float buttonHeight = theme.Size("settingsButtonHeight", 124.0f);
    auto* grid = column->Create<engine::ui::GridLayout>("Buttons");
    grid->SetColumns(2);
    grid->SetCellSize({0.0f, buttonHeight});
    grid->SetSpacing({spacing, spacing});
    // Six buttons in two columns make three rows: 3 * 124 + 2 * 24 = 420. The row count is written
    // out, so a seventh button needs a larger factor here. The height stays the same when
    // OnShowing hides the two store buttons.
    grid->SetHints(Kit::Height(3.0f * buttonHeight + 2.0f * spacing));
    grid->SetRaycastTarget(false);
    auto* removeAds = GridButton(*grid, "RemoveAdsButton", "accent", "UI.RemoveAds");
    removeAds->onClick.Add([this] { OnRemoveAdsButton(); });
    removeAds_ = removeAds;
    auto* restore = GridButton(*grid, "RestoreButton", "secondaryButton", "UI.Restore");
    restore->onClick.Add([this] { OnRestorePurchasesButton(); });
    RestorePurchasesButton = restore;
    auto* consent = GridButton(*grid, "ConsentButton", "secondaryButton", "UI.Privacy");
    consent->onClick.Add([this] { OnConsentButton(); });
    consent_ = consent;
    auto* feedback = GridButton(*grid, "FeedbackButton", "secondaryButton", "UI.Feedback");
    feedback->onClick.Add([this] { OnFeedbackButtonClicked(); });
    feedback_ = feedback;
    // The language button names the language shown, in that language.
    auto* language = grid->Create<engine::ui::Button>("LanguageButton");
    language->SetCapsule(true);
    language->SetColorRole("accent");
    auto* languageRow = language->Create<engine::ui::ColumnLayout>("Column");
    languageRow->Stretch(24.0f, 8.0f, 24.0f, 8.0f);
    languageRow->SetStretchChildren(true);
    languageRow->SetChildAlignment({0.5f, 0.5f});
    languageRow->SetRaycastTarget(false);
    auto* languageTitle =
        Kit::Label(*languageRow, "Label", "UI.Language", "settingsSmall", "buttonText");
    languageTitle->SetHints(Kit::Height(buttonHeight * 0.4f));
    languageTitle->SetAutoSize(true, 22.0f, languageTitle->FontSize());
    // The English key is only a first value; OnShowing replaces it with the key of the language in
    // use.
    auto* languageName =
        Kit::Label(*languageRow, "Name", "Lang.en", "settingsButton", "buttonText");
    languageName->SetHints(Kit::Height(buttonHeight * 0.5f));
    languageName->SetAutoSize(true, 24.0f, languageName->FontSize());
    languageName_ = languageName;
    language->onClick.Add([this] { OnLanguageButton(); });
    language_ = language;
    auto* reset = GridButton(*grid, "ResetButton", "danger", "UI.Reset");
    reset->onClick.Add([this] { ResetAllAndExit(); });
    reset_ = reset;

    // The player's name, as the profile keeps it.
    auto* name = CardRow(*column, "NameRow", rowHeight, theme);
    RowLabel(*name, "Settings.Name", labelWidth, rowHeight);
    auto* nameInput = TextField(*name, "NameField", "Settings.NamePlaceholder", rowHeight - 40.0f);
    // The component works on the field by itself: this screen adds no listener to it and neither
    // loads nor saves the name.
    context.Engine().AddComponent<Zalvo::UpdateUserNameComponent>("UpdateUserNameComponent",
                                                                  *nameInput);
    nameField = nameInput;

    // The promotion code: the field and its button.
    auto* promo = CardRow(*column, "PromoRow", rowHeight, theme);
    auto* field = TextField(*promo, "PromoField", "Settings.PromoPlaceholder", rowHeight - 40.0f);
    field->onEndEdit.Add([this](const std::string& value) { OnPromoCodeEdited(value); });
    // A press of the button that also ended the editing looks the code up once.
    field->onValueChanged.Add([this](const std::string&) { lastSubmitted_.clear(); });
    promoField = field;
    engine::ui::LocalizedText* redeemLabel = nullptr;
    auto* redeem =
        Kit::CapsuleButton(*promo, "RedeemButton", "accent", "Settings.Redeem", &redeemLabel);
    if (redeemLabel != nullptr) redeemLabel->Stretch(26.0f, 0.0f, 26.0f, 0.0f);
    LayoutHints redeemHints;
    redeemHints.preferredWidth = theme.Size("settingsRedeemWidth", 300.0f);
    redeemHints.preferredHeight = rowHeight - 40.0f;
    redeem->SetHints(redeemHints);
    // Leaving the field ends its editing, which looks the code up; a field already left is
    // looked up from here.
    redeem->onClick.Add([this] {
        engine::ui::InputField* input = promoField.Get();
        if (input == nullptr) return;
        // Suppose a press on the button first takes the focus from a field holding "ABC". Ending
        // the edit submits "ABC" and records it; the click then finds the field unfocused and its
        // text equal to the record, so nothing is sent twice. If the field still has the focus,
        // Unfocus ends the edit and the submission comes from there.
        if (input->IsFocused())
            input->Unfocus();
        else if (input->GetText() != lastSubmitted_)
            OnPromoCodeEdited(input->GetText());
    });
    redeem_ = redeem;
}

// Looks the popup up at each call instead of keeping a pointer. The result can be null, and
// callers must check it.
UIPopupPromoCode* UIScreenSettings::Promo() const {
    return context_->Engine().FindComponent<UIPopupPromoCode>();
}

void UIScreenSettings::OnShowing(const std::any& /*data*/) {
    // Must be set before SetToggle below, which starts the countdown only while the screen is
    // showing.
    showing_ = true;
    context_->Reports().SetCurrentScreen(kScreenView);
    // Cancelled on showing as well as on hiding, so a lookup from an earlier visit does not carry
    // over into this one.
    if (UIPopupPromoCode* promo = Promo()) promo->Cancel();
    ShowVolumes();
    const bool iap = context_->Tunables().IAPEnabled;
    // Restoring is offered wherever the store is: after a reset it is how a purchase comes back.
    if (auto* restore = RestorePurchasesButton.Get()) restore->SetActive(iap);
    if (auto* removeAds = removeAds_.Get()) {
        // Two separate conditions: without the store the button disappears, while with the ads
        // already removed it stays visible but cannot be pressed.
        removeAds->SetActive(iap);
        removeAds->SetInteractable(!context_->Ads().AdsRemoved());
    }
    // The key is built from the language code, so "en" gives "Lang.en". A newly supported language
    // needs a matching entry.
    if (auto* name = languageName_.Get())
        name->SetKey("Lang." + Zalvo::LocalizationController::Language());
    PaintAutoHints();
    // Brings the ad row up to date: either the removed state, or the time left and its countdown.
    SetToggle(false);
}

void UIScreenSettings::OnHiding() {
    // Cleared first, so an ad reward or purchase that arrives after the screen has gone can still
    // run SetToggle without starting a routine.
    showing_ = false;
    if (UIPopupPromoCode* promo = Promo()) promo->Cancel();
    if (auto* field = promoField.Get()) {
        // Ending the edit can run OnPromoCodeEdited, which writes lastSubmitted_, so the record is
        // cleared last. Otherwise the old code would still count as submitted on the next visit.
        field->Unfocus();
        field->SetText("", false);
        lastSubmitted_.clear();
    }
    // The id has to return to 0 along with the stop, because SetToggle takes any other value to
    // mean that a countdown is already running.
    if (timerText_ != 0) {
        StopRoutine(timerText_);
        timerText_ = 0;
    }
    UIScreen::OnHiding();
}

// Filling the sliders is not a choice by the player: if their change events ran here, both
// handlers would set kUserSetVolumePref merely because the screen opened.
void UIScreenSettings::ShowVolumes() {
    if (auto* slider = MusicSlider.Get())
        slider->SetValue(Zalvo::OptionsController::VolumeMusic(), false);
    if (auto* slider = SFXSlider.Get())
        slider->SetValue(Zalvo::OptionsController::VolumeSFX(), false);
}

void UIScreenSettings::OnMusicValueChanged() {
    auto* slider = MusicSlider.Get();
    if (slider == nullptr) return;
    // Records that the volume is now the player's own choice. Either slider sets the same flag, so
    // moving one marks both volumes as chosen.
    context_->Prefs().SetBool(kUserSetVolumePref, true);
    Zalvo::OptionsController::SetMusicVolume(slider->Value());
}

void UIScreenSettings::OnSFXValueChanged() {
    auto* slider = SFXSlider.Get();
    if (slider == nullptr) return;
    context_->Prefs().SetBool(kUserSetVolumePref, true);
    Zalvo::OptionsController::SetSFXVolume(slider->Value());
}

void UIScreenSettings::OnAutoHint() {
    // Without a running game nothing is switched. The repaint below reads the state back instead
    // of assuming the change worked, so the switch shows what is really in force.
    if (GameController* game = context_->Game())
        game->SetAutoHints(!GameController::UseAutoHints());
    PaintAutoHints();
}

void UIScreenSettings::PaintAutoHints() {
    const bool on = GameController::UseAutoHints();
    // The switch and the lamp have different colour roles when on and share one when off.
    PaintSwitch(_autoHintButton.Get(), on);
    if (auto* image = _autoHintImageB.Get())
        image->SetColorRole(on ? "autoHintOnB" : "autoHintOff");
}

// Flips the option and paints nothing; the subscription made in the constructor repaints the
// switch.
void UIScreenSettings::OnColourBlindPalette() {
    Zalvo::OptionsController::SetColourBlindPalette(
        !Zalvo::OptionsController::ColourBlindPalette());
}

void UIScreenSettings::OnAdsButtonClicked() {
    // No ad is played for a player who owns the no-ads item or whose pause is still running, so a
    // second ad cannot be spent on time already granted.
    if (bNoAds || Zalvo::OptionsController::DisabledAdsTimeLeft() > 0) return;
    adRequest_.Ask(context_->RewardedAd(), "DisableAds", [this] {
        // The hour starts now; the time left shows at once.
        Zalvo::OptionsController::InterstitialAdsEnabled(false);
        SetToggle(false);
    });
}

// Refreshes the ad row from what the player owns; a call with true does nothing. Without the NOADS
// item the row shows the offer or the time left, and with it the row reports the ads as removed
// and its button is disabled.
void UIScreenSettings::SetToggle(bool on) {
    if (on) return;
    if (context_->Items().Amount("NOADS") <= 0) {
        // The id check keeps a single countdown running, however often this is called. The routine
        // is started even with no time left, and in that case ends itself after its first tick.
        if (timerText_ == 0 && showing_) timerText_ = StartRoutine(RepeatTimerText());
        // The routine waits before its first update, so the text is set here to avoid a stale
        // status for the first quarter of a second.
        UpdateTimerText();
    } else {
        bNoAds = true;
        if (auto* status = adsStatus_.Get()) status->SetKey("Settings.AdsRemoved");
        if (auto* button = ads_.Get()) button->SetInteractable(false);
    }
}

engine::Routine UIScreenSettings::RepeatTimerText() {
    while (true) {
        // Real time keeps the countdown going whatever the game's own clock does. Waiting first
        // also means StartRoutine's id is stored in timerText_ before the reset at the end of this
        // routine can run.
        co_await engine::Wait::RealSeconds(kTimerTextSeconds);
        UpdateTimerText();
        // Checked after the update, so the tick that finds the pause over first restores the offer
        // and the button, and then ends.
        if (Zalvo::OptionsController::DisabledAdsTimeLeft() <= 0) break;
    }
    // Marks the routine as finished, so that another ad watched during the same visit can start a
    // new one.
    timerText_ = 0;
}

void UIScreenSettings::UpdateTimerText() {
    // Read once, so text and button agree: with time left the status shows it and the button is
    // off; at 0 the hint returns and the button is enabled, unless the player owns the no-ads
    // item.
    const int left = Zalvo::OptionsController::DisabledAdsTimeLeft();
    if (auto* status = adsStatus_.Get()) {
        if (left > 0)
            status->SetKey("Settings.PausedFor",
                           {Zalvo::TimeController::GetTimeDisplay(left, false)});
        else
            status->SetKey("Settings.PauseHint");
    }
    if (auto* button = ads_.Get()) button->SetInteractable(!bNoAds && left <= 0);
}

void UIScreenSettings::OnRemoveAdsButton() {
    CallStore(false);
}

void UIScreenSettings::OnRestorePurchasesButton() {
    CallStore(true);
}

// Subscribes before calling the store, so a completion reported during the call is not missed. The
// subscription is kept and reused, so repeated presses do not stack up handlers.
void UIScreenSettings::CallStore(bool restore) {
    // The purchase controller owns the store: it grants what completes (also a purchase the
    // player leaves the screen before), and reports a store not ready yet as a failure.
    if (!storeBought_.Active())
        storeBought_ =
            Zalvo::IAPController::PurchaseCompleted().Subscribe([this](const std::string& product) {
                // The event carries the product's id, and other products do not touch this screen.
                if (product != kNoAdsProduct) return;
                if (auto* removeAds = removeAds_.Get()) removeAds->SetInteractable(false);
                // SetToggle asks for the NOADS item itself, so the row turns to its removed state
                // only if the purchase has already been credited when this event arrives.
                SetToggle(false);
            });
    if (restore)
        Zalvo::IAPController::RestorePreviousPurchases();
    else
        Zalvo::IAPController::BuyRemoveAds();
}

void UIScreenSettings::OnConsentButton() {
    ShowConsentDialog();
}

void UIScreenSettings::ShowConsentDialog() {
    // The player may leave it as it is: the choice stays what it was.
    Zalvo::ConsentController::ShowConsentDialog(true);
}

void UIScreenSettings::OnFeedbackButtonClicked() {
    const std::string address = context_->Engine().GetSettings().GetString(kSupportSetting);
    // Without an address the mail would have no recipient, so the press ends in a log warning and
    // opens nothing.
    if (address.empty()) {
        GetEngine().Log().Warning("[UIScreenSettings] No support address is configured.");
        return;
    }
    context_->Platform().Links().OpenUrl("mailto:" + address);
}

void UIScreenSettings::OnLanguageButton() {
    // Only raises the event. The button's language name is read again the next time OnShowing
    // runs.
    context_->Raise(GameEvents::Show_Languages);
}

void UIScreenSettings::ResetAllAndExit() {
    // Nothing is erased here; the event leads to the question, and the reset depends on its
    // answer.
    context_->Raise(GameEvents::ResetAll);
}

void UIScreenSettings::OnPromoCodeEdited(const std::string& value) {
    // Both ways of submitting, leaving the field and pressing the button, pass through here, so
    // the record holds the text last handed over. It is written even if the popup is not found.
    lastSubmitted_ = value;
    if (UIPopupPromoCode* promo = Promo()) promo->EndEditPromoCode(value);
}

}  // namespace Lexmill
