/*
 * Keeps a text field and the profile's name in step. Awake hooks the field's events and starts
 * SetDefaultName, which waits for the user to exist and then fills the field. Ending an edit
 * either puts the text into the user or, when it is too short, runs SetDefaultName again to bring
 * the stored name back. Changes while typing are only logged.
 */
#include "ui/UpdateUserNameComponent.h"

#include "engine/Engine.h"
#include "profile/User.h"
#include "profile/UserController.h"

namespace Zalvo {
namespace {

constexpr const char* kTag = "[UpdateUserNameComponent] ";

// Covers ASCII white space only, so a no-break space counts as a character of the name.
bool IsSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

UpdateUserNameComponent::UpdateUserNameComponent(engine::ui::InputField& field, int userId)
    : UserID(userId), field_(&field) {}

void UpdateUserNameComponent::Awake() {
    StartRoutine(SetDefaultName());
    if (auto* field = field_.Get()) {
        field->onValueChanged.Add([this](const std::string& text) { OnValueChange(text); });
        field->onEndEdit.Add([this](const std::string& text) { OnEndEdit(text); });
        // Every character is taken as typed.
        field->SetValidator([](const std::string&, int, char32_t ch) { return ch; });
    }
}

// The trimming serves the count alone; the caller still stores the text with its outer spaces.
bool UpdateUserNameComponent::IsValidName(const std::string& name) {
    size_t begin = 0;
    size_t end = name.size();
    while (begin < end && IsSpace(static_cast<unsigned char>(name[begin]))) ++begin;
    while (end > begin && IsSpace(static_cast<unsigned char>(name[end - 1]))) --end;
    // Characters, not bytes: every byte that does not continue a UTF-8 sequence starts one.
    int characters = 0;
    // In UTF-8, "né1" is the bytes 6E C3 A9 31. A9 masked with C0 gives 80, so it is skipped,
    // leaving three characters: valid.
    for (size_t i = begin; i < end; ++i)
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) ++characters;
    return characters >= 3;
}

// With no user for this id the name is dropped without a message.
void UpdateUserNameComponent::UpdateUserName(const std::string& newname, int userid) {
    // Kept as typed; the next save point writes it.
    if (User* user = UserController::GetUser(userid)) user->Name(newname);
}

void UpdateUserNameComponent::SetDisplayName(const std::string& name) {
    if (auto* field = field_.Get()) field->SetText(name, false);
}

// The wait comes before the first look, so the field is filled at the end of a frame at the
// earliest, even when the user is already there. It looks once a frame until the user exists, then
// ends.
engine::Routine UpdateUserNameComponent::SetDefaultName() {
    for (;;) {
        co_await engine::Wait::EndOfFrame();
        if (const User* user = UserController::GetUser(UserID)) {
            SetDisplayName(user->Name());
            co_return;
        }
    }
}

void UpdateUserNameComponent::OnValueChange(const std::string& /*text*/) {
    GetEngine().Log().Log(std::string(kTag) + "OnValueChange event received.");
}

void UpdateUserNameComponent::OnEndEdit(const std::string& text) {
    GetEngine().Log().Log(std::string(kTag) + "OnEndEdit event received.");
    if (IsValidName(text)) {
        UpdateUserName(text, UserID);
    } else {
        // The rejected text stays in the field until the end of the frame.
        StartRoutine(SetDefaultName());
    }
}

}  // namespace Zalvo
