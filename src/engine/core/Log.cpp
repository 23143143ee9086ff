/*
 * Offers each line to two independent places: memory, while capture is on, and the sink, if the
 * level reaches the minimum. The searches read the captured lines alone.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

Logger::Logger() {
    sink_ = [](LogLevel level, std::string_view text) {
        const char* prefix = level == LogLevel::Error     ? "error: "
                             : level == LogLevel::Warning ? "warning: "
                                                          : "";
        // A string_view need not end in a null character, so its length is passed along, as the
        // int that %.*s expects.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    };
}

void Logger::Write(LogLevel level, std::string_view text) {
    if (capture_) captured_.push_back({level, std::string(text)});
    if (sink_ && static_cast<int>(level) >= static_cast<int>(minimum_)) sink_(level, text);
}

void Logger::SetSink(Sink sink) {
    sink_ = std::move(sink);
}

bool Logger::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool Logger::Contains(LogLevel level, std::string_view text) const {
    for (const auto& line : captured_)
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

int Logger::Count(std::string_view text) const {
    int count = 0;
    // Counts lines, not occurrences: a line holding the text twice adds one.
    for (const auto& line : captured_)
        if (line.text.find(text) != std::string::npos) ++count;
    return count;
}

}  // namespace engine
