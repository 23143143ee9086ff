#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine::flow {

// The one back key of the game (Escape / Backspace on the desktop, the system back button on a
// phone). Screens push what "back" means while they are in front; Press() performs the newest
// action, or the default action when none is pushed. An action stays pushed until it is removed
// (a popup removes its own when it closes).
class BackButton {
  public:
    using Action = std::function<void()>;
    using Id = int;

    Id Push(Action action, std::string label = {});
    bool Remove(Id id);
    // Removes the newest action.
    bool Pop();
    void Clear() { stack_.clear(); }
    int Depth() const { return static_cast<int>(stack_.size()); }
    // Label of the newest action ("" when none): for logs.
    std::string TopLabel() const;

    // What back does when nothing is pushed (leave the game from the main menu).
    void SetDefaultAction(Action action) { defaultAction_ = std::move(action); }

    void Enable() { enabled_ = true; }
    void Disable() { enabled_ = false; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }

    // Performs the current action when enabled; true when an action ran. A press made by an
    // action while it runs is ignored (one key press, one step back).
    bool Press();

  private:
    struct Entry {
        Id id = 0;
        Action action;
        std::string label;
    };
    std::vector<Entry> stack_;
    Action defaultAction_;
    Id nextId_ = 1;
    bool enabled_ = true;
    bool pressing_ = false;
};

}  // namespace engine::flow
