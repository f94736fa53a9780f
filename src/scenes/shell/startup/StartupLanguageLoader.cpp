#include "scenes/shell/startup/StartupLanguageLoader.h"

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "enemies/LoadLevelDesign.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/GameContext.h"
#include "scenes/shell/startup/LoadingController.h"
#include "competitions/TimeEvent.h"
#include "liveops/AchivermentManager.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/InAppManager.h"
#include "liveops/LoadDataJson.h"
#include "liveops/Rentmanager.h"
#include "liveops/Subscriptions.h"
#include "liveops/WeekyQuestManager.h"
#include "player/Player.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/AdmobManager.h"
#include "services/AnalysticManager.h"
#include "services/FBManager.h"
#include "services/FBRemoteConfigManager.h"
#include "services/FirebaseManager.h"
#include "services/IronSourceManager.h"
#include "services/Notification.h"

namespace Localization {

namespace {
// The attribution SDK's registered handler: the live loader of "LoadStart", if any.
engine::Ref<StartupLanguageLoader> conversionHandler;

template <class T>
void EnableComponent(const engine::Ref<T>& ref, const char* what) {
    if (T* c = ref.get()) {
        c->SetEnabled(true);
    } else {
        engine::Log::Warning(std::string("StartupLanguageLoader: no ") + what + " in the scene");
    }
}

template <class T>
void ActivateHost(const engine::Ref<T>& ref, const char* what) {
    if (T* c = ref.get()) {
        c->gameObject()->SetActive(true);
    } else {
        engine::Log::Warning(std::string("StartupLanguageLoader: no ") + what + " in the scene");
    }
}
}  // namespace

void StartupLanguageLoader::Awake() {
    engine::Application::SetTargetFrameRate(60);
    conversionHandler = this;
}

void StartupLanguageLoader::DeliverConversionData(const std::string& data) {
    if (auto* h = conversionHandler.get()) h->OnConversionDataCallback(data);
}

void StartupLanguageLoader::Start() { StartCoroutine(WaitForLanguage()); }

engine::Routine StartupLanguageLoader::WaitForLanguage() {
    for (;;) {
        co_await engine::EndOfFrame{};
        if (LocalizationManager::Instance()->isReady) break;
    }
    LoadNextScene();
}

void StartupLanguageLoader::LoadNextScene() {
    AdmobManager::Instance()->LoadConfig();
    LoadRemoteConfig();
    engine::Prefs::SetInt(stored_keys::LOAD_ADS, 0);
    GameContext::Instance()->isTutorial = Player::IsFirstToutorial();

    EnableComponent(itemManager, "ItemManager");
    EnableComponent(dailyQuestManager, "DailyQuestManager");
    EnableComponent(timeEvent, "TimeEvent");
    EnableComponent(_notification, "Notification");
    EnableComponent(weekyQuestManager, "WeekyQuestManager");
    ClientSubscriptionManager::AffterCheck();

    ActivateHost(rentManager, "Rentmanager");
    ActivateHost(fbManager, "FBManager");

    auto subscribe = [this](auto& ref, const char* what) {
        if (auto* m = ref.get()) {
            m->LoadDoneEvent += [self = engine::Ref<StartupLanguageLoader>(this)] {
                if (auto* s = self.get()) s->OnLoadDone();
            };
            m->SetEnabled(true);
        } else {
            engine::Log::Warning(std::string("StartupLanguageLoader: no ") + what + " in the scene");
        }
    };
    subscribe(loadLevelDesign, "LoadLevelDesign");
    subscribe(achivermentManager, "AchivermentManager");
    subscribe(firebaseManager, "FirebaseManager");
    subscribe(loadDataJson, "LoadDataJson");

    IronSourceManager::Instance();
    InAppManager::Instance();
    OnLoadDone();
    Invoke("ForceLoad", kForceLoadDelay, [this] { ForceLoad(); });
}

void StartupLanguageLoader::LoadRemoteConfig() {
    // Remote configuration outlives this scene; its answer sets the run's values even when it
    // comes after "LoadStart" has gone, so the callback holds nothing of this component.
    FBRemoteConfigManager::Instance()->InitRemoteConfig(0, [] {
        auto* rc = FBRemoteConfigManager::Instance();
        GameContext::Instance()->syncGameProgessDuration =
            rc->GetIntValue(RemoteConfigKey::min_sync_game_progress_durarion_in_seconds);
        auto* ads = AdmobManager::Instance();
        ads->enableLoadIntertial = rc->GetIntValue(RemoteConfigKey::is_accept_spam_show_inter) == 1;
        ads->handler.SetHandlerConfig(rc->GetStringValue(RemoteConfigKey::show_ads_handler));
        if (rc->IsPredictSpendUser()) AnalysticManager::Instance()->SetPridictUserProperties(true);
        if (rc->IsPredictNotSpendUser()) AnalysticManager::Instance()->SetPridictUserProperties(false);
        engine::Log::Info("Remote config: ready (sync interval " +
                          std::to_string(GameContext::Instance()->syncGameProgessDuration) + " s)");
    });
}

void StartupLanguageLoader::OnLoadDone() {
    ++loadDoneCounter;
    if (loadDoneCounter > 4) {
        CancelInvoke("ForceLoad");
        if (auto* lc = loadController.get()) lc->loadEnable = true;
    }
}

void StartupLanguageLoader::ForceLoad() {
    engine::Log::Error("ForceLoad");
    if (auto* lc = loadController.get()) lc->loadEnable = true;
}

void StartupLanguageLoader::OnConversionDataCallback(const std::string& data) {
    engine::Log::Error("OnConversionDataCallback " + data);
    auto parsed = engine::TryParseJson(data);
    if (!parsed || !parsed.value->is_object()) return;  // malformed attribution data is ignored
    AnalysticManager::Instance()->SetAFConvertionDataProperties(data);
}

}  // namespace Localization
