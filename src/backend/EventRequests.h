#pragma once
// The limited-time event's four requests. Each call keeps its own callback: a second request
// before the first answer leaves each answer to its own caller.
#include <functional>
#include <string>

#include "backend/RequestBehaviour.h"
#include "backend/messages/EventMessages.h"

namespace event_wire = VaskClientLib::Message::Impl::Event;

// Reads the running event, its top list and the player's rank into GAMESTATE, then recomputes
// the event's phase; `result(false)` for an answer without an event or a failed send.
class GetInforEvent : public RequestBehaviour<event_wire::GetEventInfoRequest, event_wire::GetEventInfoResponse> {
public:
    void RequestEventInfoRequest(std::function<void(bool)> done);
    void Process(const event_wire::GetEventInfoResponse* data) override;
    void OnError(const std::string& error) override;

private:
    void Tell(bool ok);
};

// The player's rank reward once the event is over: 1 waiting, 2 already given, 0 none (a rank
// beyond the rewarded ones asks nothing). What a waiting reward pays is kept as the server
// recorded it (event_award::Known); an answer that it was given settles a claim the device still
// remembers (its answer was lost).
class GetAwardEvent : public RequestBehaviour<event_wire::GetAwardEventRequest, event_wire::GetAwardEventResponse> {
public:
    static constexpr int kLastRewardedRank = 20;
    void RequestAwardEvent(std::function<void(int)> done);
    void Process(const event_wire::GetAwardEventResponse* data) override;
    void OnError(const std::string& error) override;

private:
    struct Asked {
        std::function<void(int)> done;
        int32_t eventId = 0;
    };
    void Tell(int code);
};

// Sends the player's entry: `a` event coins at event level `i`. `then` runs once the server has
// answered or the send failed, so a board read that follows sees the entry.
class PushEvent : public RequestBehaviour<event_wire::PushEventRequest, event_wire::PushEventResponse> {
public:
    void Requestt(int a, int i, std::function<void()> then = {});
    void Process(const event_wire::PushEventResponse* data) override;
    void OnError(const std::string& error) override;

private:
    void Done();
};

// Refreshes GAMESTATE's top list.
class GetTopEvent : public RequestBehaviour<event_wire::GetTopEventRequest, event_wire::GetTopEventResponse> {
public:
    void Request();
    void Process(const event_wire::GetTopEventResponse* data) override;
};
