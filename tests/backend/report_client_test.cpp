// The installation-report senders on a loopback HTTP server with scripted answers: what each
// outcome tells the callback, which address a report goes to, what the body carries, and the
// analytics manager's first-open rule.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "backend/reports/ReportBehaviours.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "engine/net/MsgPack.h"
#include "engine/net/WebRequest.h"
#include "framework/time/WebServiceConfig.h"
#include "framework/StoredKeys.h"
#include "services/VASKAnalyticManager.h"
#include "server/ServerTestSupport.h"
#include "support/TestHttpServer.h"

namespace {

using namespace VaskClientLib::Message;
using testsupport::ScriptedResponse;

// Neither path is spelled out to a sender. UseServer installs bases ending in /prod and /test and
// the sender adds the rest, so the path of a recorded request shows which base it chose.
constexpr const char* kProdPath = "/prod/api1/tolvar/pack";
constexpr const char* kTestPath = "/test/api1/tolvar/pack";

// Sets the status field alone and packs the whole response, since a scripted reply takes its body
// as a string of raw bytes.
std::string StatusBody(int status) {
    ARBaseResponse response;
    response.status = status;
    const auto bytes = engine::net::Pack(response);
    return std::string(bytes.begin(), bytes.end());
}

class ReportClientTest : public servertest::GameAgainstServer {
protected:
    // Reachability is set after the base set-up, so each test starts online. The first-open test
    // switches it off and on again itself.
    void SetUp() override {
        GameAgainstServer::SetUp();
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // Both bases are read when a sender is created; the endpoint path follows each.
    void UseServer() {
        WebServiceConfig::Override(WebServiceConfig::kReportUrl, server.url("/prod"));
        WebServiceConfig::Override(WebServiceConfig::kReportTestUrl, server.url("/test"));
    }
    // Builds a new object on every call, so the sender picks up the addresses in force at that
    // moment. Call UseServer first; a later override is not seen by a sender that already exists.
    template <class T>
    T* Sender() {
        return engine::GameObject::Create("Reports")->AddComponent<T>();
    }
    testsupport::TestHttpServer server;
};

TEST_F(ReportClientTest, TheCallbackHearsZeroOnlyForAnAcceptedReport) {
    // The HTTP error case carries a body with status 0 on purpose: a 500 must give -1 even when
    // its body claims success.
    const struct {
        const char* name;
        ScriptedResponse answer;
        int expected;
    } cases[] = {
        {"accepted", ScriptedResponse::Reply(200, StatusBody(0)), 0},
        {"refused", ScriptedResponse::Reply(200, StatusBody(2)), -1},
        {"empty answer", ScriptedResponse::Reply(200), -1},
        {"HTTP error", ScriptedResponse::Reply(500, StatusBody(0)), -1},
        {"dropped", ScriptedResponse::Dropped(), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Respond(kProdPath, c.answer);
        UseServer();
        auto* sender = Sender<FirstOpenBehaviour>();
        std::optional<int> heard;
        int calls = 0;
        // The callback writes to locals by reference, so FinishRequests has to run before this
        // loop pass ends.
        sender->Send("device-1", "Android", "vn", std::nullopt, [&](int result) {
            heard = result;
            ++calls;
        });
        FinishRequests();
        ASSERT_TRUE(heard.has_value());
        EXPECT_EQ(*heard, c.expected);
        EXPECT_EQ(calls, 1) << "a report is sent once and never retried";
    }
    // An answer that is not a status map: no callback at all.
    server.Respond(kProdPath, ScriptedResponse::Reply(200, "\xc1"));
    UseServer();
    auto* sender = Sender<FirstOpenBehaviour>();
    bool called = false;
    // The byte 0xC1 is never used in MessagePack, so this reply is not empty and yet cannot be
    // decoded. The empty answer in the table differs: it does call back, with -1.
    sender->Send("device-1", "Android", "vn", std::nullopt, [&](int) { called = true; });
    FinishRequests();
    EXPECT_FALSE(called);
}

TEST_F(ReportClientTest, TheBodyIsTheReportMapUnderTheJsonHeader) {
    server.Respond(kProdPath, ScriptedResponse::Reply(200, StatusBody(0)));
    UseServer();
    auto* sender = Sender<UserActivityBehaviour>();
    sender->Send("device-1", "Android", "vn", std::nullopt, std::nullopt, 0, ActivityType::IAP, 4.99f, "USD");
    FinishRequests();
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, kProdPath);
    // The header names JSON although the body is MessagePack, as the unpacking below proves. The
    // test pins both halves of that pairing.
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    const std::vector<uint8_t> body(requests[0].body.begin(), requests[0].body.end());
    const auto report = engine::net::TryUnpack<UserActivityRequest>(body);
    ASSERT_TRUE(report.ok()) << report.error;
    EXPECT_EQ(report->type, ARRequestType::USER_ACTIVITY);
    EXPECT_EQ(report->id, "device-1");
    // The two nullopt arguments must arrive as absent members, not as empty strings.
    EXPECT_EQ(report->campaign, std::nullopt);
    EXPECT_EQ(report->network, std::nullopt);
    EXPECT_EQ(report->actType, ActivityType::IAP);
    EXPECT_FLOAT_EQ(report->amount, 4.99f);
    EXPECT_EQ(report->currency, "USD");
    EXPECT_EQ(report->delayMs, 0);
}

TEST_F(ReportClientTest, TheTestServerSwitchPicksTheTestAddress) {
    server.Respond(kProdPath, ScriptedResponse::Reply(200, StatusBody(0)));
    server.Respond(kTestPath, ScriptedResponse::Reply(200, StatusBody(0)));
    UseServer();
    // One sender serves all four cases. Its addresses were fixed when it was created, so the
    // switch itself has to be read again at each Send.
    auto* sender = Sender<SessionStartBehaviour>();
    const struct {
        const char* name;
        std::optional<int> stored;
        const char* path;
    } cases[] = {
        {"absent", std::nullopt, kProdPath},
        {"2", 2, kProdPath},
        {"1", 1, kTestPath},
        {"0", 0, kProdPath},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored) engine::Prefs::SetInt(stored_keys::SERVER_TEST, *c.stored);
        else engine::Prefs::DeleteKey(stored_keys::SERVER_TEST);
        // Recorded requests pile up over the loop, so each case compares with the count taken just
        // before its own send.
        const size_t before = server.requestCount();
        sender->Send("device-1", "Android", "vn");
        FinishRequests();
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back().path, c.path);
    }
}

