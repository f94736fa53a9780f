/*
 * Sends the event requests and turns their answers into GAMESTATE fields, remembered award amounts
 * and callback codes. Callers' callbacks travel with the call through MakeCall and are fetched
 * again with CallOf when the answer or error arrives. The event read comes first in practice: the
 * award, entry and top list requests take the event id from GAMESTATE::eventInfo, and the award
 * request also needs the rank that read stored.
 */
#include "backend/EventRequests.h"

#include <algorithm>
#include <cstdint>

#include <charconv>
#include <utility>

#include "backend/BackendHooks.h"
#include "backend/EventAwardClaim.h"
#include "engine/Prefs.h"
#include "profile/GAMESTATE.h"
#include "framework/StoredKeys.h"

namespace {
// The whole text must be a number that fits an int: "12" gives 12, while "", "12th" and an
// overflowing number give 0.
int ParseRank(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}
}  // namespace

void GetInforEvent::RequestEventInfoRequest(std::function<void(bool)> done) {
    event_wire::GetEventInfoRequest sent;
    sent.id = engine::Prefs::GetString(stored_keys::CURRENT_ID, "");
    sent.size = 50;
    sent.version = GAMESTATE::version;
    PostRequest(std::move(sent), 3, 1, MakeCall(std::move(done)));
}

void GetInforEvent::Tell(bool ok) {
    if (auto* done = CallOf<std::function<void(bool)>>(); done && *done) (*done)(ok);
}

void GetInforEvent::Process(const event_wire::GetEventInfoResponse* data) {
    if (!data || !data->info) return Tell(false);
    // An answer without a top list empties the stored one, unlike GetTopEvent, which keeps the old
    // list. The hook runs after all three fields are set and before the caller is told, so both
    // see the new event.
    GAMESTATE::EV = data->records.value_or(std::vector<EventGame>{});
    GAMESTATE::eventInfo = *data->info;
    GAMESTATE::rank = ParseRank(data->rank);
    backend_hooks::eventRead();
    Tell(true);
}

void GetInforEvent::OnError(const std::string& error) {
    Tell(false);
    RequestBehaviour::OnError(error);
}

void GetAwardEvent::RequestAwardEvent(std::function<void(int)> done) {
    // A rank of 21 or more is answered with 0 at once, inside this call and without a request.
    if (GAMESTATE::rank > kLastRewardedRank) {
        if (done) done(0);
        return;
    }
    event_wire::GetAwardEventRequest sent;
    sent.id = GAMESTATE::user_id;
    sent.size = 50;
    sent.eventId = GAMESTATE::eventInfo.id;
    // Taken before the request is moved away and kept with the call, so the answer is filed under
    // the event that was asked about even if GAMESTATE has moved to another.
    const int32_t eventId = sent.eventId;
    PostRequest(std::move(sent), 3, 1, MakeCall(Asked{std::move(done), eventId}));
}

void GetAwardEvent::Tell(int code) {
    if (Asked* asked = CallOf<Asked>(); asked && asked->done) asked->done(code);
}

void GetAwardEvent::Process(const event_wire::GetAwardEventResponse* data) {
    const int status = data ? data->status : -1;
    const Asked* asked = CallOf<Asked>();
    const int32_t eventId = asked ? asked->eventId : GAMESTATE::eventInfo.id;
    if (status == 0 && data->award) {
        // Several rewards of one kind add up; other kinds are left out of the amounts.
        event_award::Amounts amounts;
        for (const auto& reward : data->award->rewards) {
            // Amounts travel as floats; a negative or absurd one pays nothing.
            const int amount = reward.amount > 0.0f && reward.amount < 1.0e9f ? static_cast<int>(reward.amount) : 0;
            if (reward.rewardType == VaskClientLib::Data::RewardType::GOLD) amounts.gold += amount;
            if (reward.rewardType == VaskClientLib::Data::RewardType::CRYSTAL) amounts.crystal += amount;
        }
        event_award::Remember(eventId, amounts);
    }
    // Settled before the caller is told, so any payment owed is already made when code 2 arrives.
    if (status == 403) event_award::SettleGiven(eventId);
    Tell(status == 0 ? 1 : status == 403 ? 2 : 0);
}

void GetAwardEvent::OnError(const std::string&) { Tell(0); }

void PushEvent::Requestt(int a, int i, std::function<void()> then) {
    event_wire::PushEventRequest sent;
    // Packed in 64 bits and held to the 32-bit field: a damaged stored level must not overflow.
    const int64_t packed = static_cast<int64_t>(a) + static_cast<int64_t>(i) * 100000000;
    const int32_t score = static_cast<int32_t>(std::clamp<int64_t>(packed, INT32_MIN, INT32_MAX));
    sent.evt = EventGame{score, GAMESTATE::name, GAMESTATE::user_id, i, a};
    sent.eventId = GAMESTATE::eventInfo.id;
    PostRequest(std::move(sent), 3, 1, MakeCall(std::move(then)));
}

void PushEvent::Process(const event_wire::PushEventResponse*) { Done(); }

void PushEvent::OnError(const std::string& error) {
    RequestBehaviour::OnError(error);
    Done();
}

void PushEvent::Done() {
    if (auto* then = CallOf<std::function<void()>>(); then && *then) (*then)();
}

void GetTopEvent::Request() {
    event_wire::GetTopEventRequest sent;
    sent.eventId = GAMESTATE::eventInfo.id;
    sent.id = GAMESTATE::user_id;
    sent.size = 20;
    PostRequest(std::move(sent), 3, 1);
}

void GetTopEvent::Process(const event_wire::GetTopEventResponse* data) {
    if (data && data->records) GAMESTATE::EV = *data->records;
}
