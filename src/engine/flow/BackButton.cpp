/*
 * Keeps a stack of back actions and runs the newest on a press, falling back to the default when
 * the stack is empty.
 */
#include "engine/flow/BackButton.h"

#include <algorithm>

namespace engine::flow {

BackButton::Id BackButton::Push(Action action, std::string label) {
    const Id id = nextId_++;
    stack_.push_back({id, std::move(action), std::move(label)});
    return id;
}

bool BackButton::Remove(Id id) {
    return std::erase_if(stack_, [id](const Entry& entry) { return entry.id == id; }) > 0;
}

bool BackButton::Pop() {
    if (stack_.empty()) return false;
    stack_.pop_back();
    return true;
}

std::string BackButton::TopLabel() const {
    return stack_.empty() ? std::string() : stack_.back().label;
}

bool BackButton::Press() {
    if (!enabled_ || pressing_) return false;
    // A copy: the action usually removes its own entry while it runs.
    const Action action = stack_.empty() ? defaultAction_ : stack_.back().action;
    // An empty action on top ends here too; it does not fall through to the default.
    if (!action) return false;
    // Makes a nested Press() return false while the action runs.
    pressing_ = true;
    action();
    pressing_ = false;
    return true;
}

}  // namespace engine::flow
