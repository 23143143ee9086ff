#pragma once

#include <memory>
#include <string>
#include <vector>

#include "profile/User.h"

namespace Zalvo {

// Owns the player's profiles (in this game only index 0) and their save file
// "save_users_data.json" in the data folder: {"userdata":["<profile text>", ...]}, each element
// the escaped JSON text of one profile. The rest of the game reaches the profile through the
// static item, score and XP operations here. State lives in the current engine.
//
// The file is never destroyed by the game: it is replaced atomically, a file that cannot be read
// is renamed aside before anything replaces it, and a file that could only partly be read is
// copied aside before the readable part is written back.
class UserController {
  public:
    static constexpr const char* kSaveFile = "save_users_data.json";
    // A real profile is a few kilobytes; anything this large is not one and is kept aside unread.
    static constexpr size_t kMaxSaveFileBytes = 8 * 1024 * 1024;

    // Loads the save file; when it gives no profile, starts with a fresh "Guest".
    static void Init();
    // Replaces the profile list with the file's profiles, if the file exists.
    static void LoadSave();
    // A new "Guest" with 0 XP, appended to the list when there is one.
    static User& CreateUser();
    // Initialises on first use; null for an index without a profile.
    static User* GetUser(int ID);
    // The profile list, or null before Init.
    static const std::vector<std::unique_ptr<User>>* Users();

    // Writes every profile (nothing when saving is off or no profile list exists yet). A failed
    // write is logged once by the data folder, naming its cause ("Device out of space" only for a
    // full disk); the profile stays in memory and the next save retries.
    static void Save();
    static void ClearSaves();

    // False after the reset-all action: nothing may be written for the rest of the run.
    static bool CanSave();
    static void CanSave(bool canSave);

    // The reset-all action short of quitting: deletes the save file, forbids saving, deletes
    // every preference and clears the ad package's own "ads removed" flag.
    static void ResetAll();

    // 0 when there is no profile at that index.
    static int GetItemAmount(int UserID, const std::string& type);
    // Every change below saves the profile at once, so a crash loses none of them.
    static int AddItemAmount(int value, int UserID, const std::string& type);
    static void SetItemAmount(int value, int UserID, const std::string& type);
    // Spends `cost` (and saves) when the player has at least that much.
    static bool TryPurchase(int cost, int UserID, const std::string& type);
    static int GetScoreAmount(int UserID, const std::string& type);
    static int AddScoreAmount(int value, int UserID, const std::string& type);
    static void SetScoreAmount(int value, int UserID, const std::string& type);
    static void AddXP(int amount, int UserID);
};

}  // namespace Zalvo
