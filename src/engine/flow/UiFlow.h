#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/flow/BackButton.h"
#include "engine/flow/EventBus.h"
#include "engine/ui/Element.h"

namespace engine::flow {

// Screens ("views") and popups by name, and the rules that move between them.
//
// A view is shown by activating its element and hidden by deactivating it. Popups stack: the
// newest is drawn on top (moved to the last sibling) and is TopPopup(); closing it uncovers the
// one below. While a popup is open it owns the back button: with closeOnBack, back closes it;
// without, back does nothing (it never reaches the screen behind a modal popup). Rules made with
// On() run when their event is raised on the bus: hide the listed names first, then show the listed
// ones (a popup name opens or closes that popup).
//
// The bus and the back button must outlive the flow. Elements are held by weak handle: one that
// was destroyed is reported and skipped.
class UiFlow {
  public:
    UiFlow(EventBus& bus, Logger& log, BackButton* back = nullptr);
    ~UiFlow();
    UiFlow(const UiFlow&) = delete;
    UiFlow& operator=(const UiFlow&) = delete;

    // Registering a name again replaces its element.
    void RegisterView(std::string name, ui::Element* view);
    void RegisterPopup(std::string name, ui::Element* popup, bool closeOnBack = true);
    void Unregister(std::string_view name);
    bool IsRegistered(std::string_view name) const;
    ui::Element* Find(std::string_view name) const;

    // false (with a warning) for an unknown name or a destroyed element.
    bool Show(std::string_view name);
    bool Hide(std::string_view name);
    // A view: its element is active. A popup: it is open.
    bool IsShown(std::string_view name) const;

    bool ShowPopup(std::string_view name);
    // Closes the top popup; false when none is open.
    bool ClosePopup();
    bool ClosePopup(std::string_view name);
    void CloseAllPopups();
    // Name of the top popup, "" when none is open.
    std::string TopPopup() const;
    const std::vector<std::string>& OpenPopups() const { return openPopups_; }

    // When `eventName` is raised: hide `hide`, then show `show`.
    void On(std::string eventName, std::vector<std::string> show,
            std::vector<std::string> hide = {});
    void ClearRules(std::string_view eventName);

    // After a view or popup is shown / hidden, with its name.
    ui::Callbacks<const std::string&> onShown;
    ui::Callbacks<const std::string&> onHidden;

  private:
    struct Entry {
        ui::Ref<ui::Element> element;
        bool popup = false;
        bool closeOnBack = false;
        BackButton::Id backId = 0;
    };
    struct Rule {
        std::vector<std::string> show;
        std::vector<std::string> hide;
    };

    Entry* Lookup(std::string_view name, bool warn);
    const Entry* Lookup(std::string_view name) const;
    ui::Element* Alive(std::string_view name, Entry& entry);
    void Apply(const std::string& eventName);
    void ForgetPopup(std::string_view name, Entry& entry);

    EventBus& bus_;
    Logger& log_;
    BackButton* back_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::map<std::string, std::vector<Rule>, std::less<>> rules_;
    std::vector<std::string> openPopups_;
};

}  // namespace engine::flow
