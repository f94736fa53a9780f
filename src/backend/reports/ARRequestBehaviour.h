#pragma once
// The sender of one kind of installation report to the analytics-report endpoint. A report is
// one HTTP POST whose body is the report's MessagePack map (sent, as the endpoint expects,
// under "Content-Type: application/json"); the answer is a bare status map. A component sends
// through its own routines, so it never blocks a frame; destroying it ends its sends without a
// callback.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "backend/messages/ReportMessages.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Routine.h"
#include "engine/net/MsgPack.h"
#include "engine/net/WebRequest.h"
#include "framework/time/WebServiceConfig.h"
#include "profile/StoredKeys.h"

template <typename TRequest, typename TResponse>
class ARRequestBehaviour : public engine::Component {
public:
    std::string testUrl = WebServiceConfig::Get(WebServiceConfig::kReportTestUrl);
    std::vector<std::string> prodUrls{WebServiceConfig::Get(WebServiceConfig::kReportUrl)};
    int32_t urlIdx = 0;
    std::string url;
    int32_t tryRequest = 1;  // retries made so far, plus one; never lowered
    int32_t tryRequestMax = 1;
    TRequest request{};
    int32_t timeout = 0;

    // Starts a send of `report`; a send already under way goes on beside it.
    void PostRequest(TRequest report, int timeoutSeconds = 10, int attempts = 1) {
        InitUrl();
        tryRequestMax = attempts;
        request = report;
        timeout = timeoutSeconds;
        StartCoroutine(IPostRequest(std::move(report), timeoutSeconds));
    }

    void InitUrl() { url = TestServerOn() ? testUrl : prodUrls[static_cast<size_t>(urlIdx)]; }

    void SwitchUrl() {
        if (TestServerOn()) {
            url = testUrl;
            return;
        }
        urlIdx = (urlIdx + 1) % static_cast<int32_t>(prodUrls.size());
        url = prodUrls[static_cast<size_t>(urlIdx)];
    }

    virtual void OnError(const std::string& error) { engine::Log::Error("OnError " + error); }
    // `data` is null for an empty answer.
    virtual void Process(const TResponse* /*data*/) {}

protected:
    engine::Routine IPostRequest(TRequest report, int timeoutSeconds) {
        engine::Log::Error("IPostRequest2222");
        engine::net::WebRequest web = engine::net::WebRequest::Post(url, engine::net::Pack(report));
        web.timeoutSeconds = timeoutSeconds;
        web.SetRequestHeader("Content-Type", "application/json");
        auto op = web.Send();
        co_await op;
        if (op->isNetworkError() || op->isHttpError()) {
            engine::Log::Error("Error While Sending: " + op->error());
            if (tryRequest < tryRequestMax) {
                SwitchUrl();
                engine::Log::Error("Try request again: " + ARRequestTypeName(report.type) + ". Using url: " + url);
                StartCoroutine(IPostRequest(report, timeoutSeconds));
                ++tryRequest;
            } else {
                OnError(op->error());
            }
            co_return;
        }
        const auto& body = op->downloadHandler().data;
        if (body.empty()) {
            Process(nullptr);
            co_return;
        }
        engine::Log::Info(std::to_string(body.size()));
        auto decoded = engine::net::TryUnpack<TResponse>(body);
        if (!decoded) {
            engine::Log::Error(decoded.error);
            co_return;
        }
        engine::Log::Info("Request status: " + std::to_string(decoded->status));
        Process(&*decoded);
    }

private:
    // The developer tools' switch: present and 1 (a present key that cannot be read counts as 1).
    static bool TestServerOn() {
        return engine::Prefs::HasKey(stored_keys::SERVER_TEST) && engine::Prefs::GetInt(stored_keys::SERVER_TEST, 1) == 1;
    }
};
