// The general request transport against loopback test servers that script the faults: the URL
// rotation, the lifelong attempt counter, the test-server switch, time-outs, empty and garbage
// answers, HTTP errors and undecodable bodies.
#include <gtest/gtest.h>

#include <algorithm>

#include "BackendTestSupport.h"
#include "engine/Prefs.h"
#include "framework/time/WebServiceConfig.h"
#include "framework/StoredKeys.h"
#include "support/TestHttpServer.h"
#include "engine/ui/Button.h"
#include "framework/WaitScene.h"

namespace {

using backendtest::CheckVersionRequest;
using backendtest::CheckVersionResponse;
using backendtest::RecordingBehaviour;
using testsupport::ScriptedResponse;
using testsupport::TestHttpServer;

// The servers script their answers under this path and Base cuts it off their addresses, so it has
// to equal the path the transport adds itself. If they differ, the requests miss the scripted
// answers.
constexpr const char* kPath = "/api1/as/pack";

// Copies by iterator range, so the length comes from the packed bytes and a zero byte among them
// does not cut the body short.
std::string Body(const CheckVersionResponse& response) {
    const auto bytes = engine::net::Pack(response);
    return std::string(bytes.begin(), bytes.end());
}

CheckVersionResponse Answer(int status, bool needUpdate, std::string msg) {
    CheckVersionResponse r;
    r.status = status;
    r.needUpdate = needUpdate;
    r.msg = std::move(msg);
    return r;
}

class TransportTest : public backendtest::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        // Base addresses without a path: the transport adds "/api1/as/pack".
        WebServiceConfig::Override(WebServiceConfig::kBackendHost1, Base(host1));
        WebServiceConfig::Override(WebServiceConfig::kBackendHost2, Base(host2));
        WebServiceConfig::Override(WebServiceConfig::kBackendTestUrl, Base(test));
    }
    // The server's address for the endpoint, without the endpoint's path.
    static std::string Base(const TestHttpServer& s) {
        // Relies on s.url(kPath) ending in exactly kPath: the last 13 characters go, leaving
        // scheme, host and port for the override.
        std::string url = s.url(kPath);
        return url.substr(0, url.size() - std::string_view(kPath).size());
    }
    // Takes the URL after scripting: a dropped or garbage answer comes from another listener.
    void Rescript(TestHttpServer& s, std::string_view key) { WebServiceConfig::Override(key, Base(s)); }

    // Each test gets its own fixture object, so these servers begin every test with a request
    // count of zero.
    TestHttpServer host1, host2, test;
};

// Traced: attempt 1 goes to host 1 and gets 500, the URL index moves from 0 to 1, and attempt 2
// gets 200 from host 2. The index and the attempt counter live in the behaviour, not in the call,
// so they carry over to the second Post.
TEST_F(TransportTest, TwoAttemptsRetryOnceOnTheOtherHostThenNeverAgain) {
    host1.Respond(kPath, ScriptedResponse::Reply(500));
    host2.Respond(kPath, ScriptedResponse::Reply(200, Body(Answer(0, true, "from host 2"))));
    auto* behaviour = Make<RecordingBehaviour>();

    behaviour->Post(5, 2);
    Settle();
    // Two requests were sent but the behaviour hears once: a failure that is retried is logged and
    // does not reach it as an outcome.
    ASSERT_EQ(behaviour->outcomes.size(), 1u);
    EXPECT_TRUE(behaviour->outcomes[0].processed);
    EXPECT_EQ(behaviour->outcomes[0].response.msg, "from host 2");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error While Sending: HTTP/1.1 500"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Try request again: CHECK_VERSION. Using url: " + Base(host2) + kPath));
    EXPECT_EQ(behaviour->urlIdx, 1);
    EXPECT_EQ(behaviour->tryRequest, 2);

    // The next request starts on host 2; its failure is not retried: the allowance is spent.
    host2.Respond(kPath, ScriptedResponse::Reply(503));
    behaviour->Post(5, 2);
    Settle();
    ASSERT_EQ(behaviour->outcomes.size(), 2u);
    ASSERT_TRUE(behaviour->outcomes[1].error);
    EXPECT_EQ(*behaviour->outcomes[1].error, "HTTP/1.1 503 Service Unavailable");
    // Host 1 saw just the first attempt; host 2 saw the retry and the second Post. A third request
    // to either would mean the second Post was retried or the rotation went back.
    EXPECT_EQ(host1.requestCount(), 1u);
    EXPECT_EQ(host2.requestCount(), 2u);
}

