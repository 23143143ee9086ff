#pragma once

#include <deque>
#include <string>

#include "engine/core/Event.h"
#include "engine/storage/Json.h"
#include "profile/MapInfo.h"

namespace Zalvo {

// The player's profile: experience, counted items and flags, named scores, the equipped item of
// each slot, named timers (start and duration), the ids of scheduled notifications and one record
// per map ever started. Everything the player earns lives here; UserController keeps it and
// writes it to the save file.
//
// Absent entries are never errors: amounts read -1, timers -666, equipment and notification
// lookups "", map lookups null.
class User {
  public:
    using MapInfo = Zalvo::MapInfo;
    // Insertion-ordered, so a profile is written back in the order it was read.
    template <typename V>
    using Map = nlohmann::ordered_map<std::string, V>;

    static constexpr double kMissingTimer = -666;

    User(std::string name, int xp);
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    int CurrentMap = 0;
    std::string _name;
    // Records keep their address while the list grows (callers hold on to GetMapFromID results).
    std::deque<MapInfo> mapsPlayed;
    Map<int> scores;
    Map<int> inventory;
    Map<std::string> inventory_equiped;
    Map<std::string> notifications;
    Map<double> timers;
    Map<double> TimerTotalTime;
    int _xp = 0;

    // (amount added, new total)
    engine::Event<int, int> OnXPEarned;
    // (item id, amount added, new amount)
    engine::Event<const std::string&, int, int> OnItemAdded;
    engine::Event<const std::string&, int, int> OnScoreAdded;
    engine::Event<int> OnMapStarted;
    // (map id, victory)
    engine::Event<int, bool> OnMapComplete;

    const std::string& Name() const { return _name; }
    void Name(std::string name) { _name = std::move(name); }
    int XP() const { return _xp; }
    void XP(int xp) { _xp = xp; }
    int Level() const { return GetLevelFromXP(_xp); }
    Map<int>& Inventory() { return inventory; }
    const Map<int>& Inventory() const { return inventory; }

    // Amounts are never clamped: they may become negative, callers floor them where needed.
    int GetItemAmount(const std::string& id) const;
    void SetItemAmount(int value, const std::string& id);
    int AddItemAmount(int value, const std::string& id);
    void RemoveItem(const std::string& id);
    int GetScoreAmount(const std::string& id) const;
    void SetScoreAmount(int value, const std::string& id);
    int AddScoreAmount(int value, const std::string& id);
    void AddXP(int amount);

    // Level curve: level l + 1 starts at ceil(l^1.35 * 1500) XP, computed in single precision.
    static int GetLevelFromXP(int totalxp);
    static int GetXPForLevel(int lvl);
    // Progress inside the current level, 0..1.
    static float GetLevelPercent(int currentXP);

    void SetEquippedItem(const std::string& ItemID, const std::string& EquipLocation);
    std::string GetEquippedItem(const std::string& EquipLocation) const;
    bool IsItemEquipped(const std::string& ItemID) const;

    // Starting a timer writes the whole profile at once (a timer is the proof of a reward).
    void SetTimerStartDate(const std::string& name);
    void SetTimerStartDate(double value, const std::string& name);
    void SetTimerTotalTime(const std::string& name, double seconds);
    double GetTimerStartDate(const std::string& name) const;
    double GetTimerTotalTime(const std::string& name) const;
    double GetTimerTimeEllapsed(const std::string& name) const;
    // Negative once the timer has run out; -666 without a duration (with a warning) or a start.
    double GetTimerTimeRemaining(const std::string& name) const;
    double GetTimerTimeRemaining(const std::string& name, double total) const;
    bool TimerExists(const std::string& name) const;

    void SetNotificationID(const std::string& name, const std::string& id);
    std::string GetNotificationID(const std::string& name) const;
    // The first notification name whose id matches, or "".
    std::string GetNotificationFromID(const std::string& id) const;
    bool IsNotificationSet(const std::string& name) const;
    void RemoveNotification(const std::string& name);

    void MapStarted(int id);
    void MapComplete(int id, bool bVictory, int Difficulty);
    MapInfo* GetMapFromID(int ID);
    const MapInfo* GetMapFromID(int ID) const;
    // The record started most recently (the earlier one on equal times); null when none.
    const MapInfo* GetLastMapStarted() const;
    // Map 0 is always open; map n opens once map n - 1 has a victory.
    bool IsMapLocked(int ID) const;
    int GetLastUnlockedMap() const;
    int GetStars(int ID) const;
    int GetTopDifficulty(int ID) const;
    int GetTotalStars() const;
    int GetTotalMapsCompleted() const;

    // The profile as compact JSON text (the save file's inner text).
    std::string Save() const;
    // Fills the profile from a parsed object; anything missing or of the wrong shape is skipped.
    void LoadSave(const engine::Json& node);

    void LogInventory() const;
    void LogTimers() const;
    void LogNotifications() const;
};

}  // namespace Zalvo
