/*
 * Sends the app version held in GAMESTATE, with the platform fixed to Android, and hands an
 * accepted answer to the callback kept in resultClan.
 */
#include "backend/CheckVersionUpdate.h"

#include "profile/GAMESTATE.h"

using VaskClientLib::Data::DeviceType;
using VaskClientLib::Message::RequestType;
using VaskClientLib::Message::VaskRequestType;

void CheckVersionUpdate::Request(DelegateResultCheckVersionUpdate result) {
    resultClan = std::move(result);
    VaskClientLib::Message::Impl::CheckVersionRequest sent;
    sent.appVersion = GAMESTATE::vsUpdate;
    sent.platform = DeviceType::ANDROID;
    engine::Log::Info("app version " + std::to_string(sent.appVersion) + " plaform" +
                      VaskClientLib::Data::DeviceTypeName(sent.platform));
    const auto& row = RequestType(VaskRequestType::CHECK_VERSION);
    PostRequestKeeping(std::move(sent), row.timeoutSeconds, row.attempts, resultClan);
}

void CheckVersionUpdate::Process(const VaskClientLib::Message::Impl::CheckVersionResponse* data) {
    // A missing body or a non-zero status ends here without a call back, so a caller hears only of
    // an accepted answer and must not wait on this one.
    if (!data || data->status != 0) return;
    const std::string msg = data->msg.value_or("");
    engine::Log::Info(std::string("is need Update ") + (data->needUpdate ? "True" : "False") + " message" + msg);
    if (resultClan) resultClan(data->needUpdate, msg);
}
