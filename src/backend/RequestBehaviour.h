#pragma once
// The generic base of every request behaviour of the backend's general API ("/api1/as/pack"): a
// component that posts one kind of request as MessagePack and hands the decoded answer to its own
// Process. A concrete behaviour stores its caller's callbacks, builds the request and calls
// PostRequest; it overrides OnError and Process to turn the outcome into callback values.
//
// A send never blocks a frame: it is a routine on this component that waits for the engine's HTTP
// client (polled once per frame). Failed attempts go to the next production host while the
// attempt counter, kept for the component's whole life and never lowered, stays below the limit;
// the preference "ServerTest" = 1 sends every attempt to the test server instead.
//
// Every send carries the install's bearer token (BackendIdentity) in an Authorization header:
// the one header besides Content-Type, because the server trusts no id written in a body. A 401
// makes the send renew the token once and go again; a second 401 is an HTTP error like any other.
// Destroying the component ends its sends without a callback.
//
// Each call keeps its own state: what a caller hands PostRequest as the call's state (its
// callbacks, the amounts it pays or is paid) travels with that call, and while its answer or
// failure is handled CallOf gives it back. A behaviour called again before the first answer
// therefore answers each caller with its own callbacks and amounts.
//
// A call made while a tap is being handled holds the loading overlay (WaitScene) until its
// answer or failure has been handled, so the screen that sent it takes no more taps meanwhile.
//
// The same transport carries the installation reports: a behaviour names its endpoint through
// Route() (the path, the settings of its test server and production hosts, and whether its sends
// carry the install's identity).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "backend/BackendUrls.h"
#include "backend/identity/BackendIdentity.h"
#include "backend/messages/ReportMessages.h"
#include "backend/messages/ClanRequestTypes.h"
#include "backend/messages/RequestTypes.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Routine.h"
#include "engine/net/MsgPack.h"
#include "engine/net/WebRequest.h"
#include "framework/WaitScene.h"
#include "framework/StoredKeys.h"

namespace backend_transport {
// What every identified send does once its exchange succeeded: the analytics event of a request
// that got through.
void ReportSuccess(const std::string& url);

// Every request the game has posted in this run, by its type's name (retries not counted).
const std::map<std::string, int>& PostedRequests();
void NotePosted(const std::string& typeName);

// One endpoint of the backend: where its sends go and what they carry.
struct Route {
    std::string_view path;
    std::string_view testServerKey;                  // the setting naming the test server's base
    std::vector<std::string_view> productionKeys;    // the production bases, in rotation order
    bool identified = true;  // sends carry the bearer token and count as delivered requests
};
// The general API: the test server, then production hosts 1 and 2.
const Route& GeneralApi();
// The installation reports: their own test server and single production host, no identity.
const Route& Reports();

// The name a retry logs for the request's type code.
inline std::string TypeName(VaskClientLib::Message::VaskRequestType type) {
    return VaskClientLib::Message::RequestTypeName(type);
}
inline std::string TypeName(ARRequestType type) {
    return ARRequestTypeName(type);
}
inline std::string TypeName(Clan::ClanRequestType type) { return Clan::RequestTypeName(type); }
}  // namespace backend_transport

template <class TRequest, class TResponse>
class RequestBehaviour : public engine::Component {
public:
    std::string testUrl;
    std::vector<std::string> prodUrls;
    int32_t urlIdx = 0;
    std::string url;
    int32_t tryRequest = 1;
    int32_t tryRequestMax = 1;
    TRequest request{};
    int32_t timeout = 0;

    void Awake() override {
        const backend_transport::Route& route = Route();
        testUrl = backend_urls::Endpoint(route.testServerKey, route.path);
        prodUrls.clear();
        for (std::string_view key : route.productionKeys) prodUrls.push_back(backend_urls::Endpoint(key, route.path));
    }

    // What one call keeps until its answer: the caller's state (see CallOf) and the wait it
    // holds on the screen.
    using CallState = std::shared_ptr<void>;
    template <class S>
    static CallState MakeCall(S state) {
        return std::make_shared<S>(std::move(state));
    }

