#include "services/CrossAdsManager.h"

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/time/NetworkReachability.h"
#include "framework/time/WebServiceConfig.h"
#include "services/FileCache.h"

namespace VASKPlugins {

namespace {

using nlohmann::json;

// A member read when it has the member's kind; anything else leaves the record's zero.
template <class T>
void Get(const json& j, const char* key, T& out) {
    out = engine::JsonGet<T>(j, key, out);
}

}  // namespace

void from_json(const json& j, AdsItem& a) {
    Get(j, "percentage", a.percentage);
    Get(j, "adsTitle", a.adsTitle);
    Get(j, "adsDescription", a.adsDescription);
    Get(j, "floatAdsImageUrl", a.floatAdsImageUrl);
    Get(j, "banerAdsImageUrl", a.banerAdsImageUrl);
    Get(j, "adsIconUrl", a.adsIconUrl);
    Get(j, "adsUrl", a.adsUrl);
    Get(j, "packageName", a.packageName);
    Get(j, "adsRate", a.adsRate);
    Get(j, "youtubeVideoId", a.youtubeVideoId);
    Get(j, "enableMoreGame", a.enableMoreGame);
    Get(j, "enableFloatAd", a.enableFloatAd);
    Get(j, "enableVideoAd", a.enableVideoAd);
}

void to_json(json& j, const AdsItem& a) {
    j = json{{"percentage", a.percentage},         {"adsTitle", a.adsTitle},
             {"adsDescription", a.adsDescription}, {"floatAdsImageUrl", a.floatAdsImageUrl},
             {"banerAdsImageUrl", a.banerAdsImageUrl}, {"adsIconUrl", a.adsIconUrl},
             {"adsUrl", a.adsUrl},                 {"packageName", a.packageName},
             {"adsRate", a.adsRate},               {"youtubeVideoId", a.youtubeVideoId},
             {"enableMoreGame", a.enableMoreGame}, {"enableFloatAd", a.enableFloatAd},
             {"enableVideoAd", a.enableVideoAd}};
}

// The record's members in its order; both directions walk the same list.
#define CROSS_ADS_MEMBERS(X)                                                                                      \
    X(showFloatAds) X(showListAds) X(upgradeVersion) X(clearCachedVersion) X(upgradeMessage) X(upgradeUrl)        \
    X(forceUpgrade) X(changeAdsDuration) X(interAdShowDuration) X(ironVideoShowPercent) X(ironVideoShowPercentNew) \
    X(avidlyVideoShowPercent) X(minDropBonusDuration) X(googlePlus) X(bannerShow) X(interShow)                    \
    X(admobInRestartGame) X(gameAdInter) X(gameAdInterUrl) X(gameAdInterDescription) X(admobBanner) X(admobInter)  \
    X(numPerShowInter) X(percentShowInapp) X(startDelayInter) X(adsTime) X(pvp4) X(adShowHandler)                 \
    X(maxDelayCountToEnableShowAd) X(percentShowInterOther) X(timeDelayVideoDoubleGold) X(timeDelayVideoFreeGold) \
    X(upgradeTitle) X(offCountSaveMe) X(countryIpUrl) X(houseAdMaxShowTimeInOneSession) X(houseAdMaxShowTimeInGame) \
    X(houseAdShowPercentage) X(vaskServerPvPPercentage) X(vaskServerTournamentPercentage) X(enableHourseVideoAd)   \
    X(bonusShipLimitMax) X(syncSaveGameDurcation) X(androidPhotonVersion) X(iosPhotonVersion)

void from_json(const json& j, CrossAdsConfig& c) {
#define READ_MEMBER(name) Get(j, #name, c.name);
    CROSS_ADS_MEMBERS(READ_MEMBER)
#undef READ_MEMBER
    if (auto it = j.find("adsList"); it != j.end() && it->is_array()) {
        c.hasAdsList = true;
        for (const json& item : *it) {
            if (item.is_object()) c.adsList.push_back(item.get<AdsItem>());
        }
    }
    if (auto it = j.find("combatPowerPvPRanges"); it != j.end() && it->is_array()) {
        for (const json& v : *it) {
            if (v.is_number()) c.combatPowerPvPRanges.push_back(v.get<float>());
        }
    }
}

void to_json(json& j, const CrossAdsConfig& c) {
    j = json::object();
#define WRITE_MEMBER(name) j[#name] = c.name;
    CROSS_ADS_MEMBERS(WRITE_MEMBER)
#undef WRITE_MEMBER
    if (c.hasAdsList) j["adsList"] = c.adsList;
    j["combatPowerPvPRanges"] = c.combatPowerPvPRanges;
}

std::optional<CrossAdsConfig> DefaultCrossAdsConfig() {
    const auto text = engine::Resources::LoadText("DefaultConfig_Android");
    if (!text) return std::nullopt;
    auto parsed = engine::TryParseJson(*text);
    if (!parsed || !parsed.value->is_object() || !engine::FloatsFitIntegers(*parsed.value)) {
        engine::Log::Error("CrossAdsManager: the built-in configuration does not read");
        return std::nullopt;
    }
    return parsed.value->get<CrossAdsConfig>();
}

std::string CrossAdsManager::ConfigUrl(const char* file) {
    const std::string base = WebServiceConfig::Get(WebServiceConfig::kCdnUrl);
    return base.empty() ? std::string() : base + file;
}

void CrossAdsManager::Awake() {
    mTxtDownloader = gameObject()->AddComponent<TxtDownloader>();
    TextureDownloader::Instance()->Init(kTextureReloadHours, false);
    mTxtDownloader->Init("Config", kConfigReloadHours);
}

void CrossAdsManager::Preload(const std::string& androidConfigFileUrl, const std::string& /*iosConfigFileUrl*/,
                              std::function<void(const std::optional<CrossAdsConfig>&)> callback) {
    if (isConfigLoading) {
        if (config && callback) callback(config);
        return;
    }
    isConfigLoading = true;
    callback_ = std::move(callback);
    if (config) {
        Answer(config);
        return;
    }
    TxtDownloader* cache = mTxtDownloader.get();
    // The reload test is made only once a file has been written.
    if (cache && cache->IsFileExit() && !cache->IsNeedReload()) {
        auto cached = cache->ReadFromSDCard<CrossAdsConfig>();
        if (!cached) engine::Log::Warning("CrossAdsManager: the cached configuration does not read");
        Answer(std::move(cached));
        return;
    }
    engine::Log::Info("DownloadConfig .....");
    if (!NetworkReachability::IsReachable()) Answer(std::nullopt);
    if (androidConfigFileUrl.empty()) {
        Answer(std::nullopt);
        return;
    }
    engine::Ref<CrossAdsManager> self(this);
    StartCoroutine(BPNetworkUtils::DownloadTxt<CrossAdsConfig>(
        androidConfigFileUrl,
        [self](CrossAdsConfig fresh) {
            if (self) self->Downloaded(fresh);
        },
        [self](const std::string& error) {
            engine::Log::Info("DownloadConfig .....error " + error);
            if (self) self->Answer(std::nullopt);
        }));
}

void CrossAdsManager::Downloaded(const CrossAdsConfig& fresh) {
    TxtDownloader* cache = mTxtDownloader.get();
    std::optional<CrossAdsConfig> previous;
    if (cache && cache->IsFileExit()) previous = cache->ReadFromSDCard<CrossAdsConfig>();
    if (cache) cache->WriteDataToSDCard(nlohmann::json(fresh).dump());
    if (previous && previous->clearCachedVersion < fresh.clearCachedVersion) {
        TextureDownloader::Instance()->Init(kTextureReloadHours, true);
    }
    Answer(fresh);
}

void CrossAdsManager::Answer(std::optional<CrossAdsConfig> loaded) {
    if (!loaded) loaded = DefaultCrossAdsConfig();
    config = std::move(loaded);
    if (!config || !config->hasAdsList) isConfigLoading = false;
    if (callback_) callback_(config);
}

}  // namespace VASKPlugins