TEST_F(ReportClientTest, ASecondSendWithoutCallbackSilencesTheFirstCallback) {
    // The delay keeps the first answer outstanding while the second Send is made.
    server.Respond(kProdPath, ScriptedResponse::Reply(200, StatusBody(0)).WithDelay(50));
    UseServer();
    auto* sender = Sender<UserRetentionBehaviour>();
    int firstCalls = 0;
    sender->Send("device-1", "Android", "vn", "spring", [&](int) { ++firstCalls; });
    // The sender holds one callback at a time. This call replaces it with none, so both requests
    // reach the server but the first caller hears nothing.
    sender->Send("device-1", "Android", "vn");
    FinishRequests();
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(firstCalls, 0);
}

TEST_F(ReportClientTest, WithNoServerConfiguredNothingIsAsked) {
    auto* sender = Sender<FirstOpenBehaviour>();
    std::optional<int> heard;
    sender->Send("device-1", "Android", "vn", std::nullopt, [&](int result) { heard = result; });
    FinishRequests();
    // UseServer was not called, so no request leaves, yet the callback still runs with -1. An
    // unset value would fail here too.
    EXPECT_EQ(heard, -1);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(ReportClientTest, TheFirstOpenGoesOnceAndOnlyWhileReachable) {
    server.Respond(kProdPath, ScriptedResponse::Reply(200, StatusBody(0)));
    UseServer();
    auto* manager = VASKAnalyticManager::Instance();
    StepFrames(1);
    EXPECT_EQ(manager->country, std::nullopt) << "no country look-up had finished when the manager started";

    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    // Offline, both reports are dropped without a request, and the first-open flag is left as it
    // was, so the report is still due later.
    manager->FirstOpenReport();
    manager->LTVReport(ActivityType::IAP, std::nullopt, 1.99f, "USD");
    FinishRequests();
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::VASKFISRT_OPEN, 1), 1);

    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    manager->FirstOpenReport();
    FinishRequests();
    // The default passed here is 1, so only a stored 0 satisfies the check: the flag was really
    // written once the report had gone out.
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::VASKFISRT_OPEN, 1), 0);
    manager->FirstOpenReport();
    FinishRequests();
    const auto requests = server.requests();
    // Four report calls were made in this test: two dropped offline, one sent, one held back by
    // the flag.
    ASSERT_EQ(requests.size(), 1u) << "later starts send nothing";
    const std::vector<uint8_t> body(requests[0].body.begin(), requests[0].body.end());
    const auto report = engine::net::TryUnpack<FirstOpenRequest>(body);
    ASSERT_TRUE(report.ok()) << report.error;
    EXPECT_EQ(report->type, ARRequestType::FIRST_OPEN);
    EXPECT_EQ(report->os, "Android");
    EXPECT_EQ(report->id, engine::Device::deviceUniqueIdentifier());
    EXPECT_EQ(report->country, std::nullopt);
}

}  // namespace
