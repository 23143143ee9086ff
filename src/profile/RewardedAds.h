#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Subscription.h"

namespace Zalvo {

// The one way the game asks for a rewarded advertisement. A request shows an ad only when one is
// ready; its outcome (watched or skipped, exactly one of them, once) reaches that request's
// callbacks and nobody else's. With no ad ready the answer is "no ad ready" at once and nothing
// stays subscribed. The answer's `pending` token is the request: keep it while waiting, and
// dropping it (a screen torn down) drops the outcome. A newer request replaces one still waiting.
class RewardedAds {
  public:
    struct Answer {
        bool noAdReady = true;
        engine::Subscription pending;
    };

    RewardedAds();
    RewardedAds(const RewardedAds&) = delete;
    RewardedAds& operator=(const RewardedAds&) = delete;

    // Whether an ad for `placement` could show now (the button of an offer shows it).
    bool IsReady(const std::string& placement) const;
    // `placement` is the analytics name of the offer ("NoMoreHints", "CHEST_EXTRA"...). With
    // `closedIsSkip` an ad closed before its end counts as skipped (an offer that must get an
    // answer); otherwise it reports nothing.
    [[nodiscard]] Answer Request(const std::string& placement, std::function<void()> onWatched,
                                 std::function<void()> onSkipped = {}, bool closedIsSkip = false);
    bool Waiting() const { return pending_.id != 0; }

  private:
    struct Pending {
        uint64_t id = 0;
        std::function<void()> onWatched;
        std::function<void()> onSkipped;
        bool closedIsSkip = false;
    };
    void Deliver(bool watched);

    Pending pending_;
    uint64_t nextId_ = 1;
    engine::Subscription complete_;
    engine::Subscription skipped_;
    engine::Subscription closed_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// One caller's rewarded-ad offer, kept as a member of the screen that makes it: it asks through
// RewardedAds, hears only its own outcome, and stops waiting on either outcome and when it goes.
class RewardedAdRequest {
  public:
    // False when no ad was ready (nothing waits). Asking again while the ad shows changes
    // nothing; once another ad is ready (an ad closed early reports nothing), it asks anew.
    bool Ask(RewardedAds& ads, const std::string& placement, std::function<void()> onWatched,
             std::function<void()> onSkipped = {}, bool closedIsSkip = false);
    bool Waiting() const { return pending_.Active(); }
    void Cancel() { pending_.Release(); }

  private:
    engine::Subscription pending_;
};

}  // namespace Zalvo
