/*
 * Builds the start-up and loading scenes in code: each builder creates game objects, adds
 * components and stores pointers between them. The start-up scene parks its managers switched off
 * and hands them all to one loader, which gets the loading bar last. The remaining loading scenes
 * share one builder, driven by a table that pairs a scene name with the controller flag to raise.
 * RegisterStartupScenes passes all of these builders to the registrar.
 */
#include "scenes/StartupScenes.h"

#include "competitions/TimeEvent.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "enemies/LoadLevelDesign.h"
#include "framework/Registrar.h"
#include "framework/SceneNames.h"
#include "scenes/shell/startup/FirstScene.h"
#include "scenes/shell/startup/StartupLanguageLoader.h"
#include "liveops/AchivermentManager.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/LoadDataJson.h"
#include "liveops/Rentmanager.h"
#include "liveops/WeekyQuestManager.h"
#include "profile/ItemManager.h"
#include "services/FBManager.h"
#include "services/FirebaseManager.h"
#include "services/Notification.h"

namespace scenes {

namespace {

// The component is added first and disabled afterwards, so anything it does on being added still
// happens while it is enabled. The object itself stays active.
template <class T>
T* AddDisabled(const char* name) {
    auto* go = engine::GameObject::Create(name);
    T* c = go->AddComponent<T>();
    c->SetEnabled(false);
    return c;
}

// Here the object is deactivated and the component's own enabled flag is left alone, so waking it
// means activating the object; enabling the component would not be enough.
template <class T>
T* AddOnInactive(const char* name) {
    auto* go = engine::GameObject::Create(name);
    T* c = go->AddComponent<T>();
    go->SetActive(false);
    return c;
}

void BuildFirstScene() {
    engine::GameObject::Create("LoadingBar")->AddComponent<FirstScene>();
}

// The loader exists before its fields are filled, so nothing it does while being added may rely on
// them.
void BuildLoadStart() {
    auto* loader = engine::GameObject::Create("StartupLanguageLoader")
                       ->AddComponent<Localization::StartupLanguageLoader>();
    loader->itemManager = AddDisabled<ItemManager>("ItemManager");
    loader->dailyQuestManager = AddDisabled<DailyQuestManager>("DailyQuestManager");
    loader->timeEvent = AddDisabled<TimeEvent>("TimeEvent");
    loader->_notification = AddDisabled<Notification>("Notification");
    loader->weekyQuestManager = AddDisabled<WeekyQuestManager>("WeekyQuestManager");
    loader->rentManager = AddOnInactive<Rentmanager>("Rentmanager");
    loader->fbManager = AddOnInactive<FBManager>("FBManager");
    // Set while the object is still inactive, so the flag is in place before anything activates
    // the manager.
    loader->fbManager->InitFacebook = true;
    // Every later scene's screens read this manager's sign-in (isLogin, countFriend, callbacks).
    engine::DontDestroyOnLoad(loader->fbManager->gameObject());
    loader->loadLevelDesign = AddDisabled<LoadLevelDesign>("LoadLevelDesign");
    loader->achivermentManager = AddDisabled<AchivermentManager>("AchivermentManager");
    loader->firebaseManager = AddDisabled<FirebaseManager>("FirebaseManager");
    loader->loadDataJson = AddDisabled<LoadDataJson>("LoadDataJson");
    auto* bar = engine::GameObject::Create("LoadingBar")->AddComponent<LoadingController>();
    bar->loadStart = true;
    loader->loadController = bar;
}

}  // namespace

// The table is built on the first call and shared by reference after that. A further loading scene
// of this kind needs only a row here.
const std::vector<LoadingScene>& LoadingScenes() {
    namespace s = scene_names;
    static const std::vector<LoadingScene> scenes = {
        {s::kLoading, nullptr},
        {s::kLoadingEndLess, &LoadingController::endless},
        {s::kLoadingBoss, &LoadingController::boss},
        {s::kLoadingEndLessMulti, &LoadingController::multi},
        {s::kLoading4PlayerGame, &LoadingController::fourPlayer},
        {s::kLoading4PlayerTeamGame, &LoadingController::fourPlayerTeam},
        {s::kLoadingGameTournament, &LoadingController::tournament},
        {s::kLoadingEvent, &LoadingController::isEvent},
        {s::kLoadingClanEndLessMulti, &LoadingController::isPvPClan},
        {s::kLoadingMultiClanTour, &LoadingController::clanTour},
        {s::kLoadingSurvivalGame, &LoadingController::survival},
    };
    return scenes;
}


void RegisterStartupScenes(Registrar& registrar) {
    registrar.Scene(scene_names::kFirstScene, BuildFirstScene);
    registrar.Scene(scene_names::kLoadStart, BuildLoadStart);
    for (const auto& s : LoadingScenes()) {
        // The row is copied into the builder, so each builder carries its own name and flag
        // pointer.
        registrar.Scene(s.name, [s] {
            auto* bar = engine::GameObject::Create("LoadingBar")->AddComponent<LoadingController>();
            // The flag is a pointer to a member, applied to the new bar: the kLoadingBoss row sets
            // bar->boss. The kLoading row has none, and following a null member pointer would be
            // undefined, hence the test.
            if (s.flag) bar->*(s.flag) = true;
        });
    }
}

}  // namespace scenes
