/*
 * Sends the game's analytics and drives its adverts. Events and user properties go to the uploader
 * when one can be configured and are also kept in memory, where UserProperty reads back the last
 * value set. Awake raises the flag that lets SetPropertiesUser send the player's figures, which it
 * then takes down again. On the advert side, LoadConfig adjusts the shared cross-ads configuration
 * that ShowInterstitial reads, and the video handlers set the flag that RunRewardIfEarned checks
 * before it starts the reward.
 */
#include <iterator>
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
#include "framework/StoredKeys.h"
#include "services/cloudsave/SyncGameManager.h"
#include "services/AdmobManager.h"
#include "services/AnalysticManager.h"
#include "services/CrossAdsManager.h"
#include "services/FloatAds.h"

// --- AnalysticManager ---

namespace {

// The analytics sink of the game's server, when one is configured.
bool SinkReady() {
    if (analytics::AnalyticsUploader::Configured()) return true;
    // Looked up again on each call until an address is found, so one that arrives late starts the
    // uploads from then on. Events logged before that stay in the local list and are not queued
    // afterwards.
    std::string url = WebServiceConfig::Get(WebServiceConfig::kAnalyticsUrl);
    if (url.empty()) return false;
    // The token is handed over as a function, so it is read when the uploader calls it and not
    // fixed at this moment.
    analytics::AnalyticsUploader::Configure(std::move(url), [] { return BackendIdentity::Token(); });
    return true;
}

}  // namespace

void AnalysticManager::LogEvent(std::string name, std::vector<std::pair<std::string, std::string>> parameters) {
    // Queued before the moves below, which leave both arguments emptied.
    if (SinkReady()) analytics::AnalyticsUploader::Queue(name, parameters);
    // The list is bounded: once kMaxEvents are held, the oldest one makes room for the new one.
    if (events_.size() >= kMaxEvents) events_.pop_front();
    events_.push_back({std::move(name), std::move(parameters)});
}

void AnalysticManager::SetUserProperty(const std::string& name, const std::string& value) {
    if (SinkReady()) analytics::AnalyticsUploader::SetUserProperty(name, value);
    properties_[name] = value;
}

void AnalysticManager::Awake() {
    // A second Awake must not raise initFirebase again, or SetPropertiesUser would send its
    // properties another time.
    if (dependencyChecked) return;
    dependencyChecked = true;
    initFirebase = true;
}

void AnalysticManager::SetLevelProperties() {
    const int level = DecodeData::Get(GAMESTATE::LEVEL, 0);
    // A level outside 0 to 160 is not sent, and the property keeps the value it had before.
    if (level >= 0 && level <= 160) SetUserProperty("Level", std::to_string(level));
}

void AnalysticManager::SetVIPProperties() { SetUserProperty("Vip", std::to_string(DecodeData::Get(GAMESTATE::VIP, 0))); }

// Rounds down to the leading digit so that the property takes few distinct values: 7 stays 7, 47
// becomes 40, 1234 becomes 1000. Negative amounts count as 0, and everything from 10000 up shares
// one bucket.
int AnalysticManager::CrystalBucket(int c) {
    if (c < 0) return 0;
    if (c <= 9) return c;
    if (c <= 99) return c / 10 * 10;
    if (c <= 999) return c / 100 * 100;
    if (c <= 9999) return c / 1000 * 1000;
    return 10000;
}

// The result is in thousands of gold, rounded down to its leading digit: 4200 gives 4, 25400 gives
// 20, 345678 gives 300 and 4500000 gives 4000. From ten million up the answer is 10000.
int AnalysticManager::GoldBucket(int g) {
    // Amounts from -999 to -1 need no case of their own, since the division below truncates them
    // to 0; -5000 would otherwise give -5.
    if (g <= -1000) return 0;
    if (g <= 9999) return g / 1000;
    if (g <= 99999) return g / 10000 * 10;
    if (g <= 999999) return g / 100000 * 100;
    if (g <= 9999999) return g / 1000000 * 1000;
    return 10000;
}