    // Starts a send of `sent`; an earlier send still under way carries on independently, with
    // its own `state`.
    void PostRequest(TRequest sent, int timeoutSeconds, int attempts, CallState state = {}) {
        PostCall(std::move(sent), timeoutSeconds, attempts, std::move(state), nullptr);
    }

    // Posts with the time-out and attempts the request-type table gives the request's code.
    void PostRequest(TRequest sent, CallState state = {}) {
        const auto& row = VaskClientLib::Message::RequestType(sent.type);
        PostRequest(std::move(sent), row.timeoutSeconds, row.attempts, std::move(state));
    }

    // Posts `sent` keeping the present values of `members` (the caller's callbacks and amounts
    // a behaviour stores in its fields) with this call: while its answer or failure is handled
    // the fields hold this call's values again, and afterwards whatever they held before.
    template <class... M>
    void PostRequestKeeping(TRequest sent, int timeoutSeconds, int attempts, M&... members) {
        PostCall(std::move(sent), timeoutSeconds, attempts, {}, Keeping(members...));
    }
    template <class... M>
    void PostRequestKeeping(TRequest sent, M&... members) {
        const auto& row = VaskClientLib::Message::RequestType(sent.type);
        PostCall(std::move(sent), row.timeoutSeconds, row.attempts, {}, Keeping(members...));
    }

    // Calls still waiting for their answer.
    int callsInFlight() const { return *inFlight_; }

    void InitUrl() { url = UseTestServer() ? testUrl : prodUrls[static_cast<size_t>(urlIdx)]; }

    void SwitchUrl() {
        if (UseTestServer()) {
            url = testUrl;
            return;
        }
        urlIdx = (urlIdx + 1) % static_cast<int32_t>(prodUrls.size());
        url = prodUrls[static_cast<size_t>(urlIdx)];
    }

    virtual void OnError(const std::string& error) { engine::Log::Error("OnError " + error); }
    // `data` is null when the server answered with an empty body.
    virtual void Process(const TResponse* /*data*/) {}

    // A GET whose answer is read and dropped; no behaviour uses it.
    engine::Routine GetRequest(std::string address) {
        auto op = engine::net::WebRequest::Get(std::move(address)).Send();
        co_await op;
        if (op->isNetworkError()) engine::Log::Error(op->error());
    }

protected:
    // The state the call being answered was posted with (inside Process and OnError), or
    // nullptr when it was posted without one. S is the type the behaviour made it with.
    template <class S>
    S* CallOf() const {
        return static_cast<S*>(current_.get());
    }

    // The endpoint this behaviour posts to.
    virtual const backend_transport::Route& Route() const { return backend_transport::GeneralApi(); }
    // Hooks of an endpoint whose sends report more than a success: once per PostRequest (after
    // the URL is chosen) and after every failed attempt, retried or not.
    virtual void OnPosted() {}
    virtual void OnAttemptFailed() {}
    // The text OnError receives for a failed exchange (the transport's own by default).
    virtual std::string TransportFailureText(const std::string& error) const { return error; }
    // An answer body that is not the response's map (the general API's callers get no callback).
    virtual void OnUndecodableAnswer() {}

private:
    // The kept fields of one call: swapping twice puts the fields back as they were.
    using Swap = std::function<void()>;
    struct Call {
        CallState state;
        Swap kept;
        WaitScene::Hold wait;
    };
    template <class... M>
    static Swap Keeping(M&... members) {
        auto values = std::make_shared<std::tuple<M...>>(members...);
        return [values, &members...] { std::apply([&](auto&... v) { (std::swap(members, v), ...); }, *values); };
    }

    void PostCall(TRequest sent, int timeoutSeconds, int attempts, CallState state, Swap kept) {
        InitUrl();
        timeout = timeoutSeconds;
        tryRequestMax = attempts;
        request = sent;
        OnPosted();
        backend_transport::NotePosted(backend_transport::TypeName(sent.type));
        auto call = std::make_shared<Call>();
        call->state = std::move(state);
        call->kept = std::move(kept);
        call->wait = WaitScene::HoldForTap();
        StartCoroutine(Send(std::move(sent), timeoutSeconds, std::move(call)));
    }
    CallState current_;
    // Shared with the routines, which may outlive the component by a frame.
    std::shared_ptr<int> inFlight_ = std::make_shared<int>(0);

