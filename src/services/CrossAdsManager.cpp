/*
 * Obtains the cross-promotion configuration and uses it to rotate, preload and show adverts for
 * other apps. Preload takes it from memory, the cache file or a download, and these paths end in
 * Answer, which falls back to the built-in default, stores the result in the static config and
 * calls the caller back. CheckLoadAdTexture then builds the lists of apps and their rotation
 * timers, which the floating advert, the ten-second list sequence and the single interstitials
 * draw on. The last two keep separate positions and miss counters but share the same two loaders.
 * Awake must have run first, since it creates those loaders and the cache reader.
 */
#include "services/CrossAdsManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "engine/input/Screen.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/time/NetworkReachability.h"
#include "engine/Prefs.h"
#include "framework/time/WebServiceConfig.h"
#include "framework/utils/PackageUtils.h"
#include "framework/StoredKeys.h"
#include "services/FileCache.h"
#include "services/FloatAds.h"
#include "services/HouseAds.h"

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

// The keys must match those in from_json above, because the cache file is written with this
// function and read back with that one.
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

// The macro makes each member's name its JSON key as well, so renaming a member, even to mend its
// spelling, stops it from being read from existing files.
void from_json(const json& j, CrossAdsConfig& c) {
#define READ_MEMBER(name) Get(j, #name, c.name);
    CROSS_ADS_MEMBERS(READ_MEMBER)
#undef READ_MEMBER
    if (auto it = j.find("adsList"); it != j.end() && it->is_array()) {
        // Set for an empty array too, which keeps "no apps listed" apart from "no list in the
        // file"; Answer treats the two differently.
        c.hasAdsList = true;
        for (const json& item : *it) {
            // Entries of the wrong kind are dropped one by one: a list of an object, a number and
            // an object yields two apps.
            if (item.is_object()) c.adsList.push_back(item.get<AdsItem>());
        }
    }
    if (auto it = j.find("combatPowerPvPRanges"); it != j.end() && it->is_array()) {
        for (const json& v : *it) {
            if (v.is_number()) c.combatPowerPvPRanges.push_back(v.get<float>());
        }
    }
}

// The list is written only when the source had one, so hasAdsList survives the trip through the
// cache file.
void to_json(json& j, const CrossAdsConfig& c) {
    j = json::object();
#define WRITE_MEMBER(name) j[#name] = c.name;
    CROSS_ADS_MEMBERS(WRITE_MEMBER)
#undef WRITE_MEMBER
    if (c.hasAdsList) j["adsList"] = c.adsList;
    j["combatPowerPvPRanges"] = c.combatPowerPvPRanges;
}

// Missing text gives none silently, while text that fails a check is also logged. Callers must
// handle none, as there is no further fallback.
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

// Base and file name are joined with no separator added here.
std::string CrossAdsManager::ConfigUrl(const char* file) {
    const std::string base = WebServiceConfig::Get(WebServiceConfig::kCdnUrl);
    return base.empty() ? std::string() : base + file;
}

void CrossAdsManager::Awake() {
    mInterstitialAdLoader = gameObject()->AddComponent<InterstitialAdLoader>();
    mVideoAdLoader = gameObject()->AddComponent<VideoAdLoader>();
    mTxtDownloader = gameObject()->AddComponent<TxtDownloader>();
    TextureDownloader::Instance()->Init(kTextureReloadHours, false);
    mTxtDownloader->Init("Config", kConfigReloadHours);
}

// The isConfigLoading flag outlives the load: after a configuration with an adsList it stays set,
// and later callers are served from config by the first branch. After a result without a list, or
// no result, Answer clears it. The next call then either answers again from config or, when there
// is none, starts a new attempt.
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
        // A cache file that is recent but unreadable arrives here as none, so Answer uses the
        // built-in default and this call tries no download.
        Answer(std::move(cached));
        return;
    }
    engine::Log::Info("DownloadConfig .....");
    // There is no return here on purpose of the flow: the caller gets the default now, and the
    // download below still starts and answers again through the same callback_.
    if (!NetworkReachability::IsReachable()) Answer(std::nullopt);
    if (androidConfigFileUrl.empty()) {
        Answer(std::nullopt);
        return;
    }
    // The download can end after this object is gone, so both callbacks hold a Ref and test it
    // before use.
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

// The old file must be read before the new one is written over it, or the version comparison would
// see the fresh value twice. With 3 in the cache and 4 downloaded, the picture cache is
// initialised again with true; on a first download there is no earlier version and this step is
// skipped.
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

// Takes its argument by value, so Preload can pass config itself and the move below still works on
// a separate copy. The callback_ is kept after the call because the offline path in Preload
// answers twice.
void CrossAdsManager::Answer(std::optional<CrossAdsConfig> loaded) {
    if (!loaded) loaded = DefaultCrossAdsConfig();
    config = std::move(loaded);
    if (!config || !config->hasAdsList) isConfigLoading = false;
    if (callback_) callback_(config);
}