// With an allowance of 1 there is no retry, and without a retry the URL index does not move. That
// is why the second Post goes to host 1 again although host 1 has just failed.
TEST_F(TransportTest, OneAttemptFailsAtOnceAndNeverSwitches) {
    host1.Respond(kPath, ScriptedResponse::Reply(404));
    auto* behaviour = Make<RecordingBehaviour>();
    behaviour->Post(5, 1);
    Settle();
    behaviour->Post(5, 1);
    Settle();
    ASSERT_EQ(behaviour->outcomes.size(), 2u);
    EXPECT_TRUE(behaviour->outcomes[0].error && behaviour->outcomes[1].error);
    EXPECT_EQ(host1.requestCount(), 2u);
    EXPECT_EQ(host2.requestCount(), 0u);
    EXPECT_EQ(behaviour->urlIdx, 0);
    EXPECT_FALSE(log.Contains("Try request again"));
}

TEST_F(TransportTest, AttemptsThatFailAtOnceStopAtTheirAllowance) {
    // No address at all: every attempt fails before anything is sent, so each retry starts
    // inside the attempt before it.
    WebServiceConfig::Override(WebServiceConfig::kBackendHost1, "");
    WebServiceConfig::Override(WebServiceConfig::kBackendHost2, "");
    auto* behaviour = Make<RecordingBehaviour>();
    behaviour->Post(5, 3);
    Settle();
    // The three failures are nested inside one another, yet only one outcome may come out of them.
    // The counter ending at 3 shows that it is raised before a nested retry checks it; otherwise
    // the retries would not stop at the allowance.
    ASSERT_EQ(behaviour->outcomes.size(), 1u);
    EXPECT_TRUE(behaviour->outcomes[0].error);
    EXPECT_EQ(behaviour->tryRequest, 3);
}

