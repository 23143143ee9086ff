#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's log. Game code writes lines with their class tag already in the text
// ("[CharacterGrid] ..."); the logger only routes them. Tests capture lines instead of printing.
class Logger {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    Logger();

    void Log(std::string_view text) { Write(LogLevel::Log, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    // Replaces where lines go (default: stderr, warnings and errors prefixed).
    void SetSink(Sink sink);
    // Keeps every line in memory as well (tests read them back).
    void SetCapture(bool capture) { capture_ = capture; }
    // Lines below this level are dropped before the sink (captured lines are kept regardless).
    void SetMinimumLevel(LogLevel level) { minimum_ = level; }

    const std::vector<LogLine>& Captured() const { return captured_; }
    void ClearCaptured() { captured_.clear(); }
    // True when a captured line of that level (any level when omitted) contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;

    // Booleans are printed the way the game's logs and analytics expect.
    static const char* Bool(bool value) { return value ? "True" : "False"; }

  private:
    Sink sink_;
    bool capture_ = false;
    LogLevel minimum_ = LogLevel::Log;
    std::vector<LogLine> captured_;
};

}  // namespace engine
