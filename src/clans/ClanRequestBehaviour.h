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

// The clan request table's row of `code`: its time-out and attempts. A code the table names as
// never sent has no wait of its own; it is logged and sent as the other clan requests are.
inline const ClanRequestTypeInfo& ClanRequestRow(ClanRequestType code) {
    static constexpr ClanRequestTypeInfo kUnlisted{ClanRequestType::CREATE_CLAN, "", "", "", "", 5, 1};
    for (const ClanRequestTypeInfo& row : kClanRequestTypes) {
        if (row.code != code) continue;
        if (row.timeoutSeconds > 0 && row.attempts > 0) return row;
        break;
    }
    engine::Log::Error("Clan: the request table gives " + RequestTypeName(code) + " no wait; it is sent with 5 s and 1 attempt");
    return kUnlisted;
}

template <class Req, class Resp>
class ClanRequestBehaviour : public RequestBehaviour<Req, Resp> {
    using Base = RequestBehaviour<Req, Resp>;

public:
    using Base::PostRequest;
    using Base::PostRequestKeeping;
    // Posts with the time-out and attempts the clan request table gives the request's code, as
    // the other senders post by theirs.
    void PostRequest(Req sent, typename Base::CallState state = {}) {
        const ClanRequestTypeInfo& row = ClanRequestRow(sent.type);
        Base::PostRequest(std::move(sent), row.timeoutSeconds, row.attempts, std::move(state));
    }
    template <class... M>
    void PostRequestKeeping(Req sent, M&... members) {
        const ClanRequestTypeInfo& row = ClanRequestRow(sent.type);
        Base::PostRequestKeeping(std::move(sent), row.timeoutSeconds, row.attempts, members...);
    }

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