// --- the house interstitials ---

std::string CrossAdsManager::ResolveAdUrl(const std::string& url) {
    // A full address passes through unchanged, while "icon.png" gets the configured base in front.
    // With no base configured the result is empty.
    if (url.empty() || url.find("://") != std::string::npos) return url;
    const std::string base = WebServiceConfig::Get(WebServiceConfig::kCdnUrl);
    return base.empty() ? std::string() : base + url;
}

std::string CrossAdsManager::ParsePackageName(const std::string& adsUrl) {
    // Searching from the end matters when several "=" occur: "a=b=c" gives "c". A link that ends
    // in "=" gives an empty name.
    const auto equals = adsUrl.rfind('=');
    return equals == std::string::npos ? adsUrl : adsUrl.substr(equals + 1);
}

std::vector<AdsItem> CrossAdsManager::ParseNotInstallAdList(const std::vector<AdsItem>& list) {
    std::vector<AdsItem> out;
    for (const AdsItem& item : list) {
        if (!PackageUtils::CheckInstalled(item.packageName)) out.push_back(item);
    }
    return out;
}

std::vector<AdsItem> CrossAdsManager::ParseFloatAdList(const std::vector<AdsItem>& list) {
    std::vector<AdsItem> out;
    for (const AdsItem& item : list) {
        if (!item.floatAdsImageUrl.empty()) out.push_back(item);
    }
    return out;
}

// Timers and cached apps must stay the same length and order, because WeightedAdIndex pairs them
// by position. All timers start equal at 1, so the app with the highest percentage wins the first
// pick.
void CrossAdsManager::LoadFromSDCardOrDownloadTexture(const std::vector<AdsItem>& list, std::vector<float>& timers,
                                                      std::vector<AdsItem>& cached) {
    cached = list;
    timers.assign(list.size(), 1.0f);
    TextureDownloader* pictures = TextureDownloader::Instance();
    for (const AdsItem& item : cached) {
        if (!item.floatAdsImageUrl.empty()) pictures->GetCachedOrLoadTexture(ResolveAdUrl(item.floatAdsImageUrl), nullptr, true);
        // The banner is requested only for apps without a video id, as LoadInterAd sends the
        // others to the video loader.
        if (item.youtubeVideoId.empty()) pictures->GetCachedOrLoadTexture(ResolveAdUrl(item.banerAdsImageUrl), nullptr, false);
        if (!item.adsIconUrl.empty()) pictures->GetCachedOrLoadTexture(ResolveAdUrl(item.adsIconUrl), nullptr, true);
    }
}

void CrossAdsManager::CheckLoadAdTexture() {
    // Without a configuration the flag stays unset, so a later call can still do the work. Once
    // set, it is not cleared here, and the lists stay as they were built even if an app is
    // installed later in the run.
    if (isLoadingAdTexture || !config) return;
    engine::Log::Info("CheckLoadAdTexture ");
    engine::Log::Info("Loading Ads Texture...");
    isLoadingAdTexture = true;
    mInterAdShowHandler = InterAdShowHandler(*config);
    engine::Prefs::SetString(stored_keys::COUNTRY_IP_URL, config->countryIpUrl);
    listNotInstalls = ParseNotInstallAdList(config->adsList);
    // Filters the already reduced list, so the floating advert leaves out installed apps too.
    floatAdList = ParseFloatAdList(listNotInstalls);
    engine::Log::Info("listNotInstalls.Count " + std::to_string(listNotInstalls.size()));
    engine::Log::Info("floatAdList.Count " + std::to_string(floatAdList.size()));
    if (!listNotInstalls.empty()) LoadFromSDCardOrDownloadTexture(listNotInstalls, showedInterAdTimers, cachedAdList);
    if (!floatAdList.empty()) {
        LoadFromSDCardOrDownloadTexture(floatAdList, showedFloatAdTimers, cachedFloatAdList);
        if (FloatAdManager* icon = floatAdsManager.get()) icon->Init(*config, cachedFloatAdList, showedFloatAdTimers);
    }
    // Must come after the timers are filled. With no apps the index is -1 and nextInterAds stays
    // empty, which turns the interstitial methods into no-ops.
    const int next = GetNextAdIndex();
    nextInterAds = next < 0 ? std::nullopt : std::optional<AdsItem>(cachedAdList[static_cast<size_t>(next)]);
}

