/*
 * Keeps a touch-blocking panel over the screen for as long as something is pending. The loading
 * panel answers to three things: the forced flag, the count of held waits and an unfinished scene
 * load. Refresh weighs them together when a hold is taken or released, while Update takes the
 * panel down once a load is done and neither of the others applies. The purchase panel is separate
 * and runs on a timed coroutine. Awake builds both panels; calls made before it change the state
 * but show nothing.
 */
#include "framework/WaitScene.h"

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ShellState.h"
#include "framework/popups/PopupTemplates.h"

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

// Matches whole names, since "Loading" also begins all the others: a prefix test would take
// "LoadingBoss" for Campaign.
std::optional<GamePlayMode> WaitScene::PlayModeForScene(const std::string& nameScene) {
    if (nameScene == "LoadingEndLess") return GamePlayMode::Endless;
    if (nameScene == "LoadingGameTournament") return GamePlayMode::Tournament;
    if (nameScene == "LoadingEndLessMulti") return GamePlayMode::PVP;
    if (nameScene == "LoadingEvent") return GamePlayMode::Event;
    if (nameScene == "Loading") return GamePlayMode::Campaign;
    if (nameScene == "LoadingBoss") return GamePlayMode::BossCampaign;
    return std::nullopt;
}

namespace {

// A panel over the whole screen that keeps every touch: a touch lands on the last drawn
// touchable element, and this one is drawn last of all.
engine::GameObject* AddTouchShield(engine::Transform* parent, const char* name, float dim) {
    auto* shield = engine::GameObject::Create(name, parent);
    auto* rect = engine::RectTransform::Of(shield);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    auto* face = shield->AddComponent<engine::Image>();
    face->SetColor({0.0f, 0.0f, 0.0f, dim});
    face->SetRaycastTarget(true);
    shield->SetActive(false);
    return shield;
}

}  // namespace

void WaitScene::Awake() {
    // Update must still run after the scene has changed, or nothing would take the panel down when
    // the load ends.
    engine::DontDestroyOnLoad(gameObject());
    VASKPlugins::AddScreenCanvas(*gameObject(), kOverlaySortingOrder);
    contentLoading = AddTouchShield(transform(), "ContentLoading", 0.35f);
    objLoadInapp = AddTouchShield(transform(), "LoadInapp", 0.35f);
}

// Gives back the wait already held before taking over the other's, then empties the other so that
// one wait is released once.
WaitScene::Hold& WaitScene::Hold::operator=(Hold&& other) noexcept {
    if (this != &other) {
        Release();
        owner_ = std::move(other.owner_);
        other.owner_.Reset(nullptr);
    }
    return *this;
}

// Clearing the owner makes a second call harmless, so an early Release followed by the destructor
// lowers the count once.
void WaitScene::Hold::Release() {
    if (WaitScene* w = owner_.get()) w->ReleaseWait();
    owner_.Reset(nullptr);
}

WaitScene::Hold WaitScene::HoldWait() {
    ++waits_;
    Refresh();
    return Hold(this);
}

WaitScene::Hold WaitScene::HoldForTap() {
    if (!engine::Button::HandlingTap()) return {};
    return Instance()->HoldWait();
}

void WaitScene::ReleaseWait() {
    if (waits_ > 0) --waits_;
    Refresh();
}

bool WaitScene::LoadPending() const { return checkLoad && !checkLoad->isDone(); }

void WaitScene::Refresh() {
    engine::GameObject* c = contentLoading.get();
    if (!c) return;
    const bool up = isForceShowLoading || waits_ > 0 || LoadPending();
    if (c->activeSelf() != up) c->SetActive(up);
}

bool WaitScene::Blocking() {
    WaitScene* w = WaitScene::Existing();
    return w && (w->loadingShown() || w->inappShown());
}

void WaitScene::LoadScene(const std::string& nameScene) {
    if (!nameScene.empty()) {
        // A name without a mode leaves the previous mode in force.
        if (auto mode = PlayModeForScene(nameScene)) ShellState::PlayMode = *mode;
    }
    engine::Log::Info("Scene change: " + nameScene + " (play mode " + PlayModeName(ShellState::PlayMode) + ")");
    // Shown directly, not through Refresh: checkLoad does not yet hold the new load, so
    // LoadPending could answer false.
    if (auto* c = contentLoading.get()) c->SetActive(true);
    nameSceneNext = nameScene;
    checkLoad = engine::SceneManager::LoadSceneAsync(nameScene);
    hideFloatAds.CallIfSet();
}

// Starts loading the last name given to LoadScene again, leaving play mode, panel and ad as they
// are.
void WaitScene::Load() { checkLoad = engine::SceneManager::LoadSceneAsync(nameSceneNext); }

void WaitScene::ShowLoading() {
    isForceShowLoading = true;
    if (auto* c = contentLoading.get()) c->SetActive(true);
}

void WaitScene::HideLoading() {
    isForceShowLoading = false;
    // A wait still held keeps the screen covered: its answer has not been handled yet.
    if (waits_ > 0) return;
    if (auto* c = contentLoading.get()) c->SetActive(false);
}

void WaitScene::Update() {
    if (isForceShowLoading || waits_ > 0) return;
    // checkLoad stays set after the load ends, so this holds on every later frame; the activeSelf
    // test avoids repeated hiding.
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
    // Stops the running timer too. If the panel closed at 10 s and reopened at 20 s, the old timer
    // would otherwise hide it at 30 s, only 10 s into the new wait.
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
