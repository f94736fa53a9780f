#include "scenes/shell/startup/LoadingController.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "framework/GameContext.h"
#include "framework/utils/MGUtils.h"
#include "profile/GAMESTATE.h"
#include "framework/StoredKeys.h"
#include "services/FBRemoteConfigManager.h"

LoadingController::Choice LoadingController::ChoosePlayScene() const {
    if (endless) return {"EndLess", false};
    if (boss) return {"BossCampaign", false};
    if (multi) return {"MultiPlayerGame", true};
    if (fourPlayer) return {"4PlayerGame", true};
    if (tournament) return {"GameTournament", false};
    if (isEvent) return {"LevelEvent", false};
    if (isArena) return {"ArenaHome", true};
    if (isClan) return {"ClanHome", false};
    if (fourPlayerTeam) return {"4PlayerTeamGame", true};
    if (isPvPClan) return {"ClanMultiPlayerGame", true};
    if (clanTour) return {"MultiClanTour", true};
    if (survival) return {"SurvivalGame", false};
    return {"Level", false};
}

std::string LoadingController::StartupTarget(bool isTutorial, int tutorialControl) {
    if (!isTutorial) return "Home";
    return tutorialControl == 2 ? "ChoseLevel" : "Level";
}

void LoadingController::Awake() {
    if (!imageFill) imageFill = GetComponentInChildren<engine::Image>(true);
    if (!imageFill) imageFill = gameObject()->AddComponent<engine::Image>();
    imageFill->SetType(engine::Image::Type::Filled);
    imageFill->SetFillMethod(engine::Image::FillMethod::Horizontal);
}

void LoadingController::ShowBar(float value) {
    engine::Image* bar = imageFill.get();
    if (!bar || (barShown_ && value == bar->fillAmount())) return;
    barShown_ = true;
    bar->SetFillAmount(value);
    engine::Log::Info(gameObject()->name() + ": loading bar " + MGUtils::FormatFixed(value, 2));
}

void LoadingController::Start() {
    if (loadStart) {
        loadEnable = false;
        GAMESTATE::isPvP = false;
        dumpProgress = engine::Prefs::GetFloat(stored_keys::TARGET_LOAD, 0.0f);
        barShown_ = false;
        ShowBar(dumpProgress);
        return;
    }
    loadEnable = true;
    Choice choice = ChoosePlayScene();
    engine::Log::Info(gameObject()->name() + ": loading " + choice.scene);
    checkLoad = engine::SceneManager::LoadSceneAsync(choice.scene);
    GAMESTATE::isPvP = choice.isPvP;
}

void LoadingController::Update() {
    if (!loadStart) {
        ShowBar(checkLoad && checkLoad->isDone() ? 1.0f : (checkLoad ? checkLoad->progress() : 0.0f));
        return;
    }
    if (!loadEnable) return;
    if (!homeLoaded) {
        homeLoaded = true;
        int control = FBRemoteConfigManager::Instance()->GetIntValue(RemoteConfigKey::tutorial_control);
        std::string target = StartupTarget(GameContext::Instance()->isTutorial, control);
        engine::Log::Info("LoadStart: loading " + target);
        checkLoad = engine::SceneManager::LoadSceneAsync(target);
    }
    dumpProgress += 0.15f;
    bool done = checkLoad && checkLoad->isDone();
    if (!done && dumpProgress > 0.99f) dumpProgress = 0.99f;
    ShowBar(done ? 1.0f : dumpProgress);
}
