/*
 * Keeps one repeating report running: a pass builds the player's record, hands it with the room id
 * to the sender added in Awake, then waits out the cycle. Answers come back through the virtual
 * handlers, so a derived screen changes what is sent and how it is read without touching the loop.
 */
#include "pvp/survival/SurviveBase.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "framework/GameContext.h"
#include "framework/StoredKeys.h"
#include "pvp/survival/SurvivalKeys.h"
#include "pvp/survival/SurvivalRequests.h"

void SurviveBase::Awake() {
    mPushDataPvPSurvivalBehaviour = gameObject()->AddComponent<survival::PushDataPvPSurvivalBehaviour>();
    roomId = InitRoomId();
}

Clan::PvPSurvivalUser SurviveBase::GetSuvivalUserInfo() {
    Clan::PvPSurvivalUser user;
    user.id = GameContext::Instance()->suvivalId;
    user.name = engine::Prefs::GetString(stored_keys::NAME_USER, "NoName");
    engine::Log::Info("My ID = " + user.id);
    return user;
}

std::string SurviveBase::StoredRoomId() { return engine::Prefs::GetString(survival::kRoomIdKey, ""); }

void SurviveBase::StartPing() {
    StopPing();
    pingCoroutine = StartCoroutine(PingLoop());
}

void SurviveBase::StopPing() {
    if (pingCoroutine) StopCoroutine(pingCoroutine);
    pingCoroutine = {};
}

// The restart sends a report at once, then waits by the new delay. StopAllCoroutines also ends
// coroutines a derived class started on this component.
void SurviveBase::ChangePingCycle(int delay) {
    pingCycle = delay;
    StopAllCoroutines();
    pingCoroutine = {};
    StartPing();
}

engine::Routine SurviveBase::PingLoop() {
    for (;;) {
        PingInfo();
        co_await engine::WaitForSeconds{static_cast<float>(pingCycle)};
    }
}

void SurviveBase::PingInfo() { Push(GetSuvivalUserInfo(), 1); }

void SurviveBase::Push(const Clan::PvPSurvivalUser& data, int tries) {
    if (!mPushDataPvPSurvivalBehaviour) return;
    // An answer may come after the screen is gone; the empty reference then drops it.
    engine::Ref<SurviveBase> self(this);
    mPushDataPvPSurvivalBehaviour->Send(
        data, roomId, [self](const Clan::PushDataPvPSurvivalResponse& res) { if (self) self->OnPingSuccess(res); },
        [self](const std::string& error) { if (self) self->OnPingFaild(error); }, tries);
}

void SurviveBase::OnPingFaild(const std::string& error) { engine::Log::Info("OnPingFaild " + error); }
