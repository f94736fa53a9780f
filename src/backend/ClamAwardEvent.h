#pragma once
// Claims the limited-time event's award (code 220). The award itself is granted on the device;
// `result` hears true for any answer (a refusal too) and false for an empty one, and nothing
// after a failed send.
#include <functional>
#include <string>

#include "backend/RequestBehaviour.h"
#include "backend/messages/EventMessages.h"

class ClamAwardEvent : public RequestBehaviour<VaskClientLib::Message::Impl::Event::ClaimAwardEventRequest,
                                               VaskClientLib::Message::Impl::Event::ClaimAwardEventResponse> {
public:
    void RequestAwardEvent(std::function<void(bool)> done);
    void Process(const VaskClientLib::Message::Impl::Event::ClaimAwardEventResponse* data) override;

private:
    std::function<void(bool)> result;
};
