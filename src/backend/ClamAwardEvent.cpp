/*
 * Claims the award of the event held in GAMESTATE and turns the answer or failure into an
 * AwardClaim. The callback travels with its request through MakeCall, and Tell finds it again
 * through CallOf.
 */
#include "backend/ClamAwardEvent.h"

#include "backend/messages/records/EventRecords.h"
#include "profile/GAMESTATE.h"

void ClamAwardEvent::RequestAwardEvent(Done done) {
    VaskClientLib::Message::Impl::Event::ClaimAwardEventRequest sent;
    sent.eventId = GAMESTATE::eventInfo.id;
    sent.id = GAMESTATE::user_id;
    PostRequest(std::move(sent), MakeCall(std::move(done)));
}

void ClamAwardEvent::Tell(AwardClaim outcome) {
    // An empty callback is skipped, so a caller may pass none.
    if (Done* done = CallOf<Done>(); done && *done) (*done)(outcome);
}

void ClamAwardEvent::Process(const VaskClientLib::Message::Impl::Event::ClaimAwardEventResponse* data) {
    using VaskClientLib::Data::EventStt;
    if (!data) return Tell(AwardClaim::NoAnswer);
    if (data->status == static_cast<int32_t>(EventStt::OK)) return Tell(AwardClaim::Granted);
    // An earlier recorded claim is told apart from other refusals.
    if (data->status == static_cast<int32_t>(EventStt::HAD_REWARDED)) return Tell(AwardClaim::GivenBefore);
    Tell(AwardClaim::Refused);
}

void ClamAwardEvent::OnError(const std::string& error) {
    RequestBehaviour::OnError(error);
    Tell(AwardClaim::NoAnswer);
}
