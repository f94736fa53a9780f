#pragma once
// Claims the limited-time event's award (code 220). The server records the claim once; what it
// answered reaches this call's own `done` (a second claim before the first answer hears its own
// answer): granted now, given before (the server recorded an earlier claim), refused for another
// reason, or no answer at all (an empty body or a failed send: the claim may or may not have
// reached the server).
#include <functional>
#include <string>

#include "backend/RequestBehaviour.h"
#include "backend/messages/EventMessages.h"

enum class AwardClaim { Granted, GivenBefore, Refused, NoAnswer };

class ClamAwardEvent : public RequestBehaviour<VaskClientLib::Message::Impl::Event::ClaimAwardEventRequest,
                                               VaskClientLib::Message::Impl::Event::ClaimAwardEventResponse> {
public:
    using Done = std::function<void(AwardClaim)>;
    void RequestAwardEvent(Done done);
    void Process(const VaskClientLib::Message::Impl::Event::ClaimAwardEventResponse* data) override;
    void OnError(const std::string& error) override;

private:
    void Tell(AwardClaim outcome);
};
