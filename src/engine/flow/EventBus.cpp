/*
 * Calls listeners by event name, in the order they were added. Adding goes through Add, and
 * listeners that take no payload are wrapped first, so the map holds one callback type. Raise
 * walks a copy of the list, which lets listeners add and remove entries while it runs; the entries
 * themselves are shared, and their removed flag tells Raise which ones to skip.
 */
#include "engine/flow/EventBus.h"

#include <algorithm>

namespace engine::flow {

namespace {

// The wrapper counts as callable even around an empty listener, so the check in Raise would not
// catch that case and the inner test is needed.
EventBus::PayloadListener IgnorePayload(EventBus::Listener listener) {
    return [listener = std::move(listener)](const std::any&) {
        if (listener) listener();
    };
}

}  // namespace

engine::Subscription EventBus::Subscribe(std::string_view name, Listener listener) {
    return Subscribe(name, IgnorePayload(std::move(listener)));
}

engine::Subscription EventBus::Subscribe(std::string_view name, PayloadListener listener) {
    // No owner is passed, so subscribing twice to one event makes two entries, each ended by its
    // own token, and RemoveOwner does not reach them.
    const ListenerId id = Add(name, std::move(listener), nullptr, false);
    // The token holds a plain pointer to the bus; this weak pointer tells it whether the bus still
    // exists before that pointer is used.
    std::weak_ptr<char> alive = lifetime_;
    return engine::Subscription([this, alive, id] {
        if (alive.lock()) RemoveListener(id);
    });
}

EventBus::ListenerId EventBus::Add(std::string_view name, PayloadListener listener,
                                   const void* owner, bool once) {
    auto entry = std::make_shared<Entry>();
    entry->owner = owner;
    entry->call = std::move(listener);
    entry->once = once;

    auto it = listeners_.find(name);
    if (it == listeners_.end()) it = listeners_.emplace(std::string(name), List{}).first;
    List& list = it->second;
    // An owner has at most one listener per event, so adding again replaces the callback. Without
    // an owner, each add appends a new entry.
    if (owner != nullptr) {
        for (auto& existing : list) {
            if (existing->owner == owner) {
                // Same owner and event: the listener keeps its place (and its turn in a raise
                // that is running now) with the newer callback. Raise() calls a copy, so a
                // callback replacing itself is not disturbed.
                existing->call = std::move(entry->call);
                existing->once = once;
                return existing->id;
            }
        }
    }
    entry->id = nextId_++;
    list.push_back(entry);
    return entry->id;
}

EventBus::ListenerId EventBus::AddListener(std::string_view name, Listener listener,
                                           const void* owner) {
    return Add(name, IgnorePayload(std::move(listener)), owner, false);
}

EventBus::ListenerId EventBus::AddListener(std::string_view name, PayloadListener listener,
                                           const void* owner) {
    return Add(name, std::move(listener), owner, false);
}

EventBus::ListenerId EventBus::AddOnceListener(std::string_view name, Listener listener,
                                               const void* owner) {
    return Add(name, IgnorePayload(std::move(listener)), owner, true);
}

EventBus::ListenerId EventBus::AddOnceListener(std::string_view name, PayloadListener listener,
                                               const void* owner) {
    return Add(name, std::move(listener), owner, true);
}

// By value: callers often pass an element of the very list this erases from.
void EventBus::Erase(std::string_view name, std::shared_ptr<Entry> entry) {
    // Set first, since a raise in progress may still hold this entry in its copy after the list
    // has dropped it.
    entry->removed = true;
    auto it = listeners_.find(name);
    if (it == listeners_.end()) return;
    std::erase(it->second, entry);
    // Names without listeners leave the map, so a name found there has at least one.
    if (it->second.empty()) listeners_.erase(it);
}

// Looks through the lists of all events for the id. It returns right after Erase, because the
// iterators of both loops may be invalid by then.
bool EventBus::RemoveListener(ListenerId id) {
    for (auto& [name, list] : listeners_) {
        for (const auto& entry : list) {
            if (entry->id == id) {
                const std::string key = name;  // the map node may go with its last listener
                Erase(key, entry);
                return true;
            }
        }
    }
    return false;
}

bool EventBus::RemoveListener(std::string_view name, const void* owner) {
    auto it = listeners_.find(name);
    // A null owner would match listeners that were added without one, so it is refused.
    if (it == listeners_.end() || owner == nullptr) return false;
    for (const auto& entry : it->second) {
        if (entry->owner == owner) {
            Erase(name, entry);
            return true;
        }
    }
    return false;
}

int EventBus::RemoveOwner(const void* owner) {
    if (owner == nullptr) return 0;
    int removed = 0;
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        List& list = it->second;
        for (const auto& entry : list) {
            if (entry->owner == owner) {
                // The flag serves twice: it stops a running raise from calling the entry, and it
                // selects what erase_if drops below.
                entry->removed = true;
                ++removed;
            }
        }
        std::erase_if(list, [](const auto& entry) { return entry->removed; });
        it = list.empty() ? listeners_.erase(it) : std::next(it);
    }
    return removed;
}

void EventBus::Clear() {
    // Emptying the map does not touch the copy a running raise walks, so each entry is flagged as
    // well.
    for (auto& [name, list] : listeners_)
        for (auto& entry : list) entry->removed = true;
    listeners_.clear();
}

void EventBus::Raise(std::string_view name) {
    Raise(name, std::any{});
}

void EventBus::Raise(std::string_view name, const std::any& payload) {
    auto it = listeners_.find(name);
    if (it == listeners_.end()) return;
    const std::string key(name);  // `name` may view a key that a listener erases
    // A listener added during this raise is not in the copy and first hears the next one. If A and
    // B listen and A removes B, B is skipped.
    const List snapshot = it->second;
    for (const auto& entry : snapshot) {
        if (entry->removed) continue;
        if (entry->once) Erase(key, entry);  // before the call: a nested raise must not see it
        const PayloadListener call = entry->call;
        if (call) call(payload);
    }
}

int EventBus::ListenerCount(std::string_view name) const {
    auto it = listeners_.find(name);
    return it == listeners_.end() ? 0 : static_cast<int>(it->second.size());
}

// Unlike the removal methods, this accepts a null owner, which matches listeners added without
// one.
bool EventBus::HasListener(std::string_view name, const void* owner) const {
    auto it = listeners_.find(name);
    if (it == listeners_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [owner](const auto& entry) { return entry->owner == owner; });
}

}  // namespace engine::flow
