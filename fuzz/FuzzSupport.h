#pragma once

// Shared pieces of the fuzz targets: a logger that keeps quiet (set WS_FUZZ_LOG=1 to see the
// readers' warnings while reproducing a finding), a scratch folder for readers that take a file,
// and a splitter for targets that feed more than one reader from one input.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace fuzzing {

inline void Quiet(engine::Logger& log) {
    if (std::getenv("WS_FUZZ_LOG") == nullptr)
        log.SetSink([](engine::LogLevel, std::string_view) {});
}

inline engine::Logger& QuietLog() {
    static engine::Logger* log = [] {
        auto* created = new engine::Logger();
        Quiet(*created);
        return created;
    }();
    return *log;
}

// One folder per fuzzing process, removed at exit.
inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "ws-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchDir(), ec);
        });
        return std::filesystem::path(pattern);
    }();
    return dir;
}

// A fresh, empty folder inside the scratch folder.
inline std::filesystem::path EmptyDir(const std::string& name) {
    const std::filesystem::path dir = ScratchDir() / name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input cut at every occurrence of `separator` into exactly `parts` pieces (the last takes
// the rest; missing pieces are empty), so one input can fill several files of a reader.
inline std::vector<std::string_view> SplitInput(std::string_view input, std::string_view separator,
                                                size_t parts) {
    std::vector<std::string_view> pieces;
    while (pieces.size() + 1 < parts) {
        const size_t at = input.find(separator);
        if (at == std::string_view::npos) break;
        pieces.push_back(input.substr(0, at));
        input.remove_prefix(at + separator.size());
    }
    pieces.push_back(input);
    pieces.resize(parts);
    return pieces;
}

}  // namespace fuzzing
