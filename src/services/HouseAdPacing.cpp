/*
 * Paces house interstitials by package: the handler finds an app's record, which checks the run
 * and install counts and then rolls the percentage, and MarkShowSuccess has to be called after
 * each show because that is what raises the counts.
 */
#include "services/HouseAdPacing.h"

#include "engine/Prefs.h"
#include "engine/Random.h"
#include "framework/StoredKeys.h"
#include "services/CrossAdsManager.h"

namespace VASKPlugins {

std::string HouseAdShowConfig::StoredKey(const std::string& packageName) {
    return stored_keys::CURRENT_SHOW_TIME_IN_GAME + packageName;
}

// The key uses the member packageName, not `package`, which has been moved from; this works
// because packageName is declared first and so initialised first.
HouseAdShowConfig::HouseAdShowConfig(std::string package, const CrossAdsConfig& config)
    : packageName(std::move(package)),
      maxShowTimeInOneSession(config.houseAdMaxShowTimeInOneSession),
      maxShowTimeInGame(config.houseAdMaxShowTimeInGame),
      currentShowTimeInGame(engine::Prefs::GetInt(StoredKey(packageName), 0)),
      showPercentage(config.houseAdShowPercentage) {}

bool HouseAdShowConfig::IsOutOfTurn() const {
    return currentShowTimeInGame >= maxShowTimeInGame || currentShowTimeInOneSession >= maxShowTimeInOneSession;
}

bool HouseAdShowConfig::IsShouldShowAd() const {
    if (IsOutOfTurn()) return false;
    // With 30, rolls 1 to 29 pass, 29 of 99; at 1 or below none does, and 100 passes them all.
    return static_cast<float>(engine::Random::Range(1, 100)) < showPercentage;
}

void HouseAdShowConfig::MarkShowSuccess() {
    ++currentShowTimeInGame;
    engine::Prefs::SetInt(StoredKey(packageName), currentShowTimeInGame);
    ++currentShowTimeInOneSession;
}

InterAdShowHandler::InterAdShowHandler(const CrossAdsConfig& config) {
    // A package listed twice keeps one record, as try_emplace ignores the second.
    for (const AdsItem& item : config.adsList) mHouseAdShowConfigs.try_emplace(item.packageName, item.packageName, config);
}

bool InterAdShowHandler::IsOutOfTurn(const AdsItem& item) const {
    auto it = mHouseAdShowConfigs.find(item.packageName);
    return it == mHouseAdShowConfigs.end() || it->second.IsOutOfTurn();
}

bool InterAdShowHandler::IsShouldShowAd(const AdsItem& item) const {
    auto it = mHouseAdShowConfigs.find(item.packageName);
    return it != mHouseAdShowConfigs.end() && it->second.IsShouldShowAd();
}

void InterAdShowHandler::MarkShowSuccess(const AdsItem& item) {
    auto it = mHouseAdShowConfigs.find(item.packageName);
    if (it != mHouseAdShowConfigs.end()) it->second.MarkShowSuccess();
}

}  // namespace VASKPlugins
