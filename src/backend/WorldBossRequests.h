#pragma once
// The world boss's requests: its configuration, its top list, the leave report and one turn's
// damage. Each call keeps its own caller's callbacks.
#include <functional>
#include <optional>
#include <string>

#include "backend/RequestBehaviour.h"
#include "backend/messages/EventMessages.h"

namespace boss_wire = VaskClientLib::Message::Impl::WorldBoss;

// The lucky player a boss names (its `luckyUser` text, JSON).
struct UserLucky {
    std::string id;
    std::string name;
    int32_t idLukyReward = 0;
    // nullopt for text that is not an object; members of the wrong kind read as empty or 0.
    static std::optional<UserLucky> Parse(const std::string& json);
};

// Reads the boss into GAMESTATE::bossWorld; a new boss id starts the per-boss counters anew.
class ReadDataBossWorld : public RequestBehaviour<boss_wire::ReadWorldBossConfigRequest, boss_wire::ReadWorldBossConfigResponse> {
public:
    void RequestDataBoss(std::function<void(bool)> done, std::function<void(const std::string&)> onError);
    void Process(const boss_wire::ReadWorldBossConfigResponse* data) override;
    void OnError(const std::string& error) override;
    // The config answer's effect on the stored counters (a new boss resets them).
    static void HandleConfig(const WorldBossConfig& boss);

private:
    std::function<void(bool)> result;
    std::function<void(const std::string&)> error;
};

class ReadTopBossWorld : public RequestBehaviour<boss_wire::ReadTopWorldBossRequest, boss_wire::ReadTopWorldBossResponse> {
public:
    void RequestTopBossWorld(const std::string& id, int bossId, std::function<void(bool)> done);
    void Process(const boss_wire::ReadTopWorldBossResponse* data) override;
    void OnError(const std::string& error) override;

private:
    std::function<void(bool)> result;
};

// The server's answer to a turn bought for gold: its status (0 when the turn is the player's)
// and the gold it recorded for it, the only amount the device takes.
struct BoughtTurn {
    int32_t status = 0;
    int32_t price = 0;
};

// Joins the fight (or, with `left`, leaves it). The server counts a turn's damage only from a
// player who joined, so a turn joins as it starts and a report joins first when it has not.
class JoinBossWorld : public RequestBehaviour<boss_wire::JoinWorldBossRequest, boss_wire::JoinWorldBossResponse> {
public:
    // `done` (when given) hears whether the server took it.
    void RequestJoinBossWorld(bool left, int bossId, std::function<void(bool)> done = {});
    // Joins and buys a turn for `price` gold under the device's purchase id `purchase`;
    // `answer` hears the server's answer, or nullopt when none came.
    void RequestBuyTurn(int bossId, int price, const std::string& purchase,
                        std::function<void(std::optional<BoughtTurn>)> answer);
    void Process(const boss_wire::JoinWorldBossResponse* data) override;
    void OnError(const std::string& error) override;
    // The boss the server last took this install's join for; 0 before any, or after a leave.
    int joinedBossId() const { return joinedBossId_; }

private:
    std::function<void(bool)> result;
    std::function<void(std::optional<BoughtTurn>)> bought;
    bool leaving = false;
    int bossOfCall = 0;
    int joinedBossId_ = 0;
};

// A world-boss turn starts: the player joins the boss's fight before any of its damage is sent.
void JoinWorldBossTurn(int bossId);

// Reports one turn's damage; an answer with the boss makes it GAMESTATE's (the shared hit points
// as every player's damage left them). `noTurn` runs when the server refused the report because
// it holds no turn of this player (before `done(false)`).
class PushDameUser : public RequestBehaviour<boss_wire::DamageWorldBossRequest, boss_wire::DamageWorldBossResponse> {
public:
    void RequestDataBoss(const WorldBossUser& user, std::function<void(bool)> done, std::function<void()> noTurn = {});
    void Process(const boss_wire::DamageWorldBossResponse* data) override;
    void OnError(const std::string& error) override;

private:
    void Report(const WorldBossUser& user);
    std::function<void(bool)> result;
    std::function<void()> refusedNoTurn;
};
