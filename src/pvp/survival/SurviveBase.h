#pragma once
// The survival arena's report loop: every `pingCycle` seconds (the first at once) the player's
// survival record goes to the server room, whose answer tells the screen what the room is doing.
// The waiting room and the match each derive their own report and their reading of the answer.
#include <string>

#include "backend/messages/SurvivalMessages.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Object.h"

namespace survival {
class PushDataPvPSurvivalBehaviour;
}

class SurviveBase : public engine::Component {
public:
    engine::Ref<survival::PushDataPvPSurvivalBehaviour> mPushDataPvPSurvivalBehaviour;
    std::string roomId;
    int pingCycle = 5;
    engine::Coroutine pingCoroutine{};

    void Awake() override;
    void StartPing();
    void StopPing();
    void ChangePingCycle(int delay);

    virtual void PingInfo();
    virtual std::string InitRoomId() { return {}; }
    virtual void OnPingSuccess(const Clan::PushDataPvPSurvivalResponse&) {}
    virtual void OnPingFaild(const std::string& error);

    // The player's record in every survival message: this run's survival id and the stored name.
    static Clan::PvPSurvivalUser GetSuvivalUserInfo();
    // The room id of the last join.
    static std::string StoredRoomId();

protected:
    // Pushes `data` with `tries` attempts; the answer reaches OnPingSuccess, a failure OnPingFaild.
    void Push(const Clan::PvPSurvivalUser& data, int tries);

private:
    engine::Routine PingLoop();
};
