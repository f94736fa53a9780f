/*
 * Posts one link request with the timeout and attempts of its table row, then reduces the answer
 * to a code and an id for the callback. The callback and account kind are fields stored before the
 * send, because Process and OnError read them when the outcome arrives.
 */
#include "backend/LinkDeviceToSocialBehaviour.h"

using VaskClientLib::Message::RequestType;
using VaskClientLib::Message::VaskRequestType;

void LinkDeviceToSocialBehaviour::LinkDevice(const std::string& deviceId, AccountType type, const std::string& fb,
                                             const std::string& gmail, const std::string& gameCenter,
                                             std::function<void(int, const std::string&)> done) {
    callback = std::move(done);
    accountType = type;
    VaskClientLib::Message::Impl::LinkDeviceToSocialRequest sent;
    sent.deviceId = deviceId;
    sent.fb = fb;
    sent.gmail = gmail;
    sent.gameCenter = gameCenter;
    const auto& row = RequestType(VaskRequestType::LINK_DEVICE_TO_SOCIAL);
    PostRequestKeeping(std::move(sent), row.timeoutSeconds, row.attempts, callback);
}

void LinkDeviceToSocialBehaviour::Process(const VaskClientLib::Message::Impl::LinkDeviceToSocialResponse* data) {
    if (!callback) return;
    if (!data || data->status != 0) {
        callback(-1, "");
        return;
    }
    // Reached only with status 0, so a refusal here is a real answer and not a failed one.
    if (data->accept) {
        callback(1, "");
        return;
    }
    // Only the id for the kind of account asked about is passed on; one the server left out
    // becomes "".
    std::string held;
    switch (accountType) {
        case AccountType::GameCenter: held = data->gameCenter.value_or(""); break;
        case AccountType::Google: held = data->gmail.value_or(""); break;
        case AccountType::Facebook: held = data->fb.value_or(""); break;
        case AccountType::None: break;
    }
    callback(2, held);
}

void LinkDeviceToSocialBehaviour::OnError(const std::string& error) {
    RequestBehaviour::OnError(error);
    if (callback) callback(-1, "");
}
