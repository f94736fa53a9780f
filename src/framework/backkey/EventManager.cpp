/*
 * Keeps two independent listener tables, one keyed by string and one by EventName, behind static
 * calls that find the bus themselves. Adding a listener creates its event at first use; removing
 * and triggering look the event up and do nothing when it has no entry.
 */
#include "framework/backkey/EventManager.h"

// Tries the cached instance first, then Existing(), so string-keyed removes and triggers can end
// quietly when there is no bus.
EventManager* EventManager::Live() {
    if (EventManager* cached = _instance.get()) return cached;
    return EventManager::Existing();
}

EventManager::ListenerId EventManager::AddListener(const std::string& name, Action action) {
    return Instance()->eventDic[name].AddListener(std::move(action));
}

void EventManager::RemoveListener(const std::string& name, ListenerId id) {
    EventManager* bus = Live();
    if (!bus) return;
    auto it = bus->eventDic.find(name);
    if (it != bus->eventDic.end()) it->second.RemoveListener(id);
}

void EventManager::TriggerEvent(const std::string& name) {
    EventManager* bus = Live();
    if (!bus) return;
    // Looked up with find() because operator[] would add an empty event for a name nobody listens
    // to.
    auto it = bus->eventDic.find(name);
    if (it != bus->eventDic.end()) it->second.Invoke();
}

EventManager::ListenerId EventManager::AddListener(EventName eventName, Listener listener) {
    return Instance()->eventDictionary[eventName].AddListener(std::move(listener));
}

void EventManager::RemoveListener(EventName eventName, ListenerId id) {
    EventManager* bus = Instance();
    auto it = bus->eventDictionary.find(eventName);
    if (it != bus->eventDictionary.end()) it->second.RemoveListener(id);
}

void EventManager::TriggerEvent(EventName eventName, const std::any& param) {
    EventManager* bus = Instance();
    auto it = bus->eventDictionary.find(eventName);
    if (it != bus->eventDictionary.end()) it->second.Invoke(param);
}
