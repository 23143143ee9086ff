#include "profile/UserController.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/Engine.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/Prefs.h"
#include "profile/AdsBridge.h"
#include "profile/Utilities.h"

namespace Zalvo {

namespace {

using UserList = std::vector<std::unique_ptr<User>>;

struct State {
    std::unique_ptr<UserList> users;  // null until Init or a load
    UserList detached;                // made by CreateUser while no list existed
    bool canSave = true;
    // Set when an unreadable file could not be moved or copied aside: it must not be replaced.
    bool fileLocked = false;
};

State& GetState() {
    return engine::Engine::Get().Slot<State>();
}

// nullopt for anything that is not JSON. Real save files nest three levels deep; the limit keeps a
// hostile file from making the parser recurse as deep as the file is long.
std::optional<engine::Json> Parse(std::string_view text) {
    engine::JsonLimits limits;
    limits.maxDepth = 64;
    return engine::TryParseJson(text, limits);
}

// The JSON text without the white space JSON allows before and after it.
std::string_view WithoutOuterSpace(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::string FileText(const UserList& users) {
    engine::Json texts = engine::Json::array();
    for (const auto& user : users) texts.push_back(user->Save());
    engine::Json data = engine::Json::object();
    data["userdata"] = std::move(texts);
    return Utilities::ConvertToJsonString(data, false);
}

std::chrono::system_clock::time_point Now(engine::Engine& engine) {
    const auto ms = static_cast<int64_t>(engine.GetClock().UtcNowMilliseconds());
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
}

// The file cannot be read at all: rename it aside so the fresh profile's first save cannot
// overwrite it.
void SetAsideUnreadable(engine::Engine& engine, const std::string& reason) {
    auto& data = engine.Data();
    const auto aside = data.SetAside(UserController::kSaveFile);
    if (aside) {
        engine.Log().Warning("[UserController] the save file " +
                             data.PathOf(UserController::kSaveFile).string() + " " + reason +
                             "; it is kept as " + aside->string() + " and a new profile starts");
        return;
    }
    GetState().fileLocked = true;
    engine.Log().Warning("[UserController] the save file " +
                         data.PathOf(UserController::kSaveFile).string() + " " + reason +
                         " and cannot be moved aside; the profile will not be saved this run so "
                         "the file stays as it is");
}

// Part of the file could not be read: keep a copy of the original bytes, then write back what
// was read. The original stays in place until the copy exists.
void KeepCopyAndRewrite(engine::Engine& engine, const std::string& bytes) {
    auto& data = engine.Data();
    const std::string base =
        std::string(UserController::kSaveFile) + ".bad-" + engine::DataDir::UtcStamp(Now(engine));
    std::string name = base;
    for (int n = 1; data.Exists(name) && n < 10000; ++n) name = base + "-" + std::to_string(n);
    if (data.Exists(name) || !data.WriteAtomic(name, bytes)) {
        GetState().fileLocked = true;
        engine.Log().Warning(
            "[UserController] part of the save file could not be read and no copy of it could be "
            "kept; the profile will not be saved this run so the file stays as it is");
        return;
    }
    engine.Log().Warning(
        "[UserController] part of the save file could not be read; the original "
        "is kept as " +
        data.PathOf(name).string());
    UserController::Save();
}

}  // namespace

void UserController::Init() {
    auto& state = GetState();
    // A second Init would throw away changes made since the first one that are not saved yet.
    if (state.users) return;
    LoadSave();
    if (!state.users) state.users = std::make_unique<UserList>();
    if (state.users->empty()) CreateUser();
}

void UserController::LoadSave() {
    auto& engine = engine::Engine::Get();
    auto& data = engine.Data();
    if (!data.Exists(kSaveFile)) return;

    std::error_code ec;
    const auto size = std::filesystem::file_size(data.PathOf(kSaveFile), ec);
    if (!ec && size > kMaxSaveFileBytes) {
        SetAsideUnreadable(engine,
                           "is too large to be a profile (" + std::to_string(size) + " bytes)");
        return;
    }
    const std::optional<std::string> bytes = data.Read(kSaveFile);
    if (!bytes) {
        SetAsideUnreadable(engine, "cannot be read");
        return;
    }
    const std::optional<engine::Json> root = Parse(*bytes);
    if (!root || !root->is_object()) {
        SetAsideUnreadable(engine, "is not a JSON object");
        return;
    }
    const auto userdata = root->find("userdata");
    if (userdata == root->end() || !userdata->is_array()) {
        SetAsideUnreadable(engine, "has no \"userdata\" list");
        return;
    }

    auto& state = GetState();
    state.users = std::make_unique<UserList>();
    for (const auto& element : *userdata) {
        if (!element.is_string()) continue;
        const std::optional<engine::Json> profile = Parse(element.get_ref<const std::string&>());
        if (!profile || !profile->is_object()) continue;
        CreateUser().LoadSave(*profile);
    }

    // What the next save would write; anything else in the file (a skipped element, a value of
    // the wrong type, a key this game does not know) would be lost by that save. White space
    // around the JSON (an editor's final newline) loses nothing.
    if (FileText(*state.users) == WithoutOuterSpace(*bytes) || !state.canSave) return;
    if (state.users->empty()) {
        state.users.reset();
        SetAsideUnreadable(engine, "holds no readable profile");
        return;
    }
    KeepCopyAndRewrite(engine, *bytes);
}

User& UserController::CreateUser() {
    auto& state = GetState();
    auto user = std::make_unique<User>("Guest", 0);
    User& created = *user;
    (state.users ? *state.users : state.detached).push_back(std::move(user));
    return created;
}

User* UserController::GetUser(int ID) {
    auto& state = GetState();
    if (!state.users) Init();
    if (ID < 0 || static_cast<size_t>(ID) >= state.users->size()) return nullptr;
    return (*state.users)[static_cast<size_t>(ID)].get();
}

const std::vector<std::unique_ptr<User>>* UserController::Users() {
    return GetState().users.get();
}

void UserController::Save() {
    auto* engine = engine::Engine::Current();
    if (!engine) return;
    auto& state = engine->Slot<State>();
    // Without a list nothing was loaded yet, and writing would replace the player's file with an
    // empty one.
    if (!state.canSave || !state.users || state.fileLocked) return;
    // A failure is said once by the data folder, with its cause.
    engine->Data().WriteAtomic(kSaveFile, FileText(*state.users));
}

void UserController::ClearSaves() {
    auto& data = engine::Engine::Get().Data();
    if (data.Exists(kSaveFile)) data.Remove(kSaveFile);
}

bool UserController::CanSave() {
    return GetState().canSave;
}
void UserController::CanSave(bool canSave) {
    GetState().canSave = canSave;
}

void UserController::ResetAll() {
    ClearSaves();
    CanSave(false);
    auto& prefs = engine::Engine::Get().GetPrefs();
    prefs.DeleteAll();
    prefs.Save();
    if (AdsBridge* ads = AdsBridge::Current()) ads->ResetPackageAdsRemoved();
}

int UserController::GetItemAmount(int UserID, const std::string& type) {
    const User* user = GetUser(UserID);
    return user ? user->GetItemAmount(type) : 0;
}

int UserController::AddItemAmount(int value, int UserID, const std::string& type) {
    User* user = GetUser(UserID);
    if (!user) return 0;
    const int amount = user->AddItemAmount(value, type);
    Save();
    return amount;
}

void UserController::SetItemAmount(int value, int UserID, const std::string& type) {
    User* user = GetUser(UserID);
    if (!user) return;
    user->SetItemAmount(value, type);
    Save();
}

bool UserController::TryPurchase(int cost, int UserID, const std::string& type) {
    if (GetItemAmount(UserID, type) < cost) return false;
    AddItemAmount(-cost, UserID, type);
    return true;
}

int UserController::GetScoreAmount(int UserID, const std::string& type) {
    const User* user = GetUser(UserID);
    return user ? user->GetScoreAmount(type) : 0;
}

int UserController::AddScoreAmount(int value, int UserID, const std::string& type) {
    User* user = GetUser(UserID);
    if (!user) return 0;
    const int amount = user->AddScoreAmount(value, type);
    Save();
    return amount;
}

void UserController::SetScoreAmount(int value, int UserID, const std::string& type) {
    User* user = GetUser(UserID);
    if (!user) return;
    user->SetScoreAmount(value, type);
    Save();
}

void UserController::AddXP(int amount, int UserID) {
    User* user = GetUser(UserID);
    if (!user) return;
    user->AddXP(amount);
    Save();
}

}  // namespace Zalvo
