#pragma once
// Asks the server to bind this device's id to the account the player signed in with (code 83).
// The callback gets 1 when the server linked them, 2 and the id the server already holds for
// that kind of account when it refused, and -1 with "" when no usable answer came.
#include <functional>
#include <string>

#include "backend/RequestBehaviour.h"
#include "backend/messages/VersionMessages.h"
#include "profile/AccountType.h"

class LinkDeviceToSocialBehaviour : public RequestBehaviour<VaskClientLib::Message::Impl::LinkDeviceToSocialRequest,
                                                            VaskClientLib::Message::Impl::LinkDeviceToSocialResponse> {
public:
    void LinkDevice(const std::string& deviceId, AccountType type, const std::string& fb, const std::string& gmail,
                    const std::string& gameCenter, std::function<void(int, const std::string&)> done);
    void Process(const VaskClientLib::Message::Impl::LinkDeviceToSocialResponse* data) override;
    void OnError(const std::string& error) override;

private:
    std::function<void(int, const std::string&)> callback;
    AccountType accountType = AccountType::None;
};
