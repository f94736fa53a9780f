/*
 * Packs a request into bytes, posts them from a coroutine with the install's session token and
 * passes the answer's bytes to a callback; two further components load a scene, fill a random test
 * user and time transform writes. Packing is done before the coroutine starts, so Send owns its
 * bytes and never refers to the caller's request. Res is read only once the answer is in, so a
 * callback replaced meanwhile receives the earlier request's answer.
 */
#include "tools/DeveloperTests.h"

#include <chrono>

#include "backend/BackendUrls.h"
#include "backend/identity/BackendIdentity.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/net/MsgPack.h"
#include "engine/net/WebRequest.h"
#include "framework/SceneNames.h"
#include "framework/debug/BPDebug.h"

namespace {
using VaskClientLib::Message::VaskRequestType;
using namespace VaskClientLib::Message::Impl::WorldBoss;
}  // namespace

// The type and the alternative held by `req` must agree: JOIN_WORLD_BOSS with a
// ReadWorldBossConfigRequest inside yields an empty body, not an error, and Request still posts
// it.
std::vector<uint8_t> TestScripts::Body(const TestScriptRequest& req, VaskRequestType type) {
    if (type == VaskRequestType::JOIN_WORLD_BOSS) {
        if (const auto* join = std::get_if<JoinWorldBossRequest>(&req)) return engine::net::Pack(*join);
    }
    if (type == VaskRequestType::READ_WORLD_BOSS_CONFIG) {
        if (const auto* read = std::get_if<ReadWorldBossConfigRequest>(&req)) return engine::net::Pack(*read);
    }
    return {};
}

void TestScripts::Request(const TestScriptRequest& req, VaskRequestType type) { StartCoroutine(Send(Body(req, type))); }

engine::Routine TestScripts::Send(std::vector<uint8_t> body) {
    const std::string address = backend_urls::Endpoint(backend_urls::kTestServer, backend_urls::kGeneralApiPath);
    engine::Log::Info("Send: " + std::to_string(body.size()));
    // The server trusts only a session's token: take the install's, as every backend send does.
    for (int step = 0; step < 2 && BackendIdentity::Token().empty(); ++step) {
        // Each pass settles its acquisition before the token is looked at again. After two passes,
        // or a null acquisition, the post goes ahead without the Authorization header.
        auto pending = BackendIdentity::Acquire();
        if (!pending) break;
        co_await pending;
        BackendIdentity::Settle(pending);
    }
    auto web = engine::net::WebRequest::Post(address, std::move(body));
    // The backend's usual header for its MessagePack bodies.
    web.SetRequestHeader("Content-Type", "application/json");
    if (!BackendIdentity::Token().empty()) web.SetRequestHeader("Authorization", "Bearer " + BackendIdentity::Token());
    // An unset address skips Send altogether, so the null check below covers both that and a Send
    // that returns nothing.
    auto op = address.empty() ? nullptr : web.Send();
    if (!op) {
        BPDebug::LogMessage("Error While Sending: the backend's test server is not configured", true);
        co_return;
    }
    co_await op;
    if (op->isNetworkError()) {
        BPDebug::LogMessage("Error While Sending: " + op->error(), true);
        co_return;
    }
    if (Res) Res(op->downloadHandler().data);
}

void TestPVPRanking::ClickPVPRanking() { engine::SceneManager::LoadScene(scene_names::kPvPRanking); }

void TestPVPRanking::ClickAddUser() {
    using engine::Random;
    pvpRankUser = PvPRankUser("DJSndfh" + std::to_string(Random::Range(0, 100000)),
                              "Lumis1" + std::to_string(Random::Range(0, 100000)), "", Random::Range(10, 1000),
                              Random::Range(1, 4), static_cast<PvPBadge>(Random::Range(0, 6)));
}

void TestTransformSpeed::Start() {
    myTransform = transform();
    // Logs the total for all iterations, not the time per write. The steady clock keeps a change
    // of the system time out of the measurement.
    const auto timed = [this](const char* way, auto&& write) {
        const auto start = std::chrono::steady_clock::now();
        for (int32_t i = 0; i < iterations; ++i) write();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        engine::Log::Info(std::string(way) + ": " + std::to_string(took.count()) + " ms");
    };
    const engine::Vector3 origin{0.0f, 0.0f, 0.0f};
    timed("GetComponent", [&] { GetComponent<engine::Transform>()->SetPosition(origin); });
    timed("transform", [&] { transform()->SetPosition(origin); });
    timed("field", [&] { myTransform->SetPosition(origin); });
    timed("property", [&] { MyTransform()->SetPosition(origin); });
}
