#pragma once
// The start-up driver of "LoadStart": waits for the language table, starts remote configuration,
// enables the start-up managers in order, counts their completion reports and then lets the
// loading bar load the first screen. A forced continuation after 15 s guarantees progress.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class FBManager;
class WeekyQuestManager;
class TimeEvent;
class LoadLevelDesign;
class LoadDataJson;
class FirebaseManager;
class AchivermentManager;
class ItemManager;
class DailyQuestManager;
class Rentmanager;
class Notification;
class LoadingController;

namespace Localization {

class StartupLanguageLoader : public engine::Component {
public:
    static constexpr float kForceLoadDelay = 15.0f;

    engine::Ref<FBManager> fbManager;
    engine::Ref<WeekyQuestManager> weekyQuestManager;
    engine::Ref<TimeEvent> timeEvent;
    engine::Ref<LoadLevelDesign> loadLevelDesign;
    engine::Ref<LoadDataJson> loadDataJson;
    engine::Ref<FirebaseManager> firebaseManager;
    engine::Ref<AchivermentManager> achivermentManager;
    engine::Ref<ItemManager> itemManager;
    engine::Ref<DailyQuestManager> dailyQuestManager;
    engine::Ref<Rentmanager> rentManager;
    engine::Ref<Notification> _notification;
    engine::Ref<LoadingController> loadController;
    int loadDoneCounter = 0;

    void Awake() override;
    void Start() override;

    void OnLoadDone();
    void ForceLoad();
    void LoadNextScene();
    void LoadRemoteConfig();
    void OnConversionDataCallback(const std::string& data);

    // The install-attribution SDK's conversion-data handler (the SDK is not present here; a
    // platform layer or test delivers the data through it).
    static void DeliverConversionData(const std::string& data);

private:
    engine::Routine WaitForLanguage();
    void OnRemoteConfigFetched();
};

}  // namespace Localization
