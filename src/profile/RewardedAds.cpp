#include "profile/RewardedAds.h"

#include <memory>
#include <utility>

#include "profile/AdsBridge.h"

namespace Zalvo {

RewardedAds::RewardedAds()
    : complete_(
          AdsBridge::RewardedAdComplete().Subscribe([this](const std::string&) { Deliver(true); })),
      skipped_(
          AdsBridge::RewardedAdSkipped().Subscribe([this](const std::string&) { Deliver(false); })),
      closed_(AdsBridge::RewardedAdClosed().Subscribe([this] {
          // The outcome of an ad watched to the end came before its close.
          if (pending_.id != 0 && pending_.closedIsSkip) Deliver(false);
      })) {}

bool RewardedAds::IsReady(const std::string& /*placement*/) const {
    // One rewarded placement is loaded for the whole game; the name only labels the offer.
    const AdsBridge* ads = AdsBridge::Current();
    return ads != nullptr && ads->IsRewardedAdLoaded("");
}

RewardedAds::Answer RewardedAds::Request(const std::string& placement,
                                         std::function<void()> onWatched,
                                         std::function<void()> onSkipped, bool closedIsSkip) {
    AdsBridge* ads = AdsBridge::Current();
    if (ads == nullptr || !ads->IsRewardedAdLoaded("")) return {};
    const uint64_t id = nextId_++;
    pending_ = Pending{id, std::move(onWatched), std::move(onSkipped), closedIsSkip};
    Answer answer;
    answer.noAdReady = false;
    // The token lives in a screen that may outlive this object's engine slot only in teardown
    // order; the flag tells the token whether there is still someone to release.
    std::weak_ptr<char> alive = alive_;
    answer.pending = engine::Subscription([this, alive, id] {
        if (alive.lock() && pending_.id == id) pending_ = {};
    });
    ads->ShowRewardedAd("", placement);
    return answer;
}

void RewardedAds::Deliver(bool watched) {
    // Taken out first: the callback may make a new request or tear its screen down.
    Pending pending = std::exchange(pending_, {});
    if (pending.id == 0) return;
    const auto& call = watched ? pending.onWatched : pending.onSkipped;
    if (call) call();
}

bool RewardedAdRequest::Ask(RewardedAds& ads, const std::string& placement,
                            std::function<void()> onWatched, std::function<void()> onSkipped,
                            bool closedIsSkip) {
    if (Waiting() && !ads.IsReady(placement)) return true;
    // Each outcome first forgets the request: its callback may tear the owner down.
    auto outcome = [this](std::function<void()> call) {
        return [this, call = std::move(call)] {
            pending_.Release();
            if (call) call();
        };
    };
    RewardedAds::Answer answer = ads.Request(placement, outcome(std::move(onWatched)),
                                             outcome(std::move(onSkipped)), closedIsSkip);
    pending_ = std::move(answer.pending);
    // An outcome that came while the ad was being asked for has been delivered already.
    if (!ads.Waiting()) pending_.Release();
    return !answer.noAdReady;
}

}  // namespace Zalvo
