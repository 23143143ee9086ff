// The numbers of the desktop layers' settings: a value out of its range is a slip in a settings
// file or a variable, and the layer must not run on it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/desktop/DemoStore.h"
#include "engine/platform/desktop/HouseAdNetwork.h"
#include "engine/storage/Settings.h"

namespace {

using engine::Logger;
using engine::LogLevel;
using engine::Settings;
using engine::platform::desktop::DemoStoreSettings;
using engine::platform::desktop::HouseAdSettings;

struct Setting {
    const char* key;
    // The value the layer takes from the settings.
    std::function<double(const Settings&, Logger&)> read;
    double defaultValue;
    double goodValue;  // in range and not the default
    std::vector<double> badValues;
};

const Setting kSettings[] = {
    {"ads_fill_rate",
     [](const Settings& s, Logger& log) { return HouseAdSettings::FromSettings(s, log).fillRate; },
     1.0,
     0.25,
     {-0.5, 1.5, 1e300}},
    {"ads_initialize_delay_seconds",
     [](const Settings& s, Logger& log) {
         return HouseAdSettings::FromSettings(s, log).initializeDelay;
     },
     0.5,
     2,
     {-1, 1e9}},
    {"ads_load_delay_seconds",
     [](const Settings& s, Logger& log) { return HouseAdSettings::FromSettings(s, log).loadDelay; },
     1.0,
     0,
     {-3, 86400}},
    // A rewarded ad that paid at once (0 s) would not be an ad to watch.
    {"ads_rewarded_seconds",
     [](const Settings& s, Logger& log) {
         return HouseAdSettings::FromSettings(s, log).rewardedLength;
     },
     15.0,
     3,
     {0, 0.5, 61}},
    {"store_initialize_delay_seconds",
     [](const Settings& s, Logger& log) {
         return DemoStoreSettings::FromSettings(s, log).initializeDelay;
     },
     0.5,
     1,
     {-0.1, 1e7}},
    {"store_subscription_period_seconds",
     [](const Settings& s, Logger& log) {
         return DemoStoreSettings::FromSettings(s, log).subscriptionPeriod;
     },
     2592000,
     60,
     {-2592000, 0, 1e12}},
};

TEST(PlatformSettings, ANumberOutOfRangeIsWarnedAboutOnceAndTheDefaultKept) {
    for (const Setting& setting : kSettings) {
        for (const double bad : setting.badValues) {
            Settings settings;
            settings.Set(setting.key, bad);
            Logger log;
            log.SetCapture(true);
            log.SetSink(nullptr);
            const std::string name = std::string(setting.key) + " = " + std::to_string(bad);
            EXPECT_EQ(setting.read(settings, log), setting.defaultValue) << name;
            EXPECT_EQ(log.Count(setting.key), 1) << name;
            EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("[Settings] ") + setting.key))
                << name;
        }
        // Text where a number belongs is no number either.
        Settings text;
        text.Set(setting.key, "plenty");
        Logger log;
        log.SetCapture(true);
        log.SetSink(nullptr);
        EXPECT_EQ(setting.read(text, log), setting.defaultValue) << setting.key << " = plenty";
        EXPECT_EQ(log.Count(setting.key), 1) << setting.key << " = plenty";
    }
}

TEST(PlatformSettings, ANumberInRangeIsTakenWithoutAWord) {
    for (const Setting& setting : kSettings) {
        Settings settings;
        settings.Set(setting.key, setting.goodValue);
        Logger log;
        log.SetCapture(true);
        log.SetSink(nullptr);
        EXPECT_EQ(setting.read(settings, log), setting.goodValue) << setting.key;
        // And an absent key is the default, silently.
        EXPECT_EQ(setting.read(Settings{}, log), setting.defaultValue) << setting.key;
        EXPECT_FALSE(log.Contains(LogLevel::Warning, setting.key)) << setting.key;
    }
}

}  // namespace
