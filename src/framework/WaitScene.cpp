#include "framework/WaitScene.h"

#include "engine/Log.h"
#include "profile/ItemManager.h"
#include "services/CrossAdsManager.h"

const char* WaitScene::PlayModeName(GamePlayMode m) {
    switch (m) {
        case GamePlayMode::Endless: return "Endless";
        case GamePlayMode::PVP: return "PVP";
        case GamePlayMode::Event: return "Event";
        case GamePlayMode::Campaign: return "Campaign";
        case GamePlayMode::Tournament: return "Tournament";
        case GamePlayMode::BossCampaign: return "BossCampaign";
        case GamePlayMode::BossWorld: return "BossWorld";
        case GamePlayMode::ClanBoss: return "ClanBoss";
        case GamePlayMode::Survival: return "Survival";
    }
    return "?";
}

std::optional<GamePlayMode> WaitScene::PlayModeForScene(const std::string& nameScene) {
    if (nameScene == "LoadingEndLess") return GamePlayMode::Endless;
    if (nameScene == "LoadingGameTournament") return GamePlayMode::Tournament;
    if (nameScene == "LoadingEndLessMulti") return GamePlayMode::PVP;
    if (nameScene == "LoadingEvent") return GamePlayMode::Event;
    if (nameScene == "Loading") return GamePlayMode::Campaign;
    if (nameScene == "LoadingBoss") return GamePlayMode::BossCampaign;
    return std::nullopt;
}

void WaitScene::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    auto* overlay = engine::GameObject::Create("ContentLoading", transform());
    overlay->SetActive(false);
    contentLoading = overlay;
    auto* inapp = engine::GameObject::Create("LoadInapp", transform());
    inapp->SetActive(false);
    objLoadInapp = inapp;
}

void WaitScene::LoadScene(const std::string& nameScene) {
    if (!nameScene.empty()) {
        if (auto mode = PlayModeForScene(nameScene)) ItemManager::PlayMode = *mode;
    }
    engine::Log::Info("Scene change: " + nameScene + " (play mode " + PlayModeName(ItemManager::PlayMode) + ")");
    if (auto* c = contentLoading.get()) c->SetActive(true);
    nameSceneNext = nameScene;
    checkLoad = engine::SceneManager::LoadSceneAsync(nameScene);
    VASKPlugins::CrossAdsManager::HideFloatAds();
}

void WaitScene::Load() { checkLoad = engine::SceneManager::LoadSceneAsync(nameSceneNext); }

void WaitScene::ShowLoading() {
    isForceShowLoading = true;
    if (auto* c = contentLoading.get()) c->SetActive(true);
}

void WaitScene::HideLoading() {
    isForceShowLoading = false;
    if (auto* c = contentLoading.get()) c->SetActive(false);
}

void WaitScene::Update() {
    if (isForceShowLoading) return;
    if (checkLoad && checkLoad->isDone()) {
        if (auto* c = contentLoading.get(); c && c->activeSelf()) c->SetActive(false);
    }
}

void WaitScene::ShowProcessInapp() { StartCoroutine(HideInappLater()); }

engine::Routine WaitScene::HideInappLater() {
    if (auto* o = objLoadInapp.get()) o->SetActive(true);
    co_await engine::WaitForSeconds{kInappOverlaySeconds};
    if (auto* o = objLoadInapp.get()) o->SetActive(false);
}

void WaitScene::HideProcessInapp() {
    StopAllCoroutines();
    if (auto* o = objLoadInapp.get()) o->SetActive(false);
}

bool WaitScene::loadingShown() const {
    auto* c = contentLoading.get();
    return c && c->activeSelf();
}

bool WaitScene::inappShown() const {
    auto* o = objLoadInapp.get();
    return o && o->activeSelf();
}
