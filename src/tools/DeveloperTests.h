#pragma once
// Small components developers keep for trying things out; nothing in the game's flow calls them.
//
// TestScripts posts one world-boss request to the backend's test server ("/api1/as/pack" on the
// test-server address of the web-service settings; unset, nothing is sent) and hands the raw
// answer to `Res`. TestPVPRanking opens the PvP ranking and makes random test users. (The
// same transform timings are also benchmarks.) TestTransformSpeed times four ways of reaching an
// object's transform on its first frame and logs them.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "backend/messages/EventMessages.h"
#include "backend/messages/RequestTypes.h"
#include "engine/Routine.h"
#include "framework/Singleton.h"
#include "engine/Transform.h"
#include "competitions/boards/PvPBoards.h"

// The requests TestScripts serialises; any other kind goes with an empty body.
using TestScriptRequest = std::variant<std::monostate, VaskClientLib::Message::Impl::WorldBoss::JoinWorldBossRequest,
                                       VaskClientLib::Message::Impl::WorldBoss::ReadWorldBossConfigRequest>;

class TestScripts : public Singleton<TestScripts> {
public:
    // Receives the answer's bytes; set by the caller.
    std::function<void(const std::vector<uint8_t>&)> Res;

    // Posts `req` (as MessagePack for JOIN_WORLD_BOSS and READ_WORLD_BOSS_CONFIG, with an empty
    // body for any other type) and waits for the answer on this component.
    void Request(const TestScriptRequest& req, VaskClientLib::Message::VaskRequestType type);

    // The body Request sends for `req` and `type`.
    static std::vector<uint8_t> Body(const TestScriptRequest& req, VaskClientLib::Message::VaskRequestType type);

private:
    engine::Routine Send(std::vector<uint8_t> body);
};

class TestPVPRanking : public engine::Component {
public:
    PvPRankUser pvpRankUser;

    // Loads the PvP ranking scene.
    void ClickPVPRanking();
    // Makes a random test user and keeps it in pvpRankUser.
    void ClickAddUser();
};

class TestTransformSpeed : public engine::Component {
public:
    engine::Transform* myTransform = nullptr;
    int32_t iterations = 1000000;

    // Keeps the transform, then logs the time of `iterations` position writes each way: a
    // component look-up per write, the engine's accessor per write, the kept field, and the kept
    // field through a property.
    void Start() override;

    engine::Transform* MyTransform() const { return myTransform; }
};
