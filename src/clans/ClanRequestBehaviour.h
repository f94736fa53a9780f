#pragma once
// The transport of the clan endpoint ("/api1/krendle/pack": clans, mail, channel history and the
// survival arena): the backend's request base with the clan endpoint's own habits. Its production
// hosts are tried host 2 first, every send is counted in analytics ("HttpReq" when posted,
// "HttpReqFail" after each failed attempt, "HttpReqSuccess" after each exchange), a failed
// exchange reaches OnError as the localised "msg_check_internet", and an answer that is not the
// response's map is handed to Process as no answer, so the caller always hears back.
#include <string>
#include <string_view>

#include "backend/RequestBehaviour.h"
#include "backend/messages/ClanMessages.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/screenkit/ScreenKit.h"
#include "services/AnalysticManager.h"

namespace Clan {

template <class Req, class Resp>
class ClanRequestBehaviour : public RequestBehaviour<Req, Resp> {
    using Base = RequestBehaviour<Req, Resp>;

protected:
    const backend_transport::Route& Route() const override {
        static const backend_transport::Route route{backend_urls::kClanPath,
                                                    backend_urls::kTestServer,
                                                    {backend_urls::kProductionHost2, backend_urls::kProductionHost1},
                                                    true};
        return route;
    }
    void OnPosted() override {
        engine::Log::Info("URL : " + this->url);
        AnalysticManager::Instance()->PercentDropHttpReq("HttpReq", this->url);
    }
    void OnAttemptFailed() override { AnalysticManager::Instance()->PercentDropHttpReq("HttpReqFail", this->url); }
    std::string TransportFailureText(const std::string& /*error*/) const override {
        return screenkit::Localize(LocalizationKey::msg_check_internet);
    }
    void OnUndecodableAnswer() override { this->Process(nullptr); }
};

}  // namespace Clan