void CrossAdsManager::ShowFloatAds() {
    const float rotation = engine::Random::Range(0, 100) < 50 ? -10.0f : 10.0f;
    // The lower bound of 1 prevents a division by zero. A 1080 by 2400 screen has a ratio of at
    // least 2 and gets y = 120; 1080 by 1920 stays below 2 and gets 110.
    const int w = std::max(1, engine::Screen::width());
    const engine::Vector2 pos = engine::Screen::height() / w >= 2 ? engine::Vector2{110, 120} : engine::Vector2{110, 110};
    ShowFloatAds(pos, {120, 120}, rotation);
}

void CrossAdsManager::ShowFloatAds(engine::Vector2 atPos, engine::Vector2 size, float rotation) {
    engine::Log::Info("ShowFloatAds");
    // Runs before the icon is looked up so that FindOrLoadFloatAd finds a filled list to hand to a
    // newly made icon.
    CheckLoadAdTexture();
    floatAdsShown = true;
    FindOrLoadFloatAd();
    if (FloatAdManager* icon = floatAdsManager.get()) icon->ShowAd(atPos, size, rotation);
}

// Looks for the icon in order of cost: the one already held, one placed in the scene, then a new
// one from the template. When none can be had, the method returns and the caller's null test skips
// the display.
void CrossAdsManager::FindOrLoadFloatAd() {
    if (floatAdsManager) return;
    if (FloatAdManager* placed = FloatAdManager::Existing()) {
        floatAdsManager = placed;
    } else if (engine::GameObject* made = engine::Instantiate(FloatAdManager::kTemplate)) {
        floatAdsManager = made->GetComponent<FloatAdManager>();
        FindAndAssignParentForAd(made);
    }
    FloatAdManager* icon = floatAdsManager.get();
    if (!icon) return;
    // Climbs to the topmost parent, so the whole hierarchy around the icon, canvas included, is
    // kept across scenes.
    engine::GameObject* host = icon->gameObject();
    while (host->transform()->parent()) host = host->transform()->parent()->gameObject();
    engine::DontDestroyOnLoad(host);
    // Prepared before the icon existed: hand it what the rotation needs.
    if (config && !cachedFloatAdList.empty() && icon->cachedFloatAdList.empty())
        icon->Init(*config, cachedFloatAdList, showedFloatAdTimers);
}

// The canvas is made on first use and reused afterwards. If its template cannot be instantiated,
// the child stays where it is and the next call tries again.
void CrossAdsManager::FindAndAssignParentForAd(engine::GameObject* child) {
    if (!parentCanvas) {
        engine::GameObject* canvas = engine::Instantiate(kCanvasTemplate);
        if (!canvas) return;
        engine::DontDestroyOnLoad(canvas);
        parentCanvas = canvas->transform();
    }
    if (child) child->transform()->SetParent(parentCanvas.get(), false);
}

void CrossAdsManager::ShowAdList() {
    // Cancelling first makes a repeated call restart the sequence instead of running two timers
    // side by side.
    CancelInvoke("ShowSequenceInterAd");
    InvokeRepeating("ShowSequenceInterAd", 0.0f, kAdListSeconds, [this] { ShowSequenceInterAd(); });
}

void CrossAdsManager::HideAdList() { CancelInvoke("ShowSequenceInterAd"); }

// The index always points one past the app just loaded and wraps on the next call: with three apps
// it goes 0, 1, 2 and then from 3 back to 0.
void CrossAdsManager::PreloadNexInterAdItemList(bool forceReload) {
    if (cachedAdList.empty()) return;
    if (nextInterAdListItemIndex >= static_cast<int>(cachedAdList.size())) nextInterAdListItemIndex = 0;
    nextInterAdListItem = cachedAdList[static_cast<size_t>(nextInterAdListItemIndex)];
    ++nextInterAdListItemIndex;
    showNextListItemVideoAds = !nextInterAdListItem->youtubeVideoId.empty();
    if (showNextListItemVideoAds) {
        if (mVideoAdLoader) mVideoAdLoader->Load(*nextInterAdListItem, forceReload);
    } else if (mInterstitialAdLoader) {
        mInterstitialAdLoader->Load(*nextInterAdListItem, forceReload);
    }
}

// Runs on every tick of ShowAdList. With nothing loaded yet, the ticks at 0 and 10 seconds are
// misses, the second one loads the first app, and 20 seconds is the earliest it can show.
void CrossAdsManager::ShowSequenceInterAd() {
    if (cachedAdList.empty()) return;
    if (showNextListItemVideoAds) {
        VideoAdLoader* loader = mVideoAdLoader.get();
        if (loader && loader->EgnoreThisVideo()) {
            // An ignored video is replaced at once and does not count as a miss.
            PreloadNexInterAdItemList(false);
        } else if (loader && loader->IsReady()) {
            loader->ShowAd(nullptr);
            PreloadNexInterAdItemList(false);
        } else {
            ++tryShowAdInterAdListFaildCount;
        }
    } else {
        InterstitialAdLoader* loader = mInterstitialAdLoader.get();
        if (loader && loader->IsReady()) {
            loader->ShowAd([] {});
            PreloadNexInterAdItemList(false);
        } else {
            ++tryShowAdInterAdListFaildCount;
        }
    }
    // A successful show does not reset the counter, so the two misses need not be in a row.
    if (tryShowAdInterAdListFaildCount >= 2) {
        tryShowAdInterAdListFaildCount = 0;
        PreloadNexInterAdItemList(true);
    }
}

