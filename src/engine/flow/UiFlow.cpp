#include "engine/flow/UiFlow.h"

#include <algorithm>

namespace engine::flow {

UiFlow::UiFlow(EventBus& bus, Logger& log, BackButton* back) : bus_(bus), log_(log), back_(back) {}

UiFlow::~UiFlow() {
    bus_.RemoveOwner(this);
    if (back_ != nullptr) {
        for (auto& [name, entry] : entries_)
            if (entry.backId != 0) back_->Remove(entry.backId);
    }
}

void UiFlow::RegisterView(std::string name, ui::Element* view) {
    Unregister(name);
    if (view != nullptr) view->SetFocusScope(true);  // Tab stays inside the shown screen
    entries_[std::move(name)] = Entry{view, false, false, 0};
}

void UiFlow::RegisterPopup(std::string name, ui::Element* popup, bool closeOnBack) {
    Unregister(name);
    if (popup != nullptr) popup->SetFocusScope(true);  // and inside the popup on top
    entries_[std::move(name)] = Entry{popup, true, closeOnBack, 0};
}

void UiFlow::Unregister(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return;
    ForgetPopup(name, it->second);
    entries_.erase(it);
}

bool UiFlow::IsRegistered(std::string_view name) const {
    return entries_.count(name) != 0;
}

ui::Element* UiFlow::Find(std::string_view name) const {
    const Entry* entry = Lookup(name);
    return entry != nullptr ? entry->element.Get() : nullptr;
}

UiFlow::Entry* UiFlow::Lookup(std::string_view name, bool warn) {
    auto it = entries_.find(name);
    if (it != entries_.end()) return &it->second;
    if (warn) log_.Warning("[UiFlow] no view or popup named '" + std::string(name) + "'");
    return nullptr;
}

const UiFlow::Entry* UiFlow::Lookup(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

ui::Element* UiFlow::Alive(std::string_view name, Entry& entry) {
    ui::Element* element = entry.element.Get();
    if (element == nullptr) log_.Warning("[UiFlow] '" + std::string(name) + "' was destroyed");
    return element;
}

bool UiFlow::Show(std::string_view name) {
    Entry* entry = Lookup(name, true);
    if (entry == nullptr) return false;
    if (entry->popup) return ShowPopup(name);
    ui::Element* view = Alive(name, *entry);
    if (view == nullptr) return false;
    if (view->ActiveSelf()) return true;
    view->SetActive(true);
    onShown.Invoke(std::string(name));
    return true;
}

bool UiFlow::Hide(std::string_view name) {
    Entry* entry = Lookup(name, true);
    if (entry == nullptr) return false;
    if (entry->popup) {
        ClosePopup(name);
        return true;
    }
    ui::Element* view = Alive(name, *entry);
    if (view == nullptr) return false;
    if (!view->ActiveSelf()) return true;
    view->SetActive(false);
    onHidden.Invoke(std::string(name));
    return true;
}

bool UiFlow::IsShown(std::string_view name) const {
    const Entry* entry = Lookup(name);
    if (entry == nullptr) return false;
    const ui::Element* element = entry->element.Get();
    if (element == nullptr) return false;
    if (entry->popup)
        return std::find(openPopups_.begin(), openPopups_.end(), name) != openPopups_.end();
    return element->ActiveSelf();
}

bool UiFlow::ShowPopup(std::string_view view) {
    const std::string name(view);  // `view` may point into the popup stack we are about to edit
    Entry* entry = Lookup(name, true);
    if (entry == nullptr) return false;
    if (!entry->popup) {
        log_.Warning("[UiFlow] '" + name + "' is a view, not a popup");
        return false;
    }
    ui::Element* popup = Alive(name, *entry);
    if (popup == nullptr) return false;
    // Showing an open popup again brings it to the top. The stack, the drawing order and the
    // back key are settled before the popup is activated: its enable callbacks may open another
    // popup (which must end above this one) or unregister this one (the entry goes with it).
    std::erase(openPopups_, name);
    openPopups_.emplace_back(name);
    popup->SetAsLastSibling();
    if (back_ != nullptr) {
        // A popup that back may not close still owns the key while it is open: back must not
        // act on the screen behind it. Once the popup is destroyed it lets go.
        if (entry->backId != 0) back_->Remove(entry->backId);
        if (entry->closeOnBack) {
            entry->backId = back_->Push([this, name] { ClosePopup(name); }, "close " + name);
        } else {
            entry->backId = back_->Push(
                [this, name] {
                    if (Find(name) == nullptr) ClosePopup(name);
                },
                "blocked by " + name);
        }
    }
    popup->SetActive(true);
    onShown.Invoke(name);
    return true;
}

void UiFlow::ForgetPopup(std::string_view name, Entry& entry) {
    std::erase(openPopups_, name);
    if (back_ != nullptr && entry.backId != 0) back_->Remove(entry.backId);
    entry.backId = 0;
}

bool UiFlow::ClosePopup() {
    if (openPopups_.empty()) return false;
    return ClosePopup(std::string(openPopups_.back()));
}

bool UiFlow::ClosePopup(std::string_view name) {
    Entry* entry = Lookup(name, true);
    if (entry == nullptr || !entry->popup) return false;
    const bool wasOpen =
        std::find(openPopups_.begin(), openPopups_.end(), name) != openPopups_.end();
    const std::string key(name);  // `name` may view the stack entry we are about to erase
    ForgetPopup(key, *entry);
    if (!wasOpen) return false;
    if (ui::Element* popup = entry->element.Get()) popup->SetActive(false);
    onHidden.Invoke(key);
    return true;
}

void UiFlow::CloseAllPopups() {
    while (!openPopups_.empty()) {
        const size_t before = openPopups_.size();
        ClosePopup();
        if (openPopups_.size() >= before) openPopups_.pop_back();  // never loop forever
    }
}

std::string UiFlow::TopPopup() const {
    return openPopups_.empty() ? std::string() : openPopups_.back();
}

void UiFlow::On(std::string eventName, std::vector<std::string> show,
                std::vector<std::string> hide) {
    auto& rules = rules_[eventName];
    rules.push_back({std::move(show), std::move(hide)});
    if (rules.size() == 1)
        bus_.AddListener(
            eventName, [this, eventName] { Apply(eventName); }, this);
}

void UiFlow::ClearRules(std::string_view eventName) {
    auto it = rules_.find(eventName);
    if (it == rules_.end()) return;
    rules_.erase(it);
    bus_.RemoveListener(eventName, this);
}

void UiFlow::Apply(const std::string& eventName) {
    auto it = rules_.find(eventName);
    if (it == rules_.end()) return;
    // A copy: showing a view may run code that adds rules.
    const std::vector<Rule> rules = it->second;
    for (const Rule& rule : rules) {
        for (const auto& name : rule.hide) Hide(name);
        for (const auto& name : rule.show) Show(name);
    }
}

}  // namespace engine::flow
