#pragma once
// The house cross-promotion manager: loads the cross-promotion configuration once per run (from
// its cache file, or by download from the game's file host, else the built-in default) and holds
// it for the game settings it carries.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Object.h"
#include "framework/Singleton.h"

namespace VASKPlugins {

class TxtDownloader;

// One advertised app of the configuration.
struct AdsItem {
    float percentage = 0.0f;
    std::string adsTitle, adsDescription, floatAdsImageUrl, banerAdsImageUrl, adsIconUrl, adsUrl, packageName, adsRate,
        youtubeVideoId;
    bool enableMoreGame = false, enableFloatAd = false, enableVideoAd = false;
};

// The downloaded cross-promotion configuration. Absent members read as false, 0 or empty; the
// record has no defaults of its own.
struct CrossAdsConfig {
    bool showFloatAds = false;
    bool showListAds = false;
    int upgradeVersion = 0;
    int clearCachedVersion = 0;
    std::string upgradeMessage, upgradeUrl;
    bool forceUpgrade = false;
    float changeAdsDuration = 0, interAdShowDuration = 0, ironVideoShowPercent = 0, ironVideoShowPercentNew = 0,
          avidlyVideoShowPercent = 0, minDropBonusDuration = 0;
    bool googlePlus = false, bannerShow = false, interShow = false, admobInRestartGame = false, gameAdInter = false;
    std::string gameAdInterUrl, gameAdInterDescription, admobBanner, admobInter;
    std::vector<AdsItem> adsList;
    bool hasAdsList = false;  // the file named an adsList
    int numPerShowInter = 0, percentShowInapp = 0, startDelayInter = 0, adsTime = 0, pvp4 = 0;
    std::string adShowHandler;
    std::vector<float> combatPowerPvPRanges;
    int maxDelayCountToEnableShowAd = 0, percentShowInterOther = 0, timeDelayVideoDoubleGold = 0,
        timeDelayVideoFreeGold = 0;
    std::string upgradeTitle;
    bool offCountSaveMe = false;
    std::string countryIpUrl;
    int houseAdMaxShowTimeInOneSession = 0, houseAdMaxShowTimeInGame = 0;
    float houseAdShowPercentage = 0, vaskServerPvPPercentage = 0, vaskServerTournamentPercentage = 0;
    bool enableHourseVideoAd = false;
    int bonusShipLimitMax = 0;  // pickups of one bonus ship per round
    int syncSaveGameDurcation = 0;
    std::string androidPhotonVersion, iosPhotonVersion;
};
void from_json(const nlohmann::json& j, AdsItem& item);
void to_json(nlohmann::json& j, const AdsItem& item);
void from_json(const nlohmann::json& j, CrossAdsConfig& config);
void to_json(nlohmann::json& j, const CrossAdsConfig& config);

class CrossAdsManager : public VASKPlugins::Singleton<CrossAdsManager> {
public:
    // The configuration file's name on the game's file host.
    static constexpr const char* kAndroidConfigFile = "CrossAdsConfigAndroid_voidrush.txt";
    static constexpr const char* kIosConfigFile = "CrossAdsConfigIOS_voidrush.txt";
    static constexpr int kConfigReloadHours = 72;
    static constexpr int kTextureReloadHours = 8640;

    void Awake() override;

    // Loads the configuration once per run and answers with it; a call while a load is under way
    // answers at once with what is loaded, or not at all when nothing is yet. Without network the
    // caller hears the built-in default at once and again when the download ends.
    void Preload(const std::string& androidConfigFileUrl, const std::string& iosConfigFileUrl,
                 std::function<void(const std::optional<CrossAdsConfig>&)> callback);
    // The configuration file's address on the game's file host; empty when none is configured.
    static std::string ConfigUrl(const char* file);

    // Disables the floating cross-promotion advert when one exists in the scene; never creates
    // the manager just to hide nothing.
    static void HideFloatAds();
    bool floatAdsShown = false;
    bool isConfigLoading = false;
    // None until loaded.
    static inline std::optional<CrossAdsConfig> config;
    static void ResetStatics() { config.reset(); }

private:
    void Answer(std::optional<CrossAdsConfig> loaded);
    void Downloaded(const CrossAdsConfig& fresh);
    std::function<void(const std::optional<CrossAdsConfig>&)> callback_;
    engine::Ref<TxtDownloader> mTxtDownloader;
};

// The built-in configuration shipped with the game ("DefaultConfig_Android" in the resources).
std::optional<CrossAdsConfig> DefaultCrossAdsConfig();

}  // namespace VASKPlugins
