#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "profile/UserController.h"
#include "ui/CountdownComponent.h"
#include "ui/InventoryItemDisplay.h"

// The displays of amounts and times at the ends of their ranges: the counting and the text must
// stay at the limit rather than wrap round.
namespace Zalvo {
namespace {

using engine::testing::TestEngine;
using engine::testing::TestEngineOptions;

// A count-up towards an amount near the top of the range, at the usual frame time and across
// frames long enough to overshoot the target many times over.
TEST(DisplayLimits, CountingUpToTheLargestAmountsArrivesAndCompletesOnce) {
    struct Case {
        int target;
        double frameTime;
    };
    const Case cases[] = {{INT_MAX, 1.0 / 30},
                          {INT_MAX, 3.0},
                          {2'000'000'000, 1.0 / 30},
                          {2'000'000'000, 10.0},
                          {1'500'000'000, 4.0}};
    for (const auto& c : cases) {
        const std::string name =
            std::to_string(c.target) + " at frames of " + std::to_string(c.frameTime) + " s";
        TestEngineOptions options;
        options.frameTime = c.frameTime;
        TestEngine t(options);
        auto* label = t->Canvas().Create<engine::ui::Text>("Coins");
        auto* display = t->AddComponent<InventoryItemDisplay>("CoinsDisplay", label);
        int completed = 0;
        display->CompleteEvents.Add([&] { ++completed; });
        // The first amount seen is shown at once; the next one is counted up to.
        UserController::SetItemAmount(1, 0, "i_coins");
        t.Step();
        ASSERT_EQ(label->GetText(), "1") << name;

        UserController::SetItemAmount(c.target, 0, "i_coins");
        std::vector<int> values;
        t.Step();
        values.push_back(display->DisplayedValue());
        for (int i = 0; i < 200 && display->IsCounting(); ++i) {
            t.Step();
            values.push_back(display->DisplayedValue());
        }
        EXPECT_FALSE(display->IsCounting()) << name;
        EXPECT_EQ(display->DisplayedValue(), c.target) << name;
        EXPECT_EQ(label->GetText(), std::to_string(c.target)) << name;
        EXPECT_EQ(completed, 1) << name;
        for (size_t i = 1; i < values.size(); ++i)
            EXPECT_GE(values[i], values[i - 1]) << name << ", frame " << i;
    }
}

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// A remote length far beyond any game still counts down in whole seconds.
TEST(DisplayLimits, ACountdownOfAHugeLengthShowsWholeSeconds) {
    for (const float time : {1e19f, 1e30f, 3.4e38f}) {
        TestEngine t;
        auto* label = t->Canvas().Create<engine::ui::Text>("Seconds");
        CountdownSettings settings;
        settings.Time = time;
        settings.Text = label;
        auto* countdown = t->AddComponent<CountdownComponent>("Countdown", std::move(settings));
        countdown->StartCountdown();
        t.Step(3);
        const std::string shown = label->GetText();
        EXPECT_TRUE(AllDigits(shown)) << time << " shows " << shown;
        EXPECT_GE(shown.size(), 19u) << time << " shows " << shown;
        EXPECT_TRUE(countdown->IsRunning()) << time;
    }
}

}  // namespace
}  // namespace Zalvo