void AnalysticManager::SetPropertiesUser() {
    if (!initFirebase) return;
    // Taken down first, so the properties go out once for each time Awake raises the flag.
    initFirebase = false;
    SetLevelProperties();
    SetUserProperty("Crystal", std::to_string(CrystalBucket(DecodeData::Get(GAMESTATE::CRYSTAl, 0))));
    SetUserProperty("Gold", std::to_string(GoldBucket(DecodeData::Get(GAMESTATE::GOLD, 0))));
    // Whole thousands by integer division: a combat power of 12345 is sent as 12, and anything
    // below 1000 as 0.
    SetUserProperty("CP", std::to_string(engine::Prefs::GetInt(stored_keys::COMBAT_POWER, 0) / 1000));
    SetUserProperty("Piece", std::to_string(ItemManager::GetPiece()));
    DaylastPlay();
    SetTryUserProperties();
}

void AnalysticManager::WinCamPaign(LevelCaimpaign mode, int level, int lastSpaceShip) {
    LogEvent("Campaign_" + std::string(Name(mode)) + "_Win",
             {{"Level", std::to_string(level)}, {"LastSpaceShip", std::to_string(lastSpaceShip)}});
    // These Medium levels log a second event with the level in its name: winning level 10 gives
    // both Campaign_Medium_Win and Campaign_Level_Pass10.
    if (mode == LevelCaimpaign::Medium && (level == 5 || level == 10 || level == 15 || level == 20)) {
        LogEvent("Campaign_Level_Pass" + std::to_string(level));
    }
}

const char* AnalysticManager::Name(LevelCaimpaign mode) {
    switch (mode) {
        case LevelCaimpaign::Hard: return "Hard";
        case LevelCaimpaign::Crazy: return "Crazy";
        default: return "Medium";
    }
}

const char* AnalysticManager::Name(ModePlay mode) {
    // Indexed by the numeric value of ModePlay, so the order must follow the enum. The spellings
    // are returned as they stand, and changing one changes the name callers get.
    static constexpr const char* kNames[] = {"Camgpaign", "BossMode",    "PvP2",     "PvP4",   "EndLess", "Tourmament",
                                             "Event",     "BossWorld",   "SpecialMode", "PvPArena", "PvPTeam", "ClanTour"};
    const int i = static_cast<int>(mode);
    // A value outside the table falls back to the first name instead of reading past the array.
    return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "Camgpaign";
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
    // Data that does not parse, or is not a JSON object, changes nothing, not even the stored
    // counter.
    if (!parsed || !parsed->is_object()) return;
    // Reads a field as text: a missing or null field gives an empty string, which the code below
    // treats as absent, and a value that is not a string is written out as JSON, so the number 42
    // becomes "42".
    const auto text = [&](const char* key) {
        const auto it = parsed->find(key);
        if (it == parsed->end() || it->is_null()) return std::string();
        return it->is_string() ? it->get<std::string>() : it->dump();
    };
    const std::string source = text("media_source");
    if (!source.empty()) {
        // A media source sets the stored counter to 4 outright, while an answer without one adds 1
        // to whatever is there.
        engine::Prefs::SetInt(stored_keys::AF_DATA_GOT, 4);
        SetUserProperty("AFMediaSource", source);
        LogEvent("AFConData", {{"data", data}});
    } else {
        engine::Prefs::AddInt(stored_keys::AF_DATA_GOT, 1);
    }
    // Campaign and install time are taken whether or not a media source was given.
    if (const std::string campaign = text("campaign"); !campaign.empty()) SetUserProperty("AFCampain", campaign);
    if (const std::string installed = text("install_time"); !installed.empty()) SetUserProperty("AFInstallTime", installed);
}

// --- AdmobManager ---

