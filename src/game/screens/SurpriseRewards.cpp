#include "game/screens/SurpriseRewards.h"

#include <algorithm>
#include <memory>

#include "core/WordSearchController.h"
#include "engine/Engine.h"
#include "engine/Sounds.h"
#include "game/GameController_Classic.h"
#include "ui/UIScreen.h"

namespace Lexmill {

using Kind = SurpriseRewardBadge::Kind;

SurpriseRewards::SurpriseRewards(Zalvo::ScreenContext& context, engine::ui::Element& parent)
    : context_(context.Share()), screen_(context.PartHost()) {
    for (const Kind kind : {Kind::Hints, Kind::Coins}) {
        auto* badge = parent.AddChild(std::make_unique<SurpriseRewardBadge>(context, kind));
        // Both in the same place: at most one is ever on show.
        badge->SetAnchor({1.0f, 1.0f});
        badge->SetPivot({1.0f, 1.0f});
        badge->SetAnchoredPosition(-kRightInset, -kBottomInset);
        badge->SetActive(false);
        badges_.emplace_back(badge);
    }
}

void SurpriseRewards::Awake() {
    const uint64_t self = Id();
    // The engine outlives this component: it tells whether the component is still there.
    engine::Engine& engine = GetEngine();
    for (const auto& handle : badges_) {
        SurpriseRewardBadge* badge = handle.Get();
        if (badge == nullptr || badge->Disc() == nullptr) continue;
        const Kind kind = badge->GetKind();
        badge->Disc()->onClick.Add([this, &engine, self, kind] {
            if (engine.IsAlive(self)) OnBadgeClicked(kind);
        });
        // The badge shows the offer's readiness itself (dimmed while no ad is ready).
        auto* offer = engine.AddComponent<Zalvo::RewardedAdComponent>(
            "SurpriseAd", context_->RewardedAd(), nullptr, kAdPlacement);
        engine::ui::Ref<SurpriseRewardBadge> shown(badge);
        offer->AdReady.Add([shown] {
            if (auto* b = shown.Get()) b->SetReady(true);
        });
        offer->AdNotReady.Add([shown] {
            if (auto* b = shown.Get()) b->SetReady(false);
        });
        offer->Complete.Add([this, &engine, self, kind] {
            if (engine.IsAlive(self)) AdComplete(kind);
        });
        offer->SetActive(false);
        offers_.emplace_back(kind, offer);
    }
    if (screen_ != nullptr) {
        // Leaving the board takes away a badge that was not used.
        screen_->OnHide.push_back([this, &engine, self] {
            if (engine.IsAlive(self)) HideAll();
        });
    }
}

void SurpriseRewards::HandTo(GameController_Classic& classic) {
    HandTo(classic.surpriseRewards);
}

void SurpriseRewards::HandTo(std::vector<engine::ui::Ref<engine::ui::Element>>& candidates) {
    candidates.clear();
    for (const auto& badge : badges_)
        if (SurpriseRewardBadge* live = badge.Get())
            candidates.emplace_back(static_cast<engine::ui::Element*>(live));
}

SurpriseRewardBadge* SurpriseRewards::Badge(Kind kind) const {
    for (const auto& handle : badges_)
        if (SurpriseRewardBadge* badge = handle.Get(); badge && badge->GetKind() == kind)
            return badge;
    return nullptr;
}

// Relies on the badge's own active flag and keeps no record of the reveal, so a badge switched on
// or off elsewhere is seen correctly.
SurpriseRewardBadge* SurpriseRewards::Revealed() const {
    for (const auto& handle : badges_)
        if (SurpriseRewardBadge* badge = handle.Get(); badge && badge->ActiveSelf()) return badge;
    return nullptr;
}

void SurpriseRewards::HideAll() {
    for (const auto& handle : badges_)
        if (SurpriseRewardBadge* badge = handle.Get()) badge->SetActive(false);
}

bool SurpriseRewards::BoardInPlay() const {
    const WordSearch::WordSearchController* puzzle = context_->Puzzle();
    return puzzle != nullptr && puzzle->ActiveBoardState == WordSearch::BoardState::BoardActive;
}

Zalvo::RewardedAdComponent* SurpriseRewards::Offer(Kind kind) const {
    for (const auto& [k, offer] : offers_)
        if (k == kind) return offer.Get();
    return nullptr;
}

bool SurpriseRewards::AdUnderWay() const {
    return std::any_of(offers_.begin(), offers_.end(), [](const auto& entry) {
        const auto* offer = entry.second.Get();
        return offer != nullptr && offer->Playing();
    });
}

void SurpriseRewards::Update() {
    // A badge not taken goes with its board: completed, or replaced by another.
    if (Revealed() != nullptr && !BoardInPlay()) HideAll();
    // Each offer polls while its badge is on show; a badge revealed anew reports at once.
    for (const auto& [kind, handle] : offers_) {
        Zalvo::RewardedAdComponent* offer = handle.Get();
        const SurpriseRewardBadge* badge = Badge(kind);
        if (offer == nullptr) continue;
        const bool shown = badge != nullptr && badge->ActiveSelf();
        if (shown == offer->IsActive()) continue;
        if (shown) offer->ReportAgain();
        // An ad under way keeps its offer until it answers.
        if (shown || !offer->Playing()) offer->SetActive(shown);
    }
}

void SurpriseRewards::OnBadgeClicked(Kind kind) {
    const SurpriseRewardBadge* badge = Badge(kind);
    if (badge == nullptr || !badge->ActiveSelf()) return;
    // A skipped ad grants nothing and leaves the badge for another try.
    if (Zalvo::RewardedAdComponent* offer = Offer(kind)) offer->OnPlayRewardedAd();
}

void SurpriseRewards::AdComplete(Kind kind) {
    // Granted even when the board went meanwhile: the ad was watched.
    SurpriseRewardBadge::Grant(kind);
    if (SurpriseRewardBadge* badge = Badge(kind)) badge->SetActive(false);
    context_->Sounds().PlaySoundAction(SurpriseRewardBadge::RewardSound(kind));
    Granted.Invoke();
}

void SurpriseRewards::OnDestroy() {
    for (const auto& entry : offers_)
        if (Zalvo::RewardedAdComponent* offer = entry.second.Get()) offer->Destroy();
    // The round controller may outlive the screen: it keeps no candidate that is gone.
    if (GameController_Classic* classic = context_->Classic()) {
        auto& list = classic->surpriseRewards;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [this](const engine::ui::Ref<engine::ui::Element>& candidate) {
                                      const engine::ui::Element* e = candidate.Get();
                                      if (e == nullptr) return true;
                                      for (const auto& badge : badges_)
                                          if (badge.Get() == e) return true;
                                      return false;
                                  }),
                   list.end());
    }
    Component::OnDestroy();
}

}  // namespace Lexmill
