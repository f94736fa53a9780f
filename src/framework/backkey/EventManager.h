#pragma once
// A small event bus: parameterless events by name, and events with one argument keyed by
// EventName. Listeners are removed by the id AddListener returned. An event, once created,
// stays (with or without listeners).
#include <any>
#include <functional>
#include <map>
#include <string>

#include "engine/ui/Event.h"
#include "framework/Singleton.h"

enum class EventName : int {
    RemainFriendRequestEvent = 0,
    DeleteChatConversationEvent = 1,
    ChatClickEvent = 2,
    FriendStatusUpdateEvent = 3,
    AcceptFriendRequestEvent = 4,
    AcceptFriendRequestSucessEvent = 5,
    DenyFriendRequestEvent = 6,
    AddFriendEvent = 7,
    AddFriendSuccessEvent = 8,
    JointPWMEvent = 9,
    ActivePrivateChannel = 10,
    UnfriendEvent = 11,
    JoinArena = 12,
};

class EventManager : public Singleton<EventManager> {
public:
    using ListenerId = int;
    using Action = std::function<void()>;
    using Listener = std::function<void(const std::any&)>;

    std::map<std::string, engine::Event<>> eventDic;
    std::map<EventName, engine::Event<const std::any&>> eventDictionary;

    static ListenerId AddListener(const std::string& name, Action action);
    static void RemoveListener(const std::string& name, ListenerId id);
    static void TriggerEvent(const std::string& name);
    static ListenerId AddListener(EventName eventName, Listener listener);
    static void RemoveListener(EventName eventName, ListenerId id);
    static void TriggerEvent(EventName eventName, const std::any& param = {});

private:
    // The live bus, without creating one.
    static EventManager* Live();
};
