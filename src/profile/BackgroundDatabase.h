#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/BackgroundIndo.h"

namespace engine {
class Engine;
class Logger;
class Resources;
}  // namespace engine

namespace Lexmill {

// The ordered theme catalogue, as shipped in "themes.json":
//   {"themes": [{"id": "0", "name": "Theme.Name.Meadow", "image": "ui/themes/ThemeMeadow",
//                "wordFoundLine": "#2E7D32", "hintHighlight": "#1565C0",
//                "roles": {"colors": {"accent": "#2E7D32"}}}]}
// ("roles" is a theme record in the canvas theme's JSON form).
class BackgroundDatabase {
  public:
    static constexpr const char* kResource = "themes.json";

    BackgroundDatabase() = default;
    explicit BackgroundDatabase(std::vector<BackgroundIndo> entries)
        : entries_(std::move(entries)) {}

    // By position, or null past the end.
    const BackgroundIndo* Get(int index) const;
    // The first entry with that id, or null.
    const BackgroundIndo* GetByID(std::string_view id) const;
    // The position of the first entry with that id, or -1.
    int IndexOf(std::string_view id) const;
    int Count() const { return static_cast<int>(entries_.size()); }
    const std::vector<BackgroundIndo>& Entries() const { return entries_; }

    // nullopt, with the reason in `error`, for text that is not such a catalogue. An entry
    // without an id or a picture, or with a second use of an id, makes the whole text bad.
    static std::optional<BackgroundDatabase> FromJson(std::string_view json, std::string& error);
    // The shipped catalogue, or an empty one (logged) when it is missing or bad.
    static BackgroundDatabase Load(const engine::Resources& resources, engine::Logger& log);
    // The shipped catalogue of the current engine, read once per engine.
    static const BackgroundDatabase& Shipped(engine::Engine& engine);

  private:
    std::vector<BackgroundIndo> entries_;
};

}  // namespace Lexmill
