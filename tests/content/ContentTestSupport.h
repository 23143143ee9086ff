#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestEngine.h"
#include "content/CategoryController.h"
#include "content/ContentRecords.h"
#include "content/GameActions.h"
#include "content/LocalizationController.h"
#include "engine/Sounds.h"
#include "engine/core/Text.h"

namespace WordSearch::testing {

// Records every call the content code makes to the systems around it, and lets a test play the
// scene parameters.
class ScriptedGameActions : public NullGameActions {
  public:
    std::vector<std::pair<std::string, std::string>> events;  // analytics (name, value)
    std::vector<std::string> screens;
    std::vector<std::pair<int, int>> played;  // (difficulty, category)
    int backs = 0;
    std::shared_ptr<engine::ScriptedSounds> sounds = std::make_shared<engine::ScriptedSounds>();
    std::vector<bool> chests;  // true: the final chest
    bool chestsPay = true;     // false: a chest opens but pays nothing
    std::map<std::string, std::any> sceneParameters;

    void CustomEvent(const std::string& name, const std::string& value) override {
        events.emplace_back(name, value);
    }
    void SetCurrentScreen(const std::string& screenId) override { screens.push_back(screenId); }
    void PlayMap_Category(int difficulty, int category) override {
        played.emplace_back(difficulty, category);
    }
    void Back() override { ++backs; }
    bool OpenCategoryChest(bool final) override {
        chests.push_back(final);
        return chestsPay;
    }
    bool HasSceneParameter(const std::string& key) const override {
        return sceneParameters.count(key) != 0;
    }
    std::optional<int> SceneParameterInt(const std::string& key) const override {
        auto it = sceneParameters.find(key);
        if (it == sceneParameters.end()) return std::nullopt;
        if (const int* value = std::any_cast<int>(&it->second)) return *value;
        return std::nullopt;
    }

    bool HasEvent(const std::string& name) const {
        for (const auto& e : events)
            if (e.first == name) return true;
        return false;
    }
    int CountEvents(const std::string& name) const {
        int n = 0;
        for (const auto& e : events)
            if (e.first == name) ++n;
        return n;
    }
};

// Installs scripted actions in the engine and returns them.
inline std::shared_ptr<ScriptedGameActions> InstallScriptedActions() {
    auto actions = std::make_shared<ScriptedGameActions>();
    GameActions::Set(actions);
    engine::Sounds::Set(actions->sounds);
    return actions;
}

// A category with an in-memory word list.
inline CategoryInfo MakeCategory(std::string name, std::string words = "", int gamesCompleted = 0) {
    CategoryInfo info;
    info.categoryName = std::move(name);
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
    if (const auto& list = CategoryController::CategoryInfos())
        for (const auto& c : *list) keys.push_back(c->categoryKey());
    return keys;
}

}  // namespace WordSearch::testing
