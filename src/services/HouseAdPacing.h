#pragma once
// How often one advertised app's house interstitial may show: at most so many times in a run
// and so many over the life of the install (that count is stored per package), and then only
// on a roll of the configured percentage.
#include <map>
#include <string>

namespace VASKPlugins {

struct AdsItem;
struct CrossAdsConfig;

class HouseAdShowConfig {
public:
    HouseAdShowConfig() = default;
    HouseAdShowConfig(std::string packageName, const CrossAdsConfig& config);
    std::string packageName;
    int maxShowTimeInOneSession = 0;
    int maxShowTimeInGame = 0;
    int currentShowTimeInOneSession = 0;
    int currentShowTimeInGame = 0;
    float showPercentage = 0;

    bool IsOutOfTurn() const;
    // Out of turn: false; otherwise a roll of 1..99 below the percentage.
    bool IsShouldShowAd() const;
    void MarkShowSuccess();
    static std::string StoredKey(const std::string& packageName);
};

class InterAdShowHandler {
public:
    InterAdShowHandler() = default;
    explicit InterAdShowHandler(const CrossAdsConfig& config);
    std::map<std::string, HouseAdShowConfig> mHouseAdShowConfigs;

    // An app without an entry is always out of turn and never shown.
    bool IsOutOfTurn(const AdsItem& item) const;
    bool IsShouldShowAd(const AdsItem& item) const;
    void MarkShowSuccess(const AdsItem& item);
};

}  // namespace VASKPlugins
