/*
 * Turns what the ad layer reports into plain data a test can assert on. A recorder takes the place
 * of the analytics sink and stores events as they come, while a counter subscribes to the ad
 * facade's outcome events. Neither sees what happened before it was put in place, so both are set
 * up ahead of the ads under test.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestEngine.h"
#include "monetization/AdsController.h"
#include "profile/Analytics.h"

namespace Zalvo::testing {

// Keeps the analytics events the ad layer reports (name, value), in order.
class RecordedAnalytics final : public Analytics {
  public:
    std::vector<std::pair<std::string, std::string>> events;

    // An event without a value is stored with an empty text, so the two cases look the same in the
    // list.
    void CustomEvent(const std::string& name, const std::optional<std::string>& value) override {
        events.emplace_back(name, value.value_or(""));
    }
    void SetCurrentScreen(const std::string&) override {}
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events)
            if (e.first == name) ++n;
        return n;
    }

    // The sink and the caller share one object, so the test reads the very list the events land
    // in.
    static std::shared_ptr<RecordedAnalytics> Install() {
        auto analytics = std::make_shared<RecordedAnalytics>();
        Analytics::Install(analytics);
        return analytics;
    }
};

// Counts the three outcome events of the facade while it lives.
struct OutcomeCounter {
    int completed = 0;
    int skipped = 0;
    int interstitialsClosed = 0;
    // The handlers are registered under this object's address, which is also the key the
    // destructor removes them by.
    OutcomeCounter() {
        AdsController::RewardedAdComplete().Add(this, 0,
                                                [this](const std::string&) { ++completed; });
        AdsController::RewardedAdSkipped().Add(this, 0, [this](const std::string&) { ++skipped; });
        AdsController::InterstitialAdComplete().Add(
            this, 0, [this](const std::string&) { ++interstitialsClosed; });
    }
    ~OutcomeCounter() {
        // The counter may outlive the engine; the events are then left untouched.
        if (!engine::Engine::Current()) return;
        AdsController::RewardedAdComplete().RemoveAll(this);
        AdsController::RewardedAdSkipped().RemoveAll(this);
        AdsController::InterstitialAdComplete().RemoveAll(this);
    }
    // The handlers hold this object's address, so a copy would never count.
    OutcomeCounter(const OutcomeCounter&) = delete;
    OutcomeCounter& operator=(const OutcomeCounter&) = delete;
};

}  // namespace Zalvo::testing
