#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"

namespace engine::ui {

// A label showing a key of the localisation table (Canvas::Localize), with "{0}", "{1}" ...
// replaced by the arguments. It reads the key again when the language changes
// (Canvas::NotifyLanguageChanged), also on screens already shown; an inactive label catches up
// when it is shown again.
class LocalizedText : public Text {
  public:
    explicit LocalizedText(std::string name = "LocalizedText", std::string key = {},
                           std::vector<std::string> args = {});

    const std::string& Key() const { return key_; }
    const std::vector<std::string>& Args() const { return args_; }
    // Shows the key's text now (inside a canvas) and from then on.
    void SetKey(std::string key, std::vector<std::string> args = {});
    void SetArgs(std::vector<std::string> args);
    // Shows a count: the key's row for the count's plural form in the language shown
    // (Canvas::LocalizeCount), with "{0}" the count and "{1}" ... the further arguments.
    void SetCount(std::string key, long long count, std::vector<std::string> more = {});
    // Whether a count is shown (SetCount), and which.
    const std::optional<long long>& Count() const { return count_; }

    // Reads the key again now.
    void Refresh();
    void Update(float unscaledDelta) override;

  private:
    std::string key_;
    std::vector<std::string> args_;
    std::optional<long long> count_;
    uint64_t languageShown_ = 0;
};

}  // namespace engine::ui
