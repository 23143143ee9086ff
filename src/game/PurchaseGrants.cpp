/*
 * Turns paid purchases into profile changes. Each pending purchase is matched by product name
 * against a fixed table, then its effects and rewards are applied, marked and saved before the
 * store is told. The returned grants are for display, as their rewards are credited by then.
 */
#include "game/PurchaseGrants.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/GameController.h"
#include "monetization/AdsController.h"
#include "monetization/IAPController.h"
#include "profile/Analytics.h"
#include "profile/User.h"
#include "profile/UserController.h"

namespace Lexmill {

namespace {

constexpr const char* kTag = "[PurchaseGrants] ";
// A start far in the past: the special-offer window is over.
constexpr double kOfferEnded = 10;

// Runs only for products that For knows, and removes the ads for every one of them, "vip"
// included. The items are set to 1 rather than added to, so a repeated purchase leaves them at 1.
void ApplyEffects(const std::string& product) {
    Zalvo::AdsController::RemoveAds();
    if (product == "tier50" || product == "tierspecial")
        Zalvo::UserController::SetItemAmount(1, 0, Chests::kAllUnlocked);
    if (product == "tierspecial")
        if (Zalvo::User* user = Zalvo::UserController::GetUser(0))
            user->SetTimerStartDate(kOfferEnded, GameController::kOfferTimer);
    if (product == "vip") Zalvo::UserController::SetItemAmount(1, 0, "VIP");
}

}  // namespace

// The two marks only show what ApplyEffects does, since Credit skips them; a new product that
// unlocks something needs a change there too. "vip" has no rewards but is still a grant, so
// callers must test the optional, not the list.
std::optional<PurchaseGrant> PurchaseGrants::For(const std::string& product) {
    const RewardItem noAds{Chests::kRemoveAds, 1};
    const RewardItem all{Chests::kAllUnlocked, 1};
    if (product == "tier1")
        return PurchaseGrant{product, {noAds, {"i_sight", 1}}, "CompleteBuy_T1"};
    if (product == "tier5")
        return PurchaseGrant{
            product, {{"i_coins", 500}, {"i_sight", 15}, {"i_keys", 1}, noAds}, "CompleteBuy_T5"};
    if (product == "tier20")
        return PurchaseGrant{product,
                             {{"i_coins", 10000}, {"i_sight", 100}, {"i_keys", 5}, noAds},
                             "CompleteBuy_T20"};
    if (product == "tier50")
        return PurchaseGrant{
            product, {{"i_coins", 50000}, {"i_sight", 500}, all, noAds}, "CompleteBuy_T50"};
    if (product == "tierspecial")
        return PurchaseGrant{product, {{"i_coins", 250}, all, noAds}, "PurchasedSpecial"};
    if (product == "vip") return PurchaseGrant{product, {}, "CompleteBuy_Subscription"};
    return std::nullopt;
}

std::vector<PurchaseGrant> PurchaseGrants::GrantPending() {
    std::vector<PurchaseGrant> granted;
    // Leaves before anything is marked or finished, so the purchases are not used up.
    if (Zalvo::UserController::GetUser(0) == nullptr) return granted;  // no profile to pay into
    auto& log = engine::Engine::Get().Log();
    for (const auto& purchase : Zalvo::IAPController::PendingGrants()) {
        const auto grant = For(purchase.product);
        if (!grant) {
            // The no-ads purchase is granted where it completes; anything else is unknown here.
            if (purchase.product != Zalvo::IAPController::NoAdsPurchase)
                log.Warning(kTag + std::string("nothing to grant for ") + purchase.product);
            Zalvo::IAPController::FinishGrant(purchase);
            continue;
        }
        ApplyEffects(purchase.product);
        for (const RewardItem& reward : grant->rewards) Chests::Credit(reward);
        // The mark goes in before the save, so the credits and the mark are saved together.
        // Telling the store any earlier could lose a paid purchase if the program stopped before
        // the save.
        Zalvo::IAPController::MarkGranted(purchase);
        Zalvo::UserController::Save();
        Zalvo::IAPController::FinishGrant(purchase);
        log.Log(kTag + std::string("granted ") + purchase.product);
        auto& reports = Zalvo::Analytics::Current();
        reports.CustomEvent(grant->event, std::nullopt);
        reports.CustomEvent("IAP_Complete", purchase.product);
        granted.push_back(*grant);
    }
    return granted;
}

// Only builds the list and credits nothing. A draw of exactly 0.5 gives no extra; 0.6 adds a third
// coin entry, 150 coins in all.
std::vector<RewardItem> PurchaseGrants::DailyReward(float draw) {
    std::vector<RewardItem> rewards = {
        {"i_coins", 50}, {"i_sight", 2}, {"i_coins", 50}, {Chests::kTopScore, 25}};
    if (draw > 0.5f) rewards.push_back({"i_coins", 50});
    return rewards;
}

}  // namespace Lexmill
