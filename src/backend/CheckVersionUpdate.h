#pragma once
// Asks the server whether this build must be updated (code 75). The home screen starts it once
// per run and shows the update popup with `msg` when `needUpdate` is true; this behaviour only
// hands the answer to its callback.
#include <functional>
#include <string>

#include "backend/RequestBehaviour.h"
#include "backend/messages/VersionMessages.h"

class CheckVersionUpdate : public RequestBehaviour<VaskClientLib::Message::Impl::CheckVersionRequest,
                                                   VaskClientLib::Message::Impl::CheckVersionResponse> {
public:
    using DelegateResultCheckVersionUpdate = std::function<void(bool needUpdate, const std::string& msg)>;
    DelegateResultCheckVersionUpdate resultClan;

    void Request(DelegateResultCheckVersionUpdate result);
    void Process(const VaskClientLib::Message::Impl::CheckVersionResponse* data) override;
};
