#include <nlohmann/json.hpp>

#include "backend/identity/BackendIdentity.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "framework/time/WebServiceConfig.h"
#include "platform/analytics/AnalyticsUploader.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "profile/StoredKeys.h"
#include "profile/SyncGameManager.h"
#include "services/AnalysticManager.h"
#include "services/CrossAdsManager.h"

// --- AnalysticManager ---

namespace {

// The analytics sink of the game's server, when one is configured.
bool SinkReady() {
    if (analytics::AnalyticsUploader::Configured()) return true;
    std::string url = WebServiceConfig::Get(WebServiceConfig::kAnalyticsUrl);
    if (url.empty()) return false;
    analytics::AnalyticsUploader::Configure(std::move(url), [] { return BackendIdentity::Token(); });
    return true;
}

}  // namespace

void AnalysticManager::LogEvent(std::string name, std::vector<std::pair<std::string, std::string>> parameters) {
    if (SinkReady()) analytics::AnalyticsUploader::Queue(name, parameters);
    if (events_.size() >= kMaxEvents) events_.pop_front();
    events_.push_back({std::move(name), std::move(parameters)});
}

void AnalysticManager::SetUserProperty(const std::string& name, const std::string& value) {
    if (SinkReady()) analytics::AnalyticsUploader::SetUserProperty(name, value);
    properties_[name] = value;
}

void AnalysticManager::SetPropertiesUser() {
    SetUserProperty("Level", std::to_string(DecodeData::Get(GAMESTATE::LEVEL, 1)));
    SetUserProperty("Crystal", std::to_string(DecodeData::Get(GAMESTATE::CRYSTAl, 0)));
    SetUserProperty("Gold", std::to_string(DecodeData::Get(GAMESTATE::GOLD, 0)));
    SetUserProperty("CombatPower", std::to_string(ItemManager::combatPower));
    SetUserProperty("Piece", std::to_string(ItemManager::GetPiece()));
}

std::string AnalysticManager::UserProperty(const std::string& name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? std::string() : it->second;
}

void AnalysticManager::PercentDropHttpReq(const std::string& result, const std::string& url) {
    LogEvent("PercentDropHttpReq", {{"Result", result}, {"Url", url}});
}

void AnalysticManager::SetAFConvertionDataProperties(const std::string& data) {
    auto parsed = engine::ParseJson(data);
    if (!parsed || !parsed->is_object()) return;
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
        SetUserProperty(it.key(), it->is_string() ? it->get<std::string>() : it->dump());
    }
}

// --- CrossAdsManager ---

void VASKPlugins::CrossAdsManager::HideFloatAds() {
    if (auto* m = CrossAdsManager::Existing()) m->floatAdsShown = false;
}
