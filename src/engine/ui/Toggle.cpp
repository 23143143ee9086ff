/*
 * Flips a switch on a tap, shows its checkmark to match, and has the group switch off the other
 * toggles when one turns on. Toggle and group hold raw pointers to each other, so each destructor
 * clears the other's side. State changes go through SetIsOn, which also ends the recursion when
 * nothing changes.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine::ui {

Toggle::Toggle(std::string name) : Image(std::move(name)) {}

Toggle::~Toggle() {
    if (group_ != nullptr) group_->Remove(this);
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (isOn_ == on) return;
    isOn_ = on;
    ShowState();
    // The group's switch-offs run listeners that may destroy this toggle, so the token is taken
    // first and checked before onValueChanged is touched.
    const std::weak_ptr<const void> alive = LifeToken();
    if (on && group_ != nullptr) group_->TurnedOn(this, notify);
    if (notify && !alive.expired()) onValueChanged.Invoke(on);
}

void Toggle::SetCheckmark(Element* checkmark) {
    checkmark_ = checkmark;
    ShowState();
}

void Toggle::ShowState() {
    if (Element* checkmark = checkmark_.Get()) checkmark->SetActive(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_ == group) return;
    if (group_ != nullptr) group_->Remove(this);
    group_ = group;
    if (group_ != nullptr) {
        group_->Add(this);
        // A toggle that joins while on wins over the one already on in the group.
        if (isOn_) group_->TurnedOn(this, true);
    }
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!InteractableInHierarchy()) return;
    // This blocks taps only; SetIsOn(false) from code can still leave the group with none on.
    if (isOn_ && group_ != nullptr && !group_->AllowSwitchOff()) return;
    SetIsOn(!isOn_);
}

ToggleGroup::~ToggleGroup() {
    for (Toggle* toggle : toggles_) toggle->group_ = nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* toggle : toggles_)
        if (toggle->IsOn()) return toggle;
    return nullptr;
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    return toggles_;
}

void ToggleGroup::Add(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end())
        toggles_.push_back(toggle);
}

void ToggleGroup::Remove(Toggle* toggle) {
    std::erase(toggles_, toggle);
}

void ToggleGroup::TurnedOn(Toggle* toggle, bool notify) {
    // Handles, because a listener may destroy toggles while we switch them off.
    std::vector<Ref<Toggle>> others;
    for (Toggle* other : toggles_)
        if (other != toggle && other->IsOn()) others.emplace_back(other);
    for (auto& ref : others)
        if (Toggle* other = ref.Get()) other->SetIsOn(false, notify);
}

}  // namespace engine::ui
