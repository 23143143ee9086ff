/*
 * Shows localised text by turning a key and its arguments into the label's string. The setters
 * store their input and call Refresh(), which asks the canvas for the pattern, fills the
 * placeholders and passes the result to SetText(). Update() compares the canvas's language
 * revision with the one last shown and refreshes only when they differ.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {

// "{0}" ... "{9}" and beyond, replaced in one pass (an argument's own braces stay as they are).
std::string Fill(const std::string& pattern, const std::vector<std::string>& args) {
    if (args.empty()) return pattern;
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const size_t close = pattern.find('}', i + 1);
            // Takes one to three characters between the braces. A placeholder that isn't a number,
            // or has no matching argument, is copied unchanged: "{5}" with two arguments stays
            // "{5}".
            if (close != std::string::npos && close > i + 1 && close - i <= 4) {
                size_t index = 0;
                bool digits = true;
                for (size_t j = i + 1; j < close; ++j) {
                    if (pattern[j] < '0' || pattern[j] > '9') digits = false;
                    index = index * 10 + static_cast<size_t>(pattern[j] - '0');
                }
                if (digits && index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace

LocalizedText::LocalizedText(std::string name, std::string key, std::vector<std::string> args)
    : Text(std::move(name)), key_(std::move(key)), args_(std::move(args)) {}

void LocalizedText::SetKey(std::string key, std::vector<std::string> args) {
    key_ = std::move(key);
    args_ = std::move(args);
    // Must be cleared before Refresh(), which would otherwise look the new key up as a plural
    // form.
    count_.reset();
    Refresh();
}

void LocalizedText::SetCount(std::string key, long long count, std::vector<std::string> more) {
    key_ = std::move(key);
    args_ = {std::to_string(count)};
    args_.insert(args_.end(), more.begin(), more.end());
    count_ = count;
    Refresh();
}

void LocalizedText::SetArgs(std::vector<std::string> args) {
    args_ = std::move(args);
    Refresh();
}

void LocalizedText::Refresh() {
    const Canvas* canvas = GetCanvas();
    if (canvas == nullptr) {
        languageShown_ = 0;  // read on the first update inside a canvas
        return;
    }
    // Recorded even for an empty key, so Update() doesn't call Refresh() again on each frame. An
    // empty key leaves the current text alone.
    languageShown_ = canvas->LanguageRevision();
    if (key_.empty()) return;
    SetText(Fill(count_ ? canvas->LocalizeCount(key_, *count_) : canvas->Localize(key_), args_));
}

void LocalizedText::Update(float unscaledDelta) {
    Text::Update(unscaledDelta);
    const Canvas* canvas = GetCanvas();
    if (canvas != nullptr && canvas->LanguageRevision() != languageShown_) Refresh();
}

}  // namespace engine::ui
