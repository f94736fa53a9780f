/*
 * Hands installation reports to four sender components that share one id, os and country. Awake
 * creates the senders and Start fills in the shared values, so reports belong after both. Each
 * report method checks reachability first and returns without a trace when offline.
 */
#include "services/VASKAnalyticManager.h"

#include "backend/reports/ReportBehaviours.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "framework/flags/FlagManager.h"
#include "framework/StoredKeys.h"

void VASKAnalyticManager::Awake() {
    userActivityBehaviour = gameObject()->AddComponent<UserActivityBehaviour>();
    userRetentionBehaviour = gameObject()->AddComponent<UserRetentionBehaviour>();
    firstOpenBehaviour = gameObject()->AddComponent<FirstOpenBehaviour>();
    sessionStartBehaviour = gameObject()->AddComponent<SessionStartBehaviour>();
}

void VASKAnalyticManager::Start() {
    // Read once here and reused, so reports from this manager carry the same device id.
    id = engine::Device::deviceUniqueIdentifier();
    os = "Android";
    // Only a manager that is already up: asking for its instance would start a geolocation.
    if (auto* flags = FlagManager::Existing(); flags && flags->GetIsReady())
        country = flags->GetMyContryCode();
}

bool VASKAnalyticManager::IsNetworkAvailable() {
    return engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
}

void VASKAnalyticManager::FirstOpenReport() {
    // A missing key reads as 1, which means not yet reported. An offline call returns before the
    // flag is changed, so a later call can still send the report.
    if (!IsNetworkAvailable() || engine::Prefs::GetInt(stored_keys::VASKFISRT_OPEN, 1) != 1) return;
    engine::Prefs::SetInt(stored_keys::VASKFISRT_OPEN, 0);
    firstOpenBehaviour->Send(id, os, country);
}

void VASKAnalyticManager::SessionStart() {
    // Reachability is tested before the wait and not again after it.
    if (!IsNetworkAvailable()) return;
    StartCoroutine(ISessionStart());
}

engine::Routine VASKAnalyticManager::ISessionStart() {
    co_await engine::WaitForSeconds{10.0f};
    sessionStartBehaviour->Send(id, os, country);
}

void VASKAnalyticManager::RetentionReport(std::optional<std::string> campaign) {
    if (!IsNetworkAvailable()) return;
    userRetentionBehaviour->Send(id, os, country, std::move(campaign));
}

void VASKAnalyticManager::LTVReport(ActivityType activityType, std::optional<std::string> network, float amount,
                                    std::optional<std::string> currency) {
    if (!IsNetworkAvailable()) return;
    // The arguments given as no value and 0 are the same for every activity type; the caller
    // decides only the type, network, amount and currency.
    userActivityBehaviour->Send(id, os, country, std::nullopt, std::move(network), 0, activityType, amount,
                                std::move(currency));
}
