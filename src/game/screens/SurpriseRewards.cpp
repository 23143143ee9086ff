#include "game/screens/SurpriseRewards.h"

#include <algorithm>
#include <memory>

#include "core/WordSearchController.h"
#include "engine/Engine.h"
#include "engine/Sounds.h"
#include "game/GameController_Classic.h"
#include "profile/RewardedAds.h"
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

void SurpriseRewards::Update() {
    if (Revealed() == nullptr) {
        // The next badge revealed asks for readiness at once.
        nextPoll_ = 0.0;
        return;
    }
    // A badge not taken goes with its board: completed, or replaced by another.
    if (!BoardInPlay()) {
        HideAll();
        return;
    }
    const double now = GetEngine().RealTime();
    if (now < nextPoll_) return;
    nextPoll_ = now + kReadyPollSeconds;
    UpdateReadiness();
}

void SurpriseRewards::UpdateReadiness() {
    const bool ready = context_->RewardedAd().IsReady(kAdPlacement);
    for (const auto& handle : badges_)
        if (SurpriseRewardBadge* badge = handle.Get(); badge && badge->Ready() != ready)
            badge->SetReady(ready);
}

void SurpriseRewards::OnBadgeClicked(Kind kind) {
    const SurpriseRewardBadge* badge = Badge(kind);
    if (badge == nullptr || !badge->ActiveSelf()) return;
    // A skipped ad grants nothing and leaves the badge for another try.
    adRequest_.Ask(context_->RewardedAd(), kAdPlacement, [this, kind] { AdComplete(kind); });
}

void SurpriseRewards::AdComplete(Kind kind) {
    // Granted even when the board went meanwhile: the ad was watched.
    SurpriseRewardBadge::Grant(kind);
    if (SurpriseRewardBadge* badge = Badge(kind)) badge->SetActive(false);
    context_->Sounds().PlaySoundAction(SurpriseRewardBadge::RewardSound(kind));
    Granted.Invoke();
}

void SurpriseRewards::OnDestroy() {
    adRequest_.Cancel();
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
