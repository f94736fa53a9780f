/*
 * Gates the developer tools behind a compile flag and a runtime switch, and runs the overlay they
 * unlock. Update polls the hotkeys first, then mirrors texts written elsewhere, and reaches the
 * player-dependent work only in a game scene with a player. Pause, slow motion and the time slider
 * share the engine's time scale, and pausedFrom_ tells them whether a pause holds it. EditBoss
 * separately builds a tuner for the current boss and wires its controls into the panel.
 */
#include "tools/MGDebugHotkey.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "bosses/MGBaseModule.h"
#include "bosses/MGBossController.h"
#include "enemies/Enemy.h"
#include "enemies/rocks/Stone.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "player/PlayerController.h"
#include "round/GameManager.h"
#include "round/RoundCamera.h"
#include "round/RoundScreens.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "tools/DevPanelUi.h"
#include "tools/MGBossEdit.h"

namespace dev_tools {

namespace {
// The environment is read once, on first use, and only the exact text "1" turns the switch on.
// After that SetSwitch alone changes it.
bool& SwitchState() {
    static bool on = [] {
        const char* v = std::getenv("VOIDRUSH_DEV");
        return v && std::strcmp(v, "1") == 0;
    }();
    return on;
}
}  // namespace

bool BuiltIn() {
#ifdef VOIDRUSH_DEV_TOOLS
    return true;
#else
    return false;
#endif
}
bool SwitchOn() { return SwitchState(); }
void SetSwitch(bool on) { SwitchState() = on; }
bool Enabled() { return BuiltIn() && SwitchOn(); }

}  // namespace dev_tools

MGDebugHotkey* MGDebugHotkey::Create() {
    if (!dev_tools::Enabled()) return nullptr;
    if (instance) return instance.get();
    auto* g = engine::GameObject::Create("MGDebugHotkey");
    engine::DontDestroyOnLoad(g);
    // Awake claims `instance` for this overlay, which is how a later Create finds it and returns
    // it.
    auto* overlay = g->AddComponent<MGDebugHotkey>();
    overlay->BuildPanel();
    return overlay;
}

void MGDebugHotkey::Awake() {
    // A developer panel placed by hand in a build or run without the tools stays inert.
    if (!dev_tools::Enabled()) {
        SetEnabled(false);
        return;
    }
    instance = this;
}

void MGDebugHotkey::OnDestroy() {
    // A panel that never became the instance, or was replaced as such, must not clear another's
    // claim.
    if (instance.get() == this) instance.Reset();
}

void MGDebugHotkey::Update() {
    // With two panels alive, both would see the same key release, and a pause toggled twice would
    // cancel itself.
    if (instance.get() != this) return;
    if (engine::Input::GetKeyUp(pauseKey)) SetPause();
    if (engine::Input::GetKeyUp(slowMotionKey)) ToggleSlowMotion();
    if (engine::Input::GetKeyUp(dropBombKey)) DropBomb();
    // Texts other parts of the game write: shown when they change.
    if (txtDeathsShown && txtDeaths != shownDeaths_) {
        shownDeaths_ = txtDeaths;
        txtDeathsShown->SetText(txtDeaths.empty() ? std::string() : "Deaths " + txtDeaths);
    }
    if (txtErrorShown && txtError != shownError_) {
        shownError_ = txtError;
        txtErrorShown->SetText(txtError);
    }
    PlayerController* pc = PlayerController::Instance.get();
    if (!isGameScene || !pc) return;
    if (!isGameSettingSet) SetGameSetting(*pc);
    FollowGame(*pc);
}

// A negative pausedFrom_ means not paused; otherwise it holds the scale to return to. Pausing at
// 0.5 stores 0.5 and sets 0, and the next press restores 0.5.
void MGDebugHotkey::SetPause() {
    if (pausedFrom_ >= 0.0f) {
        engine::Time::SetTimeScale(pausedFrom_);
        pausedFrom_ = -1.0f;
    } else {
        pausedFrom_ = engine::Time::timeScale();
        engine::Time::SetTimeScale(0.0f);
    }
}

void MGDebugHotkey::ToggleSlowMotion() {
    if (pausedFrom_ >= 0.0f) return;  // paused: nothing to slow down
    // Any scale other than slowMotionScale goes to slow motion first, so a run at 2 goes to slow
    // and then to 1, not back to 2.
    engine::Time::SetTimeScale(engine::Time::timeScale() == slowMotionScale ? 1.0f : slowMotionScale);
}

