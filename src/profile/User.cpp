/*
 * Changes a player's profile in memory and converts it to and from JSON. Gameplay calls update the
 * maps and records and, for added amounts, XP and map rounds, raise events. Save packs each stored
 * map into two parallel arrays, and LoadSave rebuilds the maps from the same key names. Starting a
 * timer is the one change here that asks UserController to write the file; after other changes the
 * caller must do so. Timer durations are not part of the saved text, and CurrentMap is worked out
 * again from the map records on load.
 */
#include "profile/User.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/core/Text.h"
#include "profile/TimeController.h"
#include "profile/UserController.h"
#include "profile/Utilities.h"

namespace Zalvo {

namespace {

// Without a current engine there is no log, so the message is dropped and profile code can still
// run.
void Warn(const std::string& text) {
    if (auto* engine = engine::Engine::Current()) engine->Log().Warning(text);
}

void Log(const std::string& text) {
    if (auto* engine = engine::Engine::Current()) engine->Log().Log(text);
}

// Strings go into the file as they are, so bytes that are not UTF-8 (a cut-off name from a text
// field, say) would make the whole save unreadable at the next start. They become U+FFFD.
std::string Clean(const std::string& text) {
    // Valid text is returned byte for byte; only broken text takes the round trip through UTF-16.
    if (engine::text::IsValidUtf8(text)) return text;
    return engine::text::Utf16ToUtf8(engine::text::Utf8ToUtf16(text));
}

// Single precision throughout, with the power taken in double and rounded to float, so the level
// thresholds are the same on every platform: 0, 1500, 3824, 6611, ...
float PowF(float base, float exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

// Converting an out-of-range float to int is undefined, so the limits are checked first. NaN and
// values at or below the int minimum give 0. The int maximum becomes 2^31 as a float, which no
// longer fits, hence the >= in the upper check.
int FloorToInt(float value) {
    const float floored = std::floor(value);
    if (!(floored > static_cast<float>(std::numeric_limits<int>::min()))) return 0;
    if (floored >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(floored);
}

// Amounts, scores and counters stop at the ends of the int range instead of wrapping: a save file
// may hold values at the limits (the reader holds anything larger there), and a wrapped amount
// would turn a player's coins negative.
int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both operands have the same sign, so the sign of b alone tells
    // which end was passed.
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// Adds to the amount under `id`; an id not held yet starts at 0, so it gets `value`.
int AddTo(User::Map<int>& amounts, const std::string& id, int value) {
    int& amount = amounts[id];
    amount = SaturatingAdd(amount, value);
    return amount;
}

// Level minus one for an XP total; a negative total counts as none.
int LevelIndex(int xp) {
    const float x = xp < 0 ? 0.f : static_cast<float>(xp);
    // Inverts the curve in GetXPForLevel: 3000 XP gives 2^(1/1.35), about 1.67, so index 1 and
    // level 2.
    return FloorToInt(PowF(x / 1500.f, 1.f / 1.35f));
}

// Splits a map into arrays that share an index: coins = 5 in "inventory" becomes "inventoryKeys"
// ["coins"] and "inventoryValues" [5]. ReadPair depends on both the suffixes and the matching
// order.
template <typename V, typename Write>
void WritePair(engine::Json& data, const std::string& name, const User::Map<V>& map, Write write) {
    engine::Json keys = engine::Json::array();
    engine::Json values = engine::Json::array();
    for (const auto& [key, value] : map) {
        keys.push_back(Clean(key));
        values.push_back(write(value));
    }
    data[name + "Keys"] = std::move(keys);
    data[name + "Values"] = std::move(values);
}

// The map is emptied first; then, when both arrays are usable, entry i is (keys[i], values[i]),
// with `missing` standing in for values beyond the end of a short values array.
template <typename V, typename Read>
void ReadPair(const engine::Json& node, const std::string& name, User::Map<V>& map, Read read,
              const V& missing) {
    map.clear();
    // Static because the lambda below returns a reference to it when a key is absent; the map then
    // simply stays empty.
    static const engine::Json kEmpty = engine::Json::array();
    auto array = [&node](const std::string& key) -> const engine::Json& {
        const auto it = node.find(key);
        return it == node.end() ? kEmpty : *it;
    };
    const engine::Json& keys = array(name + "Keys");
    const engine::Json& values = array(name + "Values");
    if (!keys.is_array() || !values.is_array()) return;
    for (size_t i = 0; i < keys.size(); ++i) {
        // A key that is not a string is skipped together with its index, so later keys still meet
        // their own values.
        if (!keys[i].is_string()) continue;
        // On a repeated key the last value wins: keys [a, a] with values [1, 2] leave a = 2.
        map[keys[i].get<std::string>()] = i < values.size() ? read(values[i]) : missing;
    }
}

std::string ReadString(const engine::Json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

}  // namespace

User::User(std::string name, int xp) : _name(std::move(name)), _xp(xp) {}

// --- Amounts -------------------------------------------------------------------------------

int User::GetItemAmount(const std::string& id) const {
    // An id held with amount 0 reads 0, so -1 tells "never held or removed" apart from "used up".
    const auto it = inventory.find(id);
    return it == inventory.end() ? -1 : it->second;
}

// Overwrites without raising OnItemAdded, unlike AddItemAmount.
void User::SetItemAmount(int value, const std::string& id) {
    inventory[id] = value;
}

int User::AddItemAmount(int value, const std::string& id) {
    const int amount = AddTo(inventory, id, value);
    // Raised after the map is updated, so handlers that read the inventory see the new amount. The
    // second argument is the requested value, even when the sum stopped at an int limit.
    OnItemAdded.Invoke(id, value, amount);
    return amount;
}

void User::RemoveItem(const std::string& id) {
    inventory.erase(id);
}

int User::GetScoreAmount(const std::string& id) const {
    const auto it = scores.find(id);
    return it == scores.end() ? -1 : it->second;
}

void User::SetScoreAmount(int value, const std::string& id) {
    scores[id] = value;
}

int User::AddScoreAmount(int value, const std::string& id) {
    const int amount = AddTo(scores, id, value);
    // Same order as for items: the score is stored before handlers run.
    OnScoreAdded.Invoke(id, value, amount);
    return amount;
}

void User::AddXP(int amount) {
    // A negative amount can take the total below zero; the level functions then count it as no XP.
    _xp = SaturatingAdd(_xp, amount);
    OnXPEarned.Invoke(amount, _xp);
}

// --- Experience ----------------------------------------------------------------------------

int User::GetLevelFromXP(int totalxp) {
    return LevelIndex(totalxp) + 1;
}

int User::GetXPForLevel(int lvl) {
    if (lvl < 0) return 0;
    // The argument is the zero-based index, not the displayed level. For 2, 2^1.35 is about 2.549,
    // times 1500 is 3823.7, so level 3 starts at 3824 XP.
    const float xp = std::ceil(PowF(static_cast<float>(lvl), 1.35f) * 1500.f);
    if (xp >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(xp);
}

float User::GetLevelPercent(int currentXP) {
    // With 2662 XP the index is 1, the bounds are 1500 and 3824, and the result is 1162 / 2324 =
    // 0.5.
    const int level = LevelIndex(currentXP);
    const float start = static_cast<float>(GetXPForLevel(level));
    const float end = static_cast<float>(GetXPForLevel(level + 1));
    // Thresholds that both stopped at the int maximum are equal; this avoids dividing by zero.
    if (!(end > start)) return 1.f;
    const float percent = (static_cast<float>(currentXP) - start) / (end - start);
    // Negative XP lands in index 0 and would give a negative fraction without the clamp.
    return std::clamp(percent, 0.f, 1.f);
}

// --- Equipment -----------------------------------------------------------------------------

void User::SetEquippedItem(const std::string& ItemID, const std::string& EquipLocation) {
    // A location holds one item, so this replaces the previous one. Whether the inventory holds
    // the item is not checked.
    inventory_equiped[EquipLocation] = ItemID;
}

std::string User::GetEquippedItem(const std::string& EquipLocation) const {
    const auto it = inventory_equiped.find(EquipLocation);
    return it == inventory_equiped.end() ? std::string() : it->second;
}

bool User::IsItemEquipped(const std::string& ItemID) const {
    return std::any_of(inventory_equiped.begin(), inventory_equiped.end(),
                       [&](const auto& entry) { return entry.second == ItemID; });
}

// --- Timers --------------------------------------------------------------------------------

void User::SetTimerStartDate(const std::string& name) {
    SetTimerStartDate(TimeController::NowSec(), name);
}

void User::SetTimerStartDate(double value, const std::string& name) {
    timers[name] = value;
    // The start must be stored before this call, since the file is built from the current maps.
    UserController::Save();
}

void User::SetTimerTotalTime(const std::string& name, double seconds) {
    // Neither saved here nor part of the saved text, so durations have to be set again after a
    // restart before the remaining time can be asked for by name alone.
    TimerTotalTime[name] = seconds;
}

double User::GetTimerStartDate(const std::string& name) const {
    const auto it = timers.find(name);
    return it == timers.end() ? kMissingTimer : it->second;
}

double User::GetTimerTotalTime(const std::string& name) const {
    const auto it = TimerTotalTime.find(name);
    return it == TimerTotalTime.end() ? kMissingTimer : it->second;
}

double User::GetTimerTimeEllapsed(const std::string& name) const {
    // Needs a started timer: for an unknown name the start is kMissingTimer, so check TimerExists
    // first.
    return TimeController::NowSec() - GetTimerStartDate(name);
}

double User::GetTimerTimeRemaining(const std::string& name) const {
    const auto it = TimerTotalTime.find(name);
    if (it == TimerTotalTime.end()) {
        Warn("NO TIMER FOUND WITH NAME " + name);
        return kMissingTimer;
    }
    return GetTimerTimeRemaining(name, it->second);
}

double User::GetTimerTimeRemaining(const std::string& name, double total) const {
    const auto it = timers.find(name);
    if (it == timers.end()) return kMissingTimer;
    // With a total of 300 s, a timer started 120 s ago gives 180, and one started 310 s ago gives
    // -10.
    return total - (TimeController::NowSec() - it->second);
}

bool User::TimerExists(const std::string& name) const {
    // Only a start date counts; a duration set on its own does not make a timer exist.
    return timers.count(name) > 0;
}

// --- Notifications -------------------------------------------------------------------------

void User::SetNotificationID(const std::string& name, const std::string& id) {
    notifications[name] = id;
}

std::string User::GetNotificationID(const std::string& name) const {
    const auto it = notifications.find(name);
    return it == notifications.end() ? std::string() : it->second;
}

std::string User::GetNotificationFromID(const std::string& id) const {
    for (const auto& [name, value] : notifications)
        if (value == id) return name;
    return {};
}

bool User::IsNotificationSet(const std::string& name) const {
    return notifications.count(name) > 0;
}

void User::RemoveNotification(const std::string& name) {
    if (name.empty()) return;
    notifications.erase(name);
}

// --- Maps ----------------------------------------------------------------------------------

User::MapInfo* User::GetMapFromID(int ID) {
    // The returned pointer survives appended records, but not LoadSave, which clears the list.
    for (auto& map : mapsPlayed)
        if (map.MapID == ID) return &map;
    return nullptr;
}

const User::MapInfo* User::GetMapFromID(int ID) const {
    for (const auto& map : mapsPlayed)
        if (map.MapID == ID) return &map;
    return nullptr;
}

void User::MapStarted(int id) {
    // Raised before the record is touched, so on a first start handlers do not find the map yet.
    OnMapStarted.Invoke(id);
    MapInfo* map = GetMapFromID(id);
    if (!map) {
        mapsPlayed.push_back(MapInfo{});
        map = &mapsPlayed.back();
        map->MapID = id;
    }
    const double now = TimeController::NowSec();
    if (map->FirstDatePlayed == 0) map->FirstDatePlayed = now;
    // Doubles as the start of the round: MapComplete measures its duration from here, so
    // MapStarted has to come first.
    map->LastDatePlayed = now;
    map->TimesStarted = SaturatingAdd(map->TimesStarted, 1);
}

void User::MapComplete(int id, bool bVictory, int Difficulty) {
    // Raised for defeats too and before the record changes, so handlers still see the old best
    // time and counts.
    OnMapComplete.Invoke(id, bVictory);
    if (!bVictory) return;
    MapInfo* map = GetMapFromID(id);
    if (!map) {
        Warn("Map Completed NOT FOUND!");
        return;
    }
    // Whole milliseconds, then whole seconds for the record.
    const double duration =
        std::round((TimeController::NowSec() - map->LastDatePlayed) * 1000.0) / 1000.0;
    // A round cannot take negative time: that only happens when the device clock was set back
    // during it, and such a duration must not become an unbeatable best time.
    if (duration >= 0 && (duration < map->BestTime || map->BestTime == 0)) {
        constexpr double kMax = std::numeric_limits<int>::max();
        // The fraction is cut off: 92.75 s is stored as 92, and a later 92.3 s does not replace
        // it. A stored 0 means no best time yet.
        map->BestTime =
            duration >= kMax ? std::numeric_limits<int>::max() : static_cast<int>(duration);
    }
    map->TimesCompleted = SaturatingAdd(map->TimesCompleted, 1);
    map->TopDifficulty = std::max(map->TopDifficulty, Difficulty);
}

const User::MapInfo* User::GetLastMapStarted() const {
    const MapInfo* latest = nullptr;
    for (const auto& map : mapsPlayed)
        if (!latest || map.LastDatePlayed > latest->LastDatePlayed) latest = &map;
    return latest;
}

bool User::IsMapLocked(int ID) const {
    // Any record opens a map, even when the map before it has no victory.
    if (GetMapFromID(ID)) return false;
    const MapInfo* previous = GetMapFromID(ID - 1);
    if (!previous || previous->TimesCompleted <= 0) return ID > 0;
    return false;
}

int User::GetLastUnlockedMap() const {
    // Stops at the first locked map: with 0 and 1 won, 2 is open and 3 is locked, so the result is
    // 2.
    for (int i = 0; i < 1000; ++i)
        if (IsMapLocked(i)) return std::max(i - 1, 0);
    return 0;
}

int User::GetStars(int ID) const {
    const MapInfo* map = GetMapFromID(ID);
    // All or nothing: one victory gives three stars whatever the difficulty.
    return map && map->TimesCompleted > 0 ? 3 : 0;
}

int User::GetTopDifficulty(int ID) const {
    const MapInfo* map = GetMapFromID(ID);
    if (!map) return 0;
    // Difficulties count from 0, so 0 reads as 1; negative values pass through unchanged.
    return map->TopDifficulty >= 0 ? map->TopDifficulty + 1 : map->TopDifficulty;
}

int User::GetTotalStars() const {
    int stars = 0;
    for (const auto& map : mapsPlayed)
        if (map.TopDifficulty >= 0) stars += map.TopDifficulty + 1;
    return stars;
}

int User::GetTotalMapsCompleted() const {
    return static_cast<int>(std::count_if(mapsPlayed.begin(), mapsPlayed.end(),
                                          [](const MapInfo& m) { return m.TimesCompleted > 0; }));
}

// --- Persistence ---------------------------------------------------------------------------

std::string User::Save() const {
    // UserController compares this text with the file after loading, so a change to keys or number
    // format makes existing files differ and be copied aside and rewritten.
    engine::Json data = engine::Json::object();
    data["_name"] = Clean(_name);
    data["_xp"] = _xp;
    WritePair(data, "inventory", inventory, [](int v) { return engine::Json(v); });
    WritePair(data, "scores", scores, [](int v) { return engine::Json(v); });
    WritePair(data, "timers", timers, [](double v) { return engine::Json(v); });
    WritePair(data, "notifications", notifications,
              [](const std::string& v) { return engine::Json(Clean(v)); });
    WritePair(data, "inventory_equiped", inventory_equiped,
              [](const std::string& v) { return engine::Json(Clean(v)); });
    // The key is left out when there are no records, and LoadSave reads its absence as an empty
    // list.
    if (!mapsPlayed.empty()) {
        engine::Json maps = engine::Json::array();
        for (const auto& map : mapsPlayed) maps.push_back(map.Save());
        data["_maps"] = std::move(maps);
    }
    return Utilities::ConvertToJsonString(data, false);
}

void User::LoadSave(const engine::Json& node) {
    // Anything but an object leaves the profile untouched. Past this point old content is
    // replaced, not merged, and no events are raised.
    if (!node.is_object()) return;
    const auto name = node.find("_name");
    _name = name == node.end() ? std::string() : ReadString(*name);
    const auto xp = node.find("_xp");
    _xp = xp == node.end() ? 0 : SaveValues::ToInt(*xp);

    ReadPair(node, "inventory", inventory, SaveValues::ToInt, 0);
    ReadPair(node, "scores", scores, SaveValues::ToInt, 0);
    ReadPair(node, "timers", timers, SaveValues::ToDouble, 0.0);
    ReadPair(node, "notifications", notifications, ReadString, std::string());
    ReadPair(node, "inventory_equiped", inventory_equiped, ReadString, std::string());

    // Cleared even when the node has no "_maps", so records from before the load cannot remain.
    mapsPlayed.clear();
    if (const auto maps = node.find("_maps"); maps != node.end() && maps->is_array()) {
        for (const auto& element : *maps) {
            if (!element.is_object()) continue;
            MapInfo map;
            map.LoadSave(element);
            mapsPlayed.push_back(map);
        }
    }
    // Resumes at the map started last; without records CurrentMap keeps its value.
    if (const MapInfo* last = GetLastMapStarted()) CurrentMap = last->MapID;
}

// --- Diagnostics ---------------------------------------------------------------------------

void User::LogInventory() const {
    for (const auto& [key, value] : inventory) Log(key + ": " + std::to_string(value));
}

void User::LogTimers() const {
    // The values are start dates in seconds, not remaining times.
    for (const auto& [key, value] : timers) Log(key + ": " + Utilities::FormatNumber(value));
}

void User::LogNotifications() const {
    for (const auto& [key, value] : notifications) Log(key + ": " + value);
}

}  // namespace Zalvo