// Gives each app a share of picks in proportion to its weight. With weights 2 and 1, timers at 1
// and step 1, the scores start at 0.5 and 1, and the picks run first, first, second, then repeat.
// A step of 0 leaves the timers alone, so the same app wins each time.
int WeightedAdIndex(const std::vector<AdsItem>& list, std::vector<float>& timers, float step) {
    // Compared strictly from 2^31: ties go to the earlier app, and an app whose score does not
    // get below it (weight 0) is never chosen.
    float best = 2147483648.0f;
    int index = -1;
    // Bounding by both sizes makes the result valid for either vector, so callers index the app
    // list without a further check.
    for (size_t i = 0; i < timers.size() && i < list.size(); ++i) {
        const float weight = list[i].percentage;
        // Skips zero before the division below; the negated form also rejects a value that is not
        // a number.
        if (!(weight > 0.0f)) continue;
        const float score = timers[i] / weight;
        if (score < best) {
            best = score;
            index = static_cast<int>(i);
        }
    }
    if (index >= 0) timers[static_cast<size_t>(index)] += step;
    return index;
}

// Not a plain query: each call charges the winner's timer, so call it only when the app will
// really take the turn.
int CrossAdsManager::GetNextAdIndex() {
    return WeightedAdIndex(cachedAdList, showedInterAdTimers, config ? config->changeAdsDuration : 0.0f);
}

void CrossAdsManager::MoveToNextInterAd() {
    const int next = GetNextAdIndex();
    nextInterAds = next < 0 ? std::nullopt : std::optional<AdsItem>(cachedAdList[static_cast<size_t>(next)]);
}

// The question can change state: an app out of turn is replaced and the answer is still false, so
// the new app is judged on the next call. API level 21 is the lowest accepted.
bool CrossAdsManager::IsShouldShowInterHouseAd() {
    if (!nextInterAds || GetSDKLevel() <= 20) return false;
    if (mInterAdShowHandler.IsOutOfTurn(*nextInterAds)) {
        MoveToNextInterAd();
        return false;
    }
    return mInterAdShowHandler.IsShouldShowAd(*nextInterAds);
}

void CrossAdsManager::LoadInterAd(bool forceReload) {
    if (!nextInterAds) return;
    // ShowInterAd picks its loader by this flag, so it has to be set together with the load.
    showNextVideoAds = !nextInterAds->youtubeVideoId.empty();
    if (showNextVideoAds) {
        if (mVideoAdLoader) mVideoAdLoader->Load(*nextInterAds, forceReload);
    } else if (mInterstitialAdLoader) {
        mInterstitialAdLoader->Load(*nextInterAds, forceReload);
    }
}

bool CrossAdsManager::ShowInterAd(std::function<void()> animHideCompletedCallback) {
    // The eligibility test comes first, so the rotation can move on even while enableHourseVideoAd
    // is off. That switch holds back picture adverts as well as videos.
    if (!IsShouldShowInterHouseAd() || !config || !config->enableHourseVideoAd) return false;
    if (!showNextVideoAds) {
        InterstitialAdLoader* loader = mInterstitialAdLoader.get();
        if (loader && loader->IsReady()) {
            HideFloatAds();
            loader->ShowAd(std::move(animHideCompletedCallback));
            // The show must be marked before the rotation moves, or it would be counted for the
            // next app. Loading follows the move so that the next advert can get ready in advance.
            mInterAdShowHandler.MarkShowSuccess(*nextInterAds);
            MoveToNextInterAd();
            LoadInterAd(false);
            return true;
        }
        ++tryShowInterAdFaildCount;
    } else {
        VideoAdLoader* loader = mVideoAdLoader.get();
        if (loader && loader->EgnoreThisVideo()) {
            MoveToNextInterAd();
            LoadInterAd(false);
        } else {
            // A video ad is never ready here: no video is ever shown.
            ++tryShowInterAdFaildCount;
        }
    }
    // After the second miss the waiting app gives up its turn, and the next one is loaded with
    // forceReload set.
    if (tryShowInterAdFaildCount >= 2) {
        tryShowInterAdFaildCount = 0;
        MoveToNextInterAd();
        LoadInterAd(true);
    }
    return false;
}

}  // namespace VASKPlugins
