/*
 * Looks up the run's context and runs its start-up steps. Instance tries Existing first, which
 * returns the cached pointer while StandInHolds accepts it and otherwise uses the base lookup.
 */
#include "framework/GameContext.h"

#include "backend/messages/SurvivalMessages.h"
#include "framework/StandInCount.h"
#include "framework/utils/StringUtils.h"

namespace {
singleton_detail::BuiltCount built;
}  // namespace

GameContext* GameContext::Existing() {
    if (GameContext* cached = _instance.get(); singleton_detail::StandInHolds(cached, built)) return cached;
    return TSingleton<GameContext>::Existing();
}

GameContext* GameContext::Instance() {
    if (GameContext* found = Existing()) return found;
    return TSingleton<GameContext>::Instance();
}

GameContext::GameContext() : survivalGameConfig_(std::make_unique<Clan::JoinPvPSurvivalResponse>()) { ++built.built; }

// Defined here because unique_ptr needs the complete message type to delete it, and the header
// only declares it.
GameContext::~GameContext() = default;

Clan::JoinPvPSurvivalResponse& GameContext::survivalGameConfig() { return *survivalGameConfig_; }

void GameContext::Awake() { suvivalId = StringUtils::RandomString(10); }

void GameContext::Start() {
    Invoke("LoadAds", 10.0f, [this] { LoadAds(); });
}

void GameContext::LoadAds() { loadAds.CallIfSet(); }

// Throws std::logic_error when the hook is unset, unlike LoadAds, which only logs.
void GameContext::CheckSaveBacthData() { saveBatchData(); }
