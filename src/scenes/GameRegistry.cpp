#include "scenes/GameRegistry.h"

#include <string>
#include <vector>

#include "chat/ChatPanelBuilder.h"
#include "clans/ClansRegistration.h"
#include "competitions/CompetitionsRegistration.h"
#include "enemies/EnemyRegistration.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RegistrationSite.h"
#include "engine/SceneManager.h"
#include "framework/FrameworkRegistration.h"
#include "framework/Registrar.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/backkey/EventBackButton.h"
#include "hangar/HangarRegistration.h"
#include "liveops/LiveOpsRegistration.h"
#include "player/PlayerRegistration.h"
#include "profile/ItemManager.h"
#include "profile/ProfileRegistration.h"
#include "pvp/PvPRegistration.h"
#include "round/RoundRegistration.h"
#include "scenes/BossTemplates.h"
#include "scenes/StartupScenes.h"
#include "scenes/hooks/Hooks.h"
#include "scenes/hooks/ServiceHooks.h"
#include "tools/ToolsRegistration.h"
#include "social/SocialRegistration.h"
#include "services/ServicesRegistration.h"
#include "scenes/GameStatics.h"

namespace scenes {

namespace {

// Every subsystem that adds scenes, templates, popups or back-key actions, each through its
// one registration function. A new screen goes into its subsystem's function; a name taken
// twice is refused by the engine with both registering sites in the message.
struct Subsystem {
    const char* name;
    void (*registerAll)(Registrar&);
};

const Subsystem kSubsystems[] = {
    {"framework", RegisterFramework},
    {"profile", RegisterProfile},
    {"enemies", RegisterEnemies},
    // After the enemies: the modular bosses take the place of the levels' classic bosses.
    {"bosses", RegisterBossTemplates},
    {"player", RegisterPlayer},
    {"round", game_round::RegisterRound},
    {"startup", RegisterStartupScenes},
    {"hangar", hangar::RegisterHangar},
    {"liveops", RegisterLiveOps},
    {"competitions", RegisterCompetitions},
    {"pvp", RegisterPvP},
    {"clans", RegisterClans},
    {"chat", RegisterChat},
    {"tools", RegisterTools},
    {"social", RegisterSocial},
    {"services", RegisterServices},
    // The shell's own screens and the back key's meanings that need the feature screens.
    {"shell", scenes::RegisterShellScreens},
};

// Gives the loaded scene the back-key handler its registration asked for.
void OnSceneLoaded(const engine::Scene& scene) {
    engine::Log::Info("Scene loaded: " + scene.name + " (play mode " + WaitScene::PlayModeName(ItemManager::PlayMode) +
                      ")");
    const BackKey back = Registrar::BackKeyOf(scene.name);
    if (back != BackKey::None && !EventBackButton::Existing()) {
        engine::GameObject::Create("EventBackButton")->AddComponent<EventBackButton>()->type = static_cast<int>(back);
    }
}

}  // namespace

// Running the table again (after a world reset) registers from the same sites, which the engine
// takes as the same registrations; only a second site claiming a name is an error.
void RegisterGame() {
    RegisterGameStaticResets();
    RegisterServiceHooks();
    RegisterEndRoundAdGate();
    Registrar registrar;
    for (const Subsystem& subsystem : kSubsystems) {
        engine::RegistrationOwner owner(subsystem.name);
        subsystem.registerAll(registrar);
    }
    static bool listening = false;
    if (!listening) {
        listening = true;
        engine::SceneManager::AddSceneLoadedListener(OnSceneLoaded);
    }
}

const std::string& FirstSceneName() {
    static const std::string name = scene_names::kFirstScene;
    return name;
}

std::vector<std::string> LoadingSceneNames() {
    std::vector<std::string> out;
    for (const auto& s : LoadingScenes()) out.push_back(s.name);
    return out;
}

}  // namespace scenes