// Returns how many targets were hit, or 0 outside play. With bombTo1HP the damage is floor(hp -
// 1): 100 hp takes 99 and keeps 1, while 100.5 also takes 99 and keeps 1.5.
int MGDebugHotkey::DropBomb() {
    if (GameManager::state != GameManager::State::Playing) return 0;
    engine::Log::Info("Bomb");
    if (UIGameplay::instance && UIGameplay::instance->mCamera) {
        UIGameplay::instance->mCamera->ShakeCamera(true, 1.0f, 0.5f, 10, 90.0f, false);
    }
    int hit = 0;
    for (Enemy* e : engine::FindObjectsOfType<Enemy>()) {
        if (!e->gameObject()->activeInHierarchy()) continue;
        if (e->boss && dynamic_cast<MGBaseModule*>(e)) {
            // A modular boss loses its current phase; its other modules are left to that.
            if (auto* ctrl = e->gameObject()->GetComponent<MGBossController>()) {
                ctrl->KillCurrentPhase(bombTo1HP);
                ++hit;
            }
            // Boss modules never take the plain damage below, even when no controller was found on
            // their object.
            continue;
        }
        e->AddHealth(-(bombTo1HP ? std::floor(e->hp - 1.0f) : 999999.0f));
        e->CheckDie();
        ++hit;
    }
    for (Stone* s : engine::FindObjectsOfType<Stone>()) {
        if (!s->gameObject()->activeInHierarchy()) continue;
        s->TakeDamageByLaser(bombTo1HP ? std::floor(s->hp - 1.0f) : 999999.0f);
        ++hit;
    }
    return hit;
}

// The slider's lower half covers scales 0 to 1 and its upper half 1 to maxTimeScale, so normal
// speed sits in the middle. With sliderMax 2 and maxTimeScale 3, value 1.5 gives r = 0.75 and a
// scale of 2.
float MGDebugHotkey::SliderToTimeScale(float value, float sliderMax) const {
    if (sliderMax <= 0.0f) return 1.0f;
    const float r = value / sliderMax;
    return r <= 0.5f ? 2.0f * r : 1.0f + (r - 0.5f) * 2.0f * (maxTimeScale - 1.0f);
}

// Inverse of SliderToTimeScale: with the same limits, scale 2 gives 1 + 1 * 1 / 2 = 1.5.
float MGDebugHotkey::TimeScaleToSlider(float t, float sliderMax) const {
    if (t <= 1.0f) return t * sliderMax * 0.5f;
    return sliderMax * 0.5f + sliderMax * 0.5f * (t - 1.0f) / (maxTimeScale - 1.0f);
}

void MGDebugHotkey::OnSetTimeScale(float value, float sliderMax) {
    // Choosing a scale ends a pause; a kept pausedFrom_ would make the next pause key restore the
    // old scale over this one.
    pausedFrom_ = -1.0f;
    engine::Time::SetTimeScale(SliderToTimeScale(value, sliderMax));
}

void MGDebugHotkey::BuildTunerControls(MGBossEdit_BossInfo& tuner) {
    using namespace dev_ui;
    engine::GameObject* game = gameContainer.get();
    if (!game) return;
    // Under the game half's buttons: the boss's three multipliers, then the export and its text.
    constexpr float kTop = -454.0f, kStep = 78.0f, kLabelX = -300.0f, kControlX = 190.0f;
    engine::GameObject* box = Element("BossTunerControls", game->transform(), {0, 0}, {1040, 1560});
    engine::Transform* bt = box->transform();
    // Member pointers let one loop fill three different label and slider pairs of the tuner.
    struct Row {
        const char* text;
        const char* slider;
        engine::Ref<engine::Text> MGBossEdit_BossInfo::*label;
        engine::Ref<engine::Slider> MGBossEdit_BossInfo::*control;
    };
    static constexpr Row kRows[] = {
        {"TxtBossHP", "SliderBossHP", &MGBossEdit_BossInfo::txtSliderHP, &MGBossEdit_BossInfo::sliderHP},
        {"TxtBossAnim", "SliderBossAnim", &MGBossEdit_BossInfo::txtSliderAnim, &MGBossEdit_BossInfo::sliderAnim},
        {"TxtBossBullet", "SliderBossBullet", &MGBossEdit_BossInfo::txtSliderBullet, &MGBossEdit_BossInfo::sliderBullet},
    };
    float y = kTop;
    for (const Row& r : kRows) {
        tuner.*r.label = Label(r.text, bt, {kLabelX, y}, {380, 64}, "");
        tuner.*r.control = Slider(r.slider, bt, {kControlX, y}, {560, 56}, 0.1f, 3.0f, false);
        y -= kStep;
    }
    // The loop has left y one step below the last row: -454 - 3 * 78 = -688.
    engine::Button* exportButton = Button("BtnExportBoss", bt, {-340, y}, {310, 70}, "EXPORT");
    tuner.ifExport = Input("IfExportBoss", bt, {170, y}, {680, 70});
    engine::Ref<MGBossEdit_BossInfo> self(&tuner);
    exportButton->onClick.AddListener([self] {
        if (self) self->OnExport();
    });
    tuner.controls = box;
}

MGBossEdit_BossInfo* MGDebugHotkey::EditBoss() {
    MGBossController* boss = MGBossController::instance.get();
    if (!boss) return nullptr;
    // A repeated call for the same boss toggles the tuner's visibility and keeps the object, so
    // its sliders are not rebuilt.
    if (tuner_ && tuner_->boss.get() == boss) {
        tuner_->gameObject()->SetActive(!tuner_->gameObject()->activeSelf());
        return tuner_.get();
    }
    // The tuner belongs to the current scene: a new scene's boss gets a fresh one.
    auto* g = engine::GameObject::Create("BossTuner");
    tuner_ = g->AddComponent<MGBossEdit_BossInfo>();
    tuner_->boss = boss;
    BuildTunerControls(*tuner_);
    // SetUp comes last, once the boss and the control references have been assigned.
    tuner_->SetUp();
    return tuner_.get();
}
