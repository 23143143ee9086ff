/*
 * Reads the theme catalogue from JSON and finds themes by position or id. Shipped loads it on
 * first use and keeps it in the engine; Load fetches the text and logs failures, and FromJson does
 * the checking. One bad theme rejects the whole catalogue, so callers see either every theme or
 * none.
 */
#include "profile/BackgroundDatabase.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace Lexmill {

namespace {

bool ReadColor(const nlohmann::json& entry, const char* key, engine::ui::Color& color,
               std::string& error) {
    // An absent key keeps the entry's default colour, while a key that is present but null or not
    // a string is an error.
    if (!entry.contains(key)) return true;
    const auto& value = entry[key];
    const auto parsed =
        value.is_string() ? engine::ui::Color::TryFromHex(value.get<std::string>()) : std::nullopt;
    if (!parsed) {
        error = std::string("\"") + key + "\" is not a colour";
        return false;
    }
    color = *parsed;
    return true;
}

// A missing value and one of the wrong type both read as "". FromJson refuses that for the id and
// the picture, but lets a theme through with an empty name key.
std::string ReadString(const nlohmann::json& entry, const char* key) {
    const auto found = entry.find(key);
    return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

const BackgroundIndo* BackgroundDatabase::Get(int index) const {
    // The negative check also serves GetByID: an unknown id arrives here as -1 and comes back as
    // null.
    if (index < 0 || index >= Count()) return nullptr;
    return &entries_[static_cast<size_t>(index)];
}

const BackgroundIndo* BackgroundDatabase::GetByID(std::string_view id) const {
    return Get(IndexOf(id));
}

int BackgroundDatabase::IndexOf(std::string_view id) const {
    for (int i = 0; i < Count(); ++i)
        if (entries_[static_cast<size_t>(i)].ID == id) return i;
    return -1;
}

std::optional<BackgroundDatabase> BackgroundDatabase::FromJson(std::string_view json,
                                                               std::string& error) {
    // The last argument turns exceptions off, so malformed text yields a discarded value, which
    // the next test catches.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("themes") ||
        !root["themes"].is_array()) {
        error = "not an object with a \"themes\" array";
        return std::nullopt;
    }
    std::vector<BackgroundIndo> entries;
    std::set<std::string> ids;
    for (const auto& item : root["themes"]) {
        if (!item.is_object()) {
            error = "a theme that is not an object";
            return std::nullopt;
        }
        BackgroundIndo entry;
        // Overwrites the default ID "0" even when the key is missing, so the emptiness test below
        // can notice it.
        entry.ID = ReadString(item, "id");
        entry.Image = ReadString(item, "image");
        entry.NameKey = ReadString(item, "name");
        if (entry.ID.empty() || entry.Image.empty()) {
            error = "a theme without an id or a picture";
            return std::nullopt;
        }
        // The insert reports false for an id already in the set, which keeps ids unique and
        // lookups by id unambiguous.
        if (!ids.insert(entry.ID).second) {
            error = "the theme id \"" + entry.ID + "\" is used twice";
            return std::nullopt;
        }
        if (!ReadColor(item, "wordFoundLine", entry.WordFoundLine, error) ||
            !ReadColor(item, "hintHighlight", entry.HintHighlight, error)) {
            // ReadColor has already put its reason in error; this adds the theme in front, as in:
            // theme "3": "hintHighlight" is not a colour.
            error = "theme \"" + entry.ID + "\": " + error;
            return std::nullopt;
        }
        if (item.contains("roles")) {
            std::string why;
            // The theme parser takes text, so the nested object is written out again for it.
            auto roles = engine::ui::Theme::FromJson(item["roles"].dump(), why);
            if (!roles) {
                error = "theme \"" + entry.ID + "\": " + why;
                return std::nullopt;
            }
            entry.Roles = std::move(*roles);
        }
        entries.push_back(std::move(entry));
    }
    return BackgroundDatabase(std::move(entries));
}

BackgroundDatabase BackgroundDatabase::Load(const engine::Resources& resources,
                                            engine::Logger& log) {
    const auto text = resources.LoadText(kResource);
    if (!text) {
        log.Warning(std::string("[BackgroundDatabase] No theme catalogue ") + kResource);
        return {};
    }
    std::string error;
    auto database = FromJson(*text, error);
    if (!database) {
        log.Warning(std::string("[BackgroundDatabase] The theme catalogue ") + kResource +
                    " is bad: " + error);
        return {};
    }
    return std::move(*database);
}

const BackgroundDatabase& BackgroundDatabase::Shipped(engine::Engine& engine) {
    struct Slot {
        std::unique_ptr<BackgroundDatabase> database;
    };
    auto& slot = engine.Slot<Slot>();
    // A failed load is kept too, as an empty catalogue, so it is neither read nor logged again for
    // this engine.
    if (!slot.database)
        slot.database =
            std::make_unique<BackgroundDatabase>(Load(engine.GetResources(), engine.Log()));
    return *slot.database;
}

}  // namespace Lexmill
