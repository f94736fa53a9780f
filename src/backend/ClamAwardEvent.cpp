#include "backend/ClamAwardEvent.h"

#include "profile/GAMESTATE.h"

void ClamAwardEvent::RequestAwardEvent(std::function<void(bool)> done) {
    result = std::move(done);
    VaskClientLib::Message::Impl::Event::ClaimAwardEventRequest sent;
    sent.eventId = GAMESTATE::eventInfo.id;
    sent.id = GAMESTATE::user_id;
    PostRequest(std::move(sent));
}

void ClamAwardEvent::Process(const VaskClientLib::Message::Impl::Event::ClaimAwardEventResponse* data) {
    if (result) result(data != nullptr);
}
