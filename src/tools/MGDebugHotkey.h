#pragma once
// The developer overlay: exists only in developer builds (compiled in for Debug) and only when the
// developer switch is on (off by default; the --dev flag or VOIDRUSH_DEV=1). Other parts check
// `instance` for its cheats: deaths made harmless, a boss template override, the fault text.
// Its keys are polled each frame: F1 pauses and resumes, F2 toggles slow motion, F4 drops the
// screen-clearing bomb; EditBoss opens the boss tuner over the live boss.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/input/Input.h"

class MGBossEdit_BossInfo;

namespace dev_tools {
// Whether this build carries the developer tools at all.
bool BuiltIn();
// The run's developer switch; off unless turned on.
bool SwitchOn();
void SetSwitch(bool on);
// BuiltIn() and SwitchOn().
bool Enabled();
}  // namespace dev_tools

class MGDebugHotkey : public engine::Component {
public:
    static inline engine::Ref<MGDebugHotkey> instance;
    // The overlay on its own object kept across scenes, or nullptr when the tools are not enabled.
    static MGDebugHotkey* Create();

    std::string txtDeaths;
    // A boss template name that replaces the computed one, the "old boss" toggle and the text
    // where module and boss destruction faults are shown.
    std::string txtBossIdOverride;
    bool tglUseOldBoss = false;
    std::string txtError;

    engine::KeyCode pauseKey = engine::KeyCode::F1;
    engine::KeyCode slowMotionKey = engine::KeyCode::F2;
    engine::KeyCode dropBombKey = engine::KeyCode::F4;
    float maxTimeScale = 4.0f;
    float slowMotionScale = 0.25f;
    bool bombTo1HP = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Pauses the game's clock, or resumes it at the scale it had.
    void SetPause();
    void ToggleSlowMotion();
    // During play: kills the live enemies and rocks (or leaves them at 1 with bombTo1HP); a
    // modular boss loses its current phase instead. Returns how many things it hit.
    int DropBomb();
    // The time-scale slider's value (0..sliderMax) to a time scale and back: the lower half is
    // 0..1, the upper half 1..maxTimeScale.
    float SliderToTimeScale(float value, float sliderMax) const;
    float TimeScaleToSlider(float timeScale, float sliderMax) const;
    void OnSetTimeScale(float value, float sliderMax);
    // Opens the boss tuner over the live boss, or hides / shows it again; nullptr without a boss.
    MGBossEdit_BossInfo* EditBoss();

private:
    float pausedFrom_ = -1.0f;  // the scale to resume at while paused
    engine::Ref<MGBossEdit_BossInfo> tuner_;
};
