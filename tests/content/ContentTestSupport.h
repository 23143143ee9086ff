#pragma once

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TestEngine.h"
#include "content/CategoryController.h"
#include "content/ContentRecords.h"
#include "content/LocalizationController.h"
#include "engine/Sounds.h"
#include "engine/core/Text.h"
#include "profile/Analytics.h"

namespace WordSearch::testing {

// Records what the game reports through its analytics route: events (name, value) and screen
// views, in order.
class RecordedAnalytics final : public Zalvo::Analytics {
  public:
    std::vector<std::pair<std::string, std::string>> events;
    std::vector<std::string> screens;

    void CustomEvent(const std::string& name, const std::optional<std::string>& value) override {
        events.emplace_back(name, value.value_or(""));
    }
    void SetCurrentScreen(const std::string& screenId) override { screens.push_back(screenId); }

    bool HasEvent(const std::string& name) const { return CountEvents(name) > 0; }
    int CountEvents(const std::string& name) const {
        int n = 0;
        for (const auto& e : events)
            if (e.first == name) ++n;
        return n;
    }

    // Installs a recorder as the current engine's analytics route and returns it.
    static std::shared_ptr<RecordedAnalytics> Install() {
        auto analytics = std::make_shared<RecordedAnalytics>();
        Zalvo::Analytics::Install(analytics);
        return analytics;
    }
};

// A category with an in-memory word list.
inline CategoryInfo MakeCategory(std::string name, std::string words = "", int gamesCompleted = 0) {
    CategoryInfo info;
    info.categoryName = std::move(name);
    // wordsFile is set even when no words are passed, unlike a category whose list is missing,
    // where the pointer is null.
    info.wordsFile = std::make_shared<const TextResource>(TextResource{"test", std::move(words)});
    info.gamesCompleted = gamesCompleted;
    return info;
}

inline std::vector<std::u16string> U16(const std::vector<std::string>& words) {
    std::vector<std::u16string> out;
    for (const auto& w : words) out.push_back(engine::text::Utf8ToUtf16(w));
    return out;
}

inline std::vector<std::string> U8(const std::vector<std::u16string>& words) {
    std::vector<std::string> out;
    for (const auto& w : words) out.push_back(engine::text::Utf16ToUtf8(w));
    return out;
}

// Category keys in the shared list's current order.
inline std::vector<std::string> SharedOrder() {
    std::vector<std::string> keys;
    // Before a shared list exists the result is empty, which looks the same as a list without
    // categories.
    if (const auto& list = CategoryController::CategoryInfos())
        for (const auto& c : *list) keys.push_back(c->categoryKey());
    return keys;
}

}  // namespace WordSearch::testing
