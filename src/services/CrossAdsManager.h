#pragma once
// The house cross-promotion manager: loads the cross-promotion configuration once per run (from
// its cache file, or by download from the game's file host, else the built-in default) and holds
// it for the game settings it carries.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/Singleton.h"
#include "services/HouseAdPacing.h"

namespace VASKPlugins {

class TxtDownloader;
class FloatAdManager;
class InterstitialAdLoader;
class VideoAdLoader;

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
    // Prepares the house ads when not done yet and shows the floating advert at its default
    // place: tilted 10 degrees either way, 120 units square near the top left corner.
    void ShowFloatAds();
    // The same at a screen position and size, tilted by `rotation` degrees.
    void ShowFloatAds(engine::Vector2 atPos, engine::Vector2 size, float rotation);
    bool floatAdsShown = false;
    // The floating advert of the scene, else one made from its template under the ads' canvas.
    void FindOrLoadFloatAd();
    // Parents `child` under the ads' own canvas (made once, kept across scenes).
    void FindAndAssignParentForAd(engine::GameObject* child);
    static constexpr const char* kCanvasTemplate = "Canvas";
    engine::Ref<engine::Transform> parentCanvas;
    engine::Ref<FloatAdManager> floatAdsManager;

    // --- the ad-list sequence: every app in list order, one every 10 seconds ---
    static constexpr float kAdListSeconds = 10.0f;
    void ShowAdList();
    void HideAdList();
    void ShowSequenceInterAd();
    std::optional<AdsItem> nextInterAdListItem;
    bool showNextListItemVideoAds = false;
    int nextInterAdListItemIndex = 0;
    int tryShowAdInterAdListFaildCount = 0;
    bool isConfigLoading = false;
    // None until loaded.
    static inline std::optional<CrossAdsConfig> config;
    static void ResetStatics() {
        config.reset();
        sdkLevel = 33;
    }

    // --- the house interstitials ---
    // Once per run, with a configuration: the per-app caps, the not-installed apps and those
    // with a floating picture, their pictures requested, and the first app of the rotation.
    void CheckLoadAdTexture();
    bool isLoadingAdTexture = false;
    // Weighted rotation: the lowest timer / percentage wins (the first on a tie; an app with
    // weight 0 never), and its timer grows by changeAdsDuration. -1 when none qualifies.
    int GetNextAdIndex();
    static std::vector<AdsItem> ParseNotInstallAdList(const std::vector<AdsItem>& list);
    static std::vector<AdsItem> ParseFloatAdList(const std::vector<AdsItem>& list);
    // Copies `list`, gives each app a timer of 1 and requests its pictures without waiting.
    void LoadFromSDCardOrDownloadTexture(const std::vector<AdsItem>& list, std::vector<float>& timers,
                                         std::vector<AdsItem>& cached);
    // The text after the last "=" of a store link (all of it without one).
    static std::string ParsePackageName(const std::string& adsUrl);
    // An advertised picture's address: a bare file name is a file on the game's file host.
    static std::string ResolveAdUrl(const std::string& url);
    // Whether the next house interstitial may show now; an app out of turn moves the rotation on.
    bool IsShouldShowInterHouseAd();
    // Shows the next house interstitial when allowed and ready: true when one is on screen (the
    // callback then runs once it has hidden); false when nothing showed (no callback).
    bool ShowInterAd(std::function<void()> animHideCompletedCallback);
    void LoadInterAd(bool forceReload);
    // The platform's API level (this build answers as a current phone).
    static int GetSDKLevel() { return sdkLevel; }
    static inline int sdkLevel = 33;

    std::vector<AdsItem> cachedAdList;
    std::vector<float> showedInterAdTimers;
    std::vector<AdsItem> listNotInstalls, floatAdList;
    std::vector<AdsItem> cachedFloatAdList;
    std::vector<float> showedFloatAdTimers;
    std::optional<AdsItem> nextInterAds;
    bool showNextVideoAds = false;
    int tryShowInterAdFaildCount = 0;
    InterAdShowHandler mInterAdShowHandler;
    engine::Ref<InterstitialAdLoader> mInterstitialAdLoader;
    engine::Ref<VideoAdLoader> mVideoAdLoader;

private:
    void MoveToNextInterAd();
    void PreloadNexInterAdItemList(bool forceReload);
    void Answer(std::optional<CrossAdsConfig> loaded);
    void Downloaded(const CrossAdsConfig& fresh);
    std::function<void(const std::optional<CrossAdsConfig>&)> callback_;
    engine::Ref<TxtDownloader> mTxtDownloader;
};

// The weighted rotation of advertised apps: the lowest timer / weight wins (ties to the
// earlier app, weight 0 never), and the winner's timer grows by `step`. -1 when none qualifies.
int WeightedAdIndex(const std::vector<AdsItem>& list, std::vector<float>& timers, float step);

// The built-in configuration shipped with the game ("DefaultConfig_Android" in the resources).
std::optional<CrossAdsConfig> DefaultCrossAdsConfig();

}  // namespace VASKPlugins