void AdmobManager::LoadConfig() {
    ++configLoads_;
    using VASKPlugins::CrossAdsManager;
    // The callback may run after this object is gone, so it holds a reference it can test and not
    // a bare pointer.
    engine::Ref<AdmobManager> self(this);
    CrossAdsManager::Instance()->Preload(
        CrossAdsManager::ConfigUrl(CrossAdsManager::kAndroidConfigFile), CrossAdsManager::ConfigUrl(CrossAdsManager::kIosConfigFile),
        [self](const std::optional<VASKPlugins::CrossAdsConfig>&) {
            // Works on the shared configuration and not on the callback's argument, so the
            // corrected values are seen by all who read it later.
            auto& loaded = CrossAdsManager::config;
            if (!loaded) return;
            engine::Log::Info("LoadConfig done!");
            // An interval below 1, such as a 0 from the file, is replaced by 180 in the shared
            // configuration.
            if (loaded->syncSaveGameDurcation < 1) loaded->syncSaveGameDurcation = 180;
            if (AdmobManager* admob = self.get()) admob->handler.maxDelayCountToEnableShowAd = loaded->maxDelayCountToEnableShowAd;
        });
}

// The caller's callback is run here at once when no advert is shown, so the game carries on. When
// ShowInterAd accepts, the callback is left to it, and running it here too would call it twice.
void AdmobManager::ShowInterstitial(std::function<void()> callback) {
    interAdCloseCallback = callback;
    const auto& loaded = VASKPlugins::CrossAdsManager::config;
    // The configuration is tested for presence before it is read, as it may not have loaded yet.
    // The level must be above 5, so level 6 is the first to see an advert.
    if (engine::Prefs::GetInt(stored_keys::REMOVE_ADS_NEW, 0) != 1 && loaded && loaded->enableHourseVideoAd &&
        DecodeData::Get(stored_keys::LEVEL, 0) > 5) {
        if (VASKPlugins::CrossAdsManager::Instance()->ShowInterAd(callback)) return;
    }
    if (callback) callback();
}

void AdmobManager::Awake() {
    // Video and interstitial requests get a controller each, so a success in one is not counted
    // for the other.
    videoAdRequestController = gameObject()->AddComponent<AdRequestController>();
    interAdRequestController = gameObject()->AddComponent<AdRequestController>();
}

void AdmobManager::HandleOnAdLoaded() {
    requestingInterstitial = false;
    if (interAdRequestController) interAdRequestController->OnRequestSuccess();
    engine::Log::Info("HandleAdLoaded");
}

void AdmobManager::HandleOnAdOpened() {
    engine::Time::SetTimeScale(0.0f);
    engine::Log::Info("HandleAdOpened");
}

void AdmobManager::HandleOnAdLeavingApplication() { engine::Log::Info("HandleAdLeavingApplication"); }

void AdmobManager::HandleVideoLoaded() {
    // A newly loaded video starts unearned; without this the flag from the previous video would
    // let RunRewardIfEarned pay for one not yet watched.
    isRewarded = false;
    requestingRewardBasedVideo = false;
    if (videoAdRequestController) videoAdRequestController->OnRequestSuccess();
}

void AdmobManager::HandleVideoOpened() {
    engine::Time::SetTimeScale(0.0f);
    ItemManager::pausAudioListener = true;
}

void AdmobManager::HandleVideoRewarded() {
    engine::Time::SetTimeScale(1.0f);
    isRewarded = true;
}

void AdmobManager::RunRewardIfEarned() {
    // The action stays in place when the reward is not earned, so a later call can still run it.
    if (!endVideoAction || !isRewarded) return;
    // Emptied before the routine starts, so a repeated call finds no action and cannot grant the
    // same reward twice.
    auto routine = std::exchange(endVideoAction, nullptr);
    StartCoroutine(routine());
}

// --- CrossAdsManager ---

void VASKPlugins::CrossAdsManager::HideFloatAds() {
    // Uses managers that already exist, so hiding does not create one. The flag and the icon are
    // handled separately because either manager may be absent.
    if (auto* m = CrossAdsManager::Existing()) m->floatAdsShown = false;
    if (auto* icon = FloatAdManager::Existing()) icon->HideAd();
}
