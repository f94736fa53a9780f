#include "services/VASKAnalyticManager.h"

#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "framework/flags/FlagManager.h"
#include "profile/StoredKeys.h"

namespace {
bool Reachable() { return engine::Device::internetReachability() != engine::NetworkReachability::NotReachable; }
}  // namespace

void VASKAnalyticManager::Start() {
    id = engine::Device::deviceUniqueIdentifier();
    os = "Android";
    // Only a manager that is already up: asking for its instance would start a geolocation.
    if (auto* flags = FlagManager::Existing(); flags && flags->GetIsReady())
        country = flags->GetMyContryCode();
}

void VASKAnalyticManager::FirstOpenReport() {
    if (!Reachable() || engine::Prefs::GetInt(stored_keys::VASKFISRT_OPEN, 1) != 1) return;
    engine::Prefs::SetInt(stored_keys::VASKFISRT_OPEN, 0);
    Report report;
    report.kind = "FIRST_OPEN";
    sentReports.push_back(std::move(report));
}

void VASKAnalyticManager::LTVReport(ActivityType activityType, std::optional<std::string> network, float amount,
                                    std::optional<std::string> currency) {
    if (!Reachable()) return;
    sentReports.push_back(Report{"USER_ACTIVITY", activityType, std::move(network), amount, std::move(currency)});
}