    // Runs one outcome with its call's state in view; the call's wait ends after it.
    template <class F>
    void Answer(const std::shared_ptr<Call>& call, F&& f) {
        CallState outer = std::exchange(current_, call->state);
        if (call->kept) call->kept();
        f();
        if (call->kept) call->kept();
        current_ = std::move(outer);
        call->wait.Release();
    }

    // Counts a call as under way for as long as its routine lives.
    struct InFlight {
        std::shared_ptr<int> n;
        explicit InFlight(std::shared_ptr<int> counter) : n(std::move(counter)) { ++*n; }
        ~InFlight() { --*n; }
        InFlight(const InFlight&) = delete;
        InFlight& operator=(const InFlight&) = delete;
    };

    static bool UseTestServer() {
        const auto value = engine::Prefs::Get(stored_keys::SERVER_TEST);
        return value && std::holds_alternative<int>(*value) && std::get<int>(*value) == 1;
    }

    // Waits until the install holds a token (or no identity service answers).
    static engine::Routine AwaitToken() {
        for (int step = 0; step < 2 && BackendIdentity::Token().empty(); ++step) {
            auto op = BackendIdentity::Acquire();
            if (!op) break;
            co_await op;
            BackendIdentity::Settle(op);
        }
    }

    engine::net::WebRequestOperationPtr Exchange(const std::string& address, const TRequest& sent, int seconds) const {
        auto web = engine::net::WebRequest::Post(address, engine::net::Pack(sent));
        web.timeoutSeconds = seconds;
        // The body is MessagePack; peers expect this header all the same.
        web.SetRequestHeader("Content-Type", "application/json");
        if (Route().identified && !BackendIdentity::Token().empty()) {
            web.SetRequestHeader("Authorization", "Bearer " + BackendIdentity::Token());
        }
        return web.Send();
    }

    // One attempt.
    engine::Routine Send(TRequest sent, int seconds, std::shared_ptr<Call> call) {
        InFlight counted(inFlight_);
        const std::string address = url;
        const bool identified = Route().identified;
        if (identified) co_await AwaitToken();
        std::string tokenUsed = BackendIdentity::Token();
        auto op = Exchange(address, sent, seconds);
        co_await op;
        if (identified && op->responseCode() == 401 && BackendIdentity::Configured()) {
            BackendIdentity::Refused(tokenUsed);
            co_await AwaitToken();
            op = Exchange(address, sent, seconds);
            co_await op;
        }

        if (op->isNetworkError() || op->isHttpError()) {
            OnAttemptFailed();
            engine::Log::Error("Error While Sending: " + op->error());
            if (tryRequest < tryRequestMax) {
                SwitchUrl();
                engine::Log::Error("Try request again: " + backend_transport::TypeName(sent.type) +
                                   ". Using url: " + url);
                // Counted before the retry starts: a send that fails at once (no address) runs
                // its retry inside this call and would otherwise never reach the limit.
                ++tryRequest;
                StartCoroutine(Send(sent, seconds, call));
            } else {
                const std::string text = TransportFailureText(op->error());
                Answer(call, [&] { OnError(text); });
            }
            co_return;
        }

        if (identified) backend_transport::ReportSuccess(url);
        const auto& body = op->downloadHandler().data;
        if (body.empty()) {
            Answer(call, [&] { Process(nullptr); });
            co_return;
        }
        engine::Log::Info("Response of " + std::to_string(body.size()) + " bytes");
        auto decoded = engine::net::TryUnpack<TResponse>(body);
        if (!decoded) {
            engine::Log::Error("Cannot decode the answer to " + backend_transport::TypeName(sent.type) +
                               ": " + decoded.error);
            Answer(call, [&] { OnUndecodableAnswer(); });
            co_return;
        }
        engine::Log::Info("Request sucess: " + std::to_string(decoded->status));
        Answer(call, [&] { Process(&*decoded); });
    }
};
