#include "scenes/GameRegistry.h"

#include <string>
#include <vector>

#include "competitions/TimeEvent.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "enemies/LoadLevelDesign.h"
#include "enemies/leveldata/CampaignLevels.h"
#include "enemies/templates/EnemyTemplates.h"
#include "framework/startup/FirstScene.h"
#include "framework/startup/GameContext.h"
#include "framework/startup/LoadingController.h"
#include "framework/startup/StartupLanguageLoader.h"
#include "framework/WaitScene.h"
#include "framework/backkey/EventBackButton.h"
#include "framework/flags/Flags.h"
#include "framework/popups/PopupTemplates.h"
#include "hangar/HangarScenes.h"
#include "liveops/AchivermentManager.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/LoadDataJson.h"
#include "liveops/Rentmanager.h"
#include "liveops/WeekyQuestManager.h"
#include "player/templates/PlayerTemplates.h"
#include "profile/ItemManager.h"
#include "round/LevelScene.h"
#include "round/pickups/PickupTemplates.h"
#include "round/lives/UISaveMe.h"
#include "services/FBManager.h"
#include "services/FirebaseManager.h"
#include "services/Notification.h"

namespace scenes {

namespace {

const std::string kFirstScene = "FirstScene";

template <class T>
T* AddDisabled(const char* name) {
    auto* go = engine::GameObject::Create(name);
    T* c = go->AddComponent<T>();
    c->SetEnabled(false);
    return c;
}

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
    loader->loadLevelDesign = AddDisabled<LoadLevelDesign>("LoadLevelDesign");
    loader->achivermentManager = AddDisabled<AchivermentManager>("AchivermentManager");
    loader->firebaseManager = AddDisabled<FirebaseManager>("FirebaseManager");
    loader->loadDataJson = AddDisabled<LoadDataJson>("LoadDataJson");
    auto* bar = engine::GameObject::Create("LoadingBar")->AddComponent<LoadingController>();
    bar->loadStart = true;
    loader->loadController = bar;
}

struct LoadingScene {
    const char* name;
    bool LoadingController::*flag;  // nullptr: the campaign level
};

const std::vector<LoadingScene>& LoadingScenes() {
    static const std::vector<LoadingScene> scenes = {
        {"Loading", nullptr},
        {"LoadingEndLess", &LoadingController::endless},
        {"LoadingBoss", &LoadingController::boss},
        {"LoadingEndLessMulti", &LoadingController::multi},
        {"Loading4PlayerGame", &LoadingController::fourPlayer},
        {"Loading4PlayerTeamGame", &LoadingController::fourPlayerTeam},
        {"LoadingGameTournament", &LoadingController::tournament},
        {"LoadingEvent", &LoadingController::isEvent},
        {"LoadingClanEndLessMulti", &LoadingController::isPvPClan},
        {"LoadingMultiClanTour", &LoadingController::clanTour},
        {"LoadingSurvivalGame", &LoadingController::survival},
    };
    return scenes;
}

// Play, menu and other scenes whose content arrives with their subsystems.
const std::vector<std::string>& EmptyScenes() {
    static const std::vector<std::string> names = {
        "EndLess", "BossCampaign", "MultiPlayerGame", "4PlayerGame", "GameTournament", "LevelEvent",
        "ArenaHome", "ClanHome", "4PlayerTeamGame", "ClanMultiPlayerGame", "MultiClanTour", "SurvivalGame",
        "ChoseLevel", "Upgrade", "EndLessChose", "EndlessChose", "Tournament", "TournamentLeague",
        "TourLeaderBoard", "Event", "Vip", "Card", "Gift", "DailyTask", "Achivement", "NewLeaderBoard",
        "LeaderBroad", "ArenaLeaderBoard", "PvPRanking", "RoomPvP", "RoomPVP2", "RoomPvPTeam", "RoomClanTour",
        "PvPClan", "ClanTour", "ClanFightHome", "BossClan", "ClanBossPlay", "BossWorldPlay", "BossWorldZurez",
        "SurvivalRoom", "DataTool", "Buffer",
    };
    return names;
}

// What the back key means in each scene (EventBackButton.type); scenes without an entry get none.
int BackKeyType(const std::string& scene) {
    static const std::vector<std::pair<std::string, int>> types = {
        {"Home", 0},        {"ChoseLevel", 1}, {"EndLessChose", 1}, {"EndlessChose", 1}, {"Vip", 1},
        {"Card", 1},        {"Gift", 1},       {"DailyTask", 1},    {"Achivement", 1},   {"Upgrade", 2},
        {"Level", 3},       {"EndLess", 3},    {"BossCampaign", 3}, {"GameTournament", 3}, {"LevelEvent", 3},
    };
    for (const auto& [name, type] : types)
        if (name == scene) return type;
    return -1;
}

}  // namespace

void RegisterGame() {
    VASKPlugins::RegisterPopupTemplates();
    UISaveMe::RegisterTemplate();
    Flags::RegisterTemplate();
    RegisterEnemyTemplates();
    RegisterLevelTemplates();
    RegisterPlayerTemplates();
    RegisterPickupTemplates();
    engine::SceneManager::RegisterScene(kFirstScene, BuildFirstScene);
    engine::SceneManager::RegisterScene("LoadStart", BuildLoadStart);
    for (const auto& s : LoadingScenes()) {
        engine::SceneManager::RegisterScene(s.name, [s] {
            auto* bar = engine::GameObject::Create("LoadingBar")->AddComponent<LoadingController>();
            if (s.flag) bar->*(s.flag) = true;
        });
    }
    engine::SceneManager::RegisterScene("Level", game_round::BuildLevelScene);
    for (const auto& name : EmptyScenes()) {
        engine::SceneManager::RegisterScene(name, [name] { engine::GameObject::Create(name); });
    }
    // After the placeholders: the hangar's builders replace "ChoseLevel"'s.
    hangar::RegisterHangarScenes();

    static bool listening = false;
    if (!listening) {
        listening = true;
        engine::SceneManager::AddSceneLoadedListener([](const engine::Scene& scene) {
            engine::Log::Info("Scene loaded: " + scene.name + " (play mode " +
                              WaitScene::PlayModeName(ItemManager::PlayMode) + ")");
            int type = BackKeyType(scene.name);
            if (type >= 0 && !engine::FindObjectOfType<EventBackButton>()) {
                engine::GameObject::Create("EventBackButton")->AddComponent<EventBackButton>()->type = type;
            }
        });
    }
}

const std::string& FirstSceneName() { return kFirstScene; }

std::vector<std::string> LoadingSceneNames() {
    std::vector<std::string> out;
    for (const auto& s : LoadingScenes()) out.push_back(s.name);
    return out;
}

}  // namespace scenes