// Only the stored integer 1 turns the switch on. The text "1" counts as off, so the stored type
// matters as much as the value.
TEST_F(TransportTest, TheTestSwitchSendsEveryAttemptToTheTestServer) {
    struct Case {
        const char* name;
        std::optional<engine::PrefValue> stored;
        bool toTest;
    };
    const Case cases[] = {
        {"absent", std::nullopt, false},
        {"1", engine::PrefValue{1}, true},
        {"0", engine::PrefValue{0}, false},
        {"text 1", engine::PrefValue{std::string("1")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The preferences outlive a loop pass, so each case first removes what the case before it
        // stored.
        engine::Prefs::DeleteKey(stored_keys::SERVER_TEST);
        if (c.stored && std::holds_alternative<int>(*c.stored))
            engine::Prefs::SetInt(stored_keys::SERVER_TEST, std::get<int>(*c.stored));
        if (c.stored && std::holds_alternative<std::string>(*c.stored)) {
            engine::Prefs::SetString(stored_keys::SERVER_TEST, std::get<std::string>(*c.stored));
        }
        // Fresh servers per case keep the counts from adding up. The server b has no scripted
        // answer, because only the arrival of the retry is counted there.
        TestHttpServer a, b, t;
        a.Respond(kPath, ScriptedResponse::Reply(500));
        t.Respond(kPath, ScriptedResponse::Reply(500));
        Rescript(a, WebServiceConfig::kBackendHost1);
        Rescript(b, WebServiceConfig::kBackendHost2);
        Rescript(t, WebServiceConfig::kBackendTestUrl);
        auto* behaviour = Make<RecordingBehaviour>();
        behaviour->Post(5, 2);
        Settle();
        ASSERT_EQ(behaviour->outcomes.size(), 1u);
        if (c.toTest) {
            EXPECT_EQ(t.requestCount(), 2u) << "the first attempt and the retry";
            EXPECT_EQ(a.requestCount() + b.requestCount(), 0u);
            // The retry went to the test server again, so the rotation between the two hosts is
            // not advanced while the switch is on.
            EXPECT_EQ(behaviour->urlIdx, 0);
        } else {
            EXPECT_EQ(a.requestCount(), 1u);
            EXPECT_EQ(b.requestCount(), 1u);
            EXPECT_EQ(t.requestCount(), 0u);
        }
    }
}

TEST_F(TransportTest, AnswersReachProcessOrOnErrorAsTheirKindSays) {
    struct Case {
        const char* name;
        ScriptedResponse reply;
        // Processed is a call to Process with a decoded response, ProcessedEmpty one without a
        // response, and Error a call to OnError. Nothing means that neither was called.
        enum { Processed, ProcessedEmpty, Error, Nothing } expect;
        int status = 0;
    };
    // The HTTP 400 case carries a body that would decode, which shows that the HTTP status decides
    // before the body is looked at. A refusal with status 3 inside a 200 answer is still a
    // processed answer, not an error.
    std::vector<Case> cases = {
        {"refusal status 3", ScriptedResponse::Reply(200, Body(Answer(3, false, "no"))), Case::Processed, 3},
        {"empty 200", ScriptedResponse::Reply(200, ""), Case::ProcessedEmpty},
        {"HTTP 400", ScriptedResponse::Reply(400, Body(Answer(0, true, "x"))), Case::Error},
        {"dropped connection", ScriptedResponse::Dropped(), Case::Error},
        {"not HTTP at all", ScriptedResponse::Garbage(), Case::Error},
        {"time-out", ScriptedResponse::Reply(200, Body(Answer(0, true, "late"))).WithDelay(2500), Case::Error},
        {"not MessagePack", ScriptedResponse::Reply(200, "{\"status\":0}"), Case::Nothing},
        {"a map of the wrong shape", ScriptedResponse::Reply(200, std::string("\x81\xa3msg\x05", 6)), Case::Nothing},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHttpServer server;
        server.Respond(kPath, c.reply);
        Rescript(server, WebServiceConfig::kBackendHost1);
        // An error line left by an earlier case would satisfy the log checks below.
        log.Clear();
        auto* behaviour = Make<RecordingBehaviour>();
        // The time-out of 1 second runs out before the reply delayed by 2500 ms, while the other
        // cases answer without a delay.
        behaviour->Post(1, 1);
        // The undecodable cases produce no outcome to wait for, so the wait is on the number of
        // requests in flight.
        ASSERT_TRUE(RunUntil([&] { return engine::net::WebRequest::InFlight() == 0; }));
        Settle();
        EXPECT_EQ(server.requestCount(), 1u) << "never retried with one attempt";
        switch (c.expect) {
            case Case::Processed:
                ASSERT_EQ(behaviour->outcomes.size(), 1u);
                EXPECT_TRUE(behaviour->outcomes[0].hadResponse);
                EXPECT_EQ(behaviour->outcomes[0].response.status, c.status);
                break;
            case Case::ProcessedEmpty:
                ASSERT_EQ(behaviour->outcomes.size(), 1u);
                EXPECT_TRUE(behaviour->outcomes[0].processed);
                EXPECT_FALSE(behaviour->outcomes[0].hadResponse);
                break;
            case Case::Error:
                ASSERT_EQ(behaviour->outcomes.size(), 1u);
                EXPECT_TRUE(behaviour->outcomes[0].error);
                EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OnError "));
                break;
            case Case::Nothing:
                EXPECT_TRUE(behaviour->outcomes.empty());
                EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot decode the answer to CHECK_VERSION"));
                break;
        }
    }
}

TEST_F(TransportTest, TheBodyIsTheRequestsMapWithTheContentTypeHeaderAndNoTokenWithoutIdentity) {
    auto* behaviour = Make<RecordingBehaviour>();
    behaviour->Post(5, 1, 42);
    Settle();
    const auto requests = host1.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    EXPECT_FALSE(requests[0].hasHeader("Authorization")) << "no identity service is configured";
    // Fields other than appVersion keep their defaults, so the byte comparison also fails if Post
    // fills in anything more than the version it was given.
    CheckVersionRequest expected;
    expected.appVersion = 42;
    const auto bytes = engine::net::Pack(expected);
    EXPECT_EQ(requests[0].body, std::string(bytes.begin(), bytes.end()));
}

// A behaviour that pays what each call asked for: its amount travels with the call.
class PayingBehaviour : public RequestBehaviour<CheckVersionRequest, CheckVersionResponse> {
public:
    std::vector<int> paid;
    std::vector<int> failed;
    // The amount goes into the call rather than into a member: with a member, Pay(250) would
    // overwrite the 100 before its answer came.
    void Pay(int amount) { PostRequest(CheckVersionRequest{}, 5, 1, MakeCall(amount)); }
    void Process(const CheckVersionResponse* data) override {
        // Pays only if the call being answered carries an int, a response was decoded and its
        // status is 0; a refusal or an empty answer adds nothing.
        if (const int* amount = CallOf<int>(); amount && data && data->status == 0) paid.push_back(*amount);
    }
    void OnError(const std::string& error) override {
        RequestBehaviour::OnError(error);
        if (const int* amount = CallOf<int>()) failed.push_back(*amount);
    }
};

TEST_F(TransportTest, EachCallIsAnsweredWithItsOwnAmountWhenCalledAgainBeforeTheFirstAnswer) {
    // The delay keeps the first call unanswered while the second is made.
    host1.Respond(kPath, ScriptedResponse::Reply(200, Body(Answer(0, false, ""))).WithDelay(100));
    auto* behaviour = Make<PayingBehaviour>();
    behaviour->Pay(100);
    behaviour->Pay(250);
    EXPECT_EQ(behaviour->callsInFlight(), 2);
    Settle();
    // Two requests in flight may be answered in either order, so the amounts are compared sorted.
    std::sort(behaviour->paid.begin(), behaviour->paid.end());
    EXPECT_EQ(behaviour->paid, (std::vector<int>{100, 250})) << "the first answer pays the first call's amount";
    EXPECT_EQ(behaviour->callsInFlight(), 0);

    // Failures too: each failed call is its own.
    host1.Respond(kPath, ScriptedResponse::Reply(500));
    behaviour->Pay(7);
    behaviour->Pay(9);
    Settle();
    std::sort(behaviour->failed.begin(), behaviour->failed.end());
    EXPECT_EQ(behaviour->failed, (std::vector<int>{7, 9}));
    // Still the two payments from before: a failed call must not pay as well.
    EXPECT_EQ(behaviour->paid.size(), 2u);
}

TEST_F(TransportTest, ACallMadeByATapHoldsTheLoadingPanelUntilItsAnswerIsHandled) {
    host1.Respond(kPath, ScriptedResponse::Reply(200, Body(Answer(0, false, ""))).WithDelay(100));
    auto* behaviour = Make<PayingBehaviour>();
    auto* button = engine::GameObject::Create("BtnClaim")->AddComponent<engine::Button>();
    button->onClick.AddListener([behaviour] { behaviour->Pay(5); });
    behaviour->Pay(1);  // not from a tap: the screen keeps taking taps
    EXPECT_FALSE(WaitScene::Blocking());
    ASSERT_TRUE(button->Press());
    EXPECT_TRUE(WaitScene::Blocking()) << "the tap's request puts the screen in a wait";
    // Waits for both calls, the untapped 1 and the tapped 5, which together make the two payments
    // checked below.
    ASSERT_TRUE(RunUntil([&] { return behaviour->callsInFlight() == 0; }));
    Settle();
    EXPECT_FALSE(WaitScene::Blocking()) << "the answer handled, the screen takes taps again";
    EXPECT_EQ(behaviour->paid.size(), 2u);

    // A behaviour that goes with its screen ends the wait with it.
    ASSERT_TRUE(button->Press());
    EXPECT_TRUE(WaitScene::Blocking());
    // The answer is still delayed by 100 ms here, so it is the destruction and not an answer that
    // has to end the wait. The button's listener keeps the raw pointer, so the button must not be
    // pressed after this.
    engine::DestroyImmediate(behaviour->gameObject());
    Settle();
    EXPECT_FALSE(WaitScene::Blocking());
}

TEST_F(TransportTest, DestroyingTheBehaviourEndsItsSendWithoutACallback) {
    host1.Respond(kPath, ScriptedResponse::Reply(200, Body(Answer(0, false, ""))).WithDelay(300));
    auto* behaviour = Make<RecordingBehaviour>();
    behaviour->Post(5, 1);
    // The pointer dangles from here on, so the checks read the log instead of the behaviour's
    // outcomes.
    engine::DestroyImmediate(behaviour->gameObject());
    Settle();
    EXPECT_FALSE(log.Contains("OnError"));
    // The text must match the log line letter for letter; if its wording changes there and not
    // here, this check passes without testing anything.
    EXPECT_FALSE(log.Contains("Request sucess"));
}

}  // namespace
