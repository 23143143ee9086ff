#include "game/screens/SurpriseRewardBadge.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Tween.h"
#include "game/GameTypeSelector.h"
#include "online/FirebaseRemoteSettings.h"
#include "ui/ScreenContext.h"

namespace Lexmill {

namespace {

constexpr float kMark = 58.0f;
constexpr float kTagHeight = 58.0f;

engine::ui::Image* Circle(engine::ui::Element& parent, const char* name, float size,
                          const char* colorRole) {
    auto* circle = parent.Create<engine::ui::Image>(name);
    circle->SetSizeDelta({size, size});
    circle->SetCapsule(true);
    circle->SetColorRole(colorRole);
    circle->SetRaycastTarget(false);
    return circle;
}

template <typename Label = engine::ui::Text>
Label* MakeLabel(engine::ui::Element& parent, const char* name, float minSize, float maxSize,
                 const char* fontRole) {
    auto* label = parent.Create<Label>(name);
    label->SetFontRole(fontRole);
    // A long amount or translation gets a smaller size, never a cut.
    label->SetAutoSize(true, minSize, maxSize);
    label->SetColorRole("buttonText");
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

SurpriseRewardBadge::SurpriseRewardBadge(Zalvo::ScreenContext& context, Kind kind)
    : Element(kind == Kind::Hints ? "SurpriseHints" : "SurpriseCoins"),
      context_(context.Share()),
      kind_(kind) {
    SetSizeDelta({kWidth, kHeight});

    // A soft halo behind the disc, so the badge stands out from the panel it sits on.
    auto* halo = Circle(*this, "Halo", kDisc + 26.0f, "surpriseHalo");
    halo->SetAnchor({0.5f, 0.0f});
    halo->SetPivot({0.5f, 0.5f});
    halo->SetAnchoredPosition(0.0f, kDisc * 0.5f);

    auto* disc = Create<engine::ui::Button>("Disc");
    disc->SetAnchor({0.5f, 0.0f});
    disc->SetPivot({0.5f, 0.0f});
    disc->SetSizeDelta({kDisc, kDisc});
    disc->SetCapsule(true);
    disc->SetColorRole(kind == Kind::Hints ? "surpriseHints" : "surpriseCoins");
    // A badge that cannot be tapped is dimmed as a whole (SetReady), not tinted twice.
    disc->SetTints(disc->NormalTint(), disc->PressedTint(), engine::ui::Color::White());
    disc_ = disc;
    BuildMark(*disc);

    auto* amount = MakeLabel(*disc, "Amount", 30.0f, 58.0f, "surpriseAmount");
    amount->SetAnchor({0.5f, 0.5f});
    amount->SetPivot({0.5f, 0.5f});
    amount->SetAnchoredPosition(0.0f, 26.0f);
    amount->SetSizeDelta({kDisc - 34.0f, 62.0f});
    amount_ = amount;

    // The tag across the foot of the disc says what the tap asks for.
    auto* tag = Create<engine::ui::Image>("Tag");
    tag->SetAnchor({0.5f, 1.0f});
    tag->SetPivot({0.5f, 1.0f});
    tag->SetSizeDelta({kWidth, kTagHeight});
    tag->SetCapsule(true);
    tag->SetColorRole("ink");
    tag->SetRaycastTarget(false);
    auto* tagText = MakeLabel<engine::ui::LocalizedText>(*tag, "Text", 16.0f, 30.0f, "surpriseTag");
    tagText->SetKey("UI.WatchAd");
    tagText->Stretch(22.0f, 0.0f, 22.0f, 0.0f);
    tag_ = tagText;
    Refresh();
}

void SurpriseRewardBadge::BuildMark(engine::ui::Element& disc) {
    // Above the amount: a white "?" coin for hints (the hint button's sign), a gold coin with its
    // rim for coins.
    const bool hints = kind_ == Kind::Hints;
    auto* mark = Circle(disc, "Mark", kMark, hints ? "surpriseMark" : "coinRim");
    mark->SetAnchor({0.5f, 0.5f});
    mark->SetPivot({0.5f, 0.5f});
    mark->SetAnchoredPosition(0.0f, -34.0f);
    if (hints) {
        auto* sign = mark->Create<engine::ui::Text>("Sign");
        sign->Stretch();
        sign->SetFontRole("surpriseSign");
        sign->SetColorRole("surpriseHints");
        sign->SetRaycastTarget(false);
        sign->SetText("?");
        return;
    }
    auto* face = Circle(*mark, "Face", kMark - 12.0f, "coin");
    face->SetAnchor({0.5f, 0.5f});
    face->SetPivot({0.5f, 0.5f});
    auto* inner = Circle(*face, "Ring", kMark - 30.0f, "coinRing");
    inner->SetAnchor({0.5f, 0.5f});
    inner->SetPivot({0.5f, 0.5f});
    auto* shine = Circle(*inner, "Shine", kMark - 36.0f, "coin");
    shine->SetAnchor({0.5f, 0.5f});
    shine->SetPivot({0.5f, 0.5f});
}

int SurpriseRewardBadge::Amount(Kind kind) {
    return kind == Kind::Hints ? FirebaseRemoteSettings::Surprise_HintRwardAd()
                               : FirebaseRemoteSettings::Surprise_Coins();
}

void SurpriseRewardBadge::Grant(Kind kind) {
    if (kind == Kind::Hints)
        GameTypeSelector::GiveAdSurpriseHints();
    else
        GameTypeSelector::GiveCash_SurpriseAd();
}

const char* SurpriseRewardBadge::RewardSound(Kind kind) {
    return kind == Kind::Hints ? "Reward_Hints" : "Reward_Coins";
}

// Opacity is set on the whole badge, so halo, disc and tag dim together, while only the disc is a
// button and has to be switched off for taps.
void SurpriseRewardBadge::SetReady(bool ready) {
    ready_ = ready;
    SetAlpha(ready ? 1.0f : kInactiveAlpha);
    if (auto* disc = disc_.Get()) disc->SetInteractable(ready);
}

void SurpriseRewardBadge::Refresh() {
    if (auto* amount = amount_.Get()) amount->SetText("+" + std::to_string(Amount()));
    // The tag is a label of the localisation table: it follows a language change by itself.
}

void SurpriseRewardBadge::OnEnabled() {
    Refresh();
    auto& tweens = context_->Tweens();
    tweens.KillTarget(this);
    tweens.Scale(this, 1.0f, kPopSeconds)
        .From(engine::ui::Vec2{0.6f, 0.6f})
        .SetEase(engine::ui::Ease::OutBack);
}

}  // namespace Lexmill
