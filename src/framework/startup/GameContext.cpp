/*
 * Owns the survival join response, draws a ten-character id on Awake and, ten seconds after Start,
 * reaches for the ad manager's instance through a delayed call. Saving batch data is handed on to
 * SyncGameManager.
 */
#include "framework/startup/GameContext.h"

#include "backend/messages/SurvivalMessages.h"
#include "framework/utils/StringUtils.h"
#include "profile/SyncGameManager.h"
#include "services/IronSourceManager.h"

GameContext::GameContext() : survivalGameConfig_(std::make_unique<Clan::JoinPvPSurvivalResponse>()) {}

GameContext::~GameContext() = default;

Clan::JoinPvPSurvivalResponse& GameContext::survivalGameConfig() { return *survivalGameConfig_; }

void GameContext::Awake() { suvivalId = StringUtils::RandomString(10); }

void GameContext::Start() {
    Invoke("LoadAds", 10.0f, [this] { LoadAds(); });
}

void GameContext::LoadAds() { IronSourceManager::Instance(); }

void GameContext::CheckSaveBacthData() { SyncGameManager::Instance()->SaveBatchData(); }
