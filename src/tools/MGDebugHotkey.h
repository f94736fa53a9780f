#pragma once
// The developer overlay: exists only in developer builds (compiled in for Debug) and only when the
// developer switch is on (off by default; the --dev flag or VOIDRUSH_DEV=1). Other parts check
// `instance` for its cheats: deaths made harmless, a boss template override, the fault text.
// Its keys are polled each frame: F1 pauses and resumes, F2 toggles slow motion, F4 drops the
// screen-clearing bomb; EditBoss opens the boss tuner over the live boss.
//
// Its panel (a small "DEV" button in a corner opens it, its close button hides it again) has a
// menu half in the home scenes (pick a boss and difficulty, jump into the fight) and a game half
// during play (time scale, ship, bullet level, skin, evolve, shield type, hit box, collider, AI
// pilot, electric bomb, bomb, shield, phase kill, boss tuner). The game half's controls follow
// the live ship every frame without calling their own handlers.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/input/Input.h"

namespace engine {
class Button;
class CanvasGroup;
class Dropdown;
class GameObject;
class InputField;
class Slider;
class Text;
class Toggle;
}  // namespace engine
class MGBossEdit_BossInfo;
class PlayerController;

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
    float maxTimeScale = 10.0f;
    float slowMotionScale = 0.25f;
    bool bombTo1HP = false;
    bool enableLevelBull = true;
    bool isGameScene = false;
    bool isGameSettingSet = false;
    int lvBossToLoad = 0;
    // The boss ids the boss list offers, in order.
    std::vector<std::string> bossIds = {"401", "402", "4",   "8",   "12",  "16",  "20",  "24",      "504",
                                        "508", "512", "516", "520", "524", "136", "160", "20181010"};
    static constexpr float kTimeScaleSliderMax = 100.0f;
    static constexpr float kShieldSeconds = 10.0f;

    // The panel's parts (built with the overlay; empty on one placed without its panel).
    engine::Ref<engine::CanvasGroup> cg, cgSub;
    engine::Ref<engine::Button> btnOpen, btnClose;
    engine::Ref<engine::GameObject> menuContainer, gameContainer;
    engine::Ref<engine::Dropdown> ddBoss, ddBossDif;
    engine::Ref<engine::InputField> ifBossIdOverride;
    engine::Ref<engine::Toggle> toggleUseOldBoss;
    engine::Ref<engine::Button> btnLoadBoss;
    engine::Ref<engine::Text> txtTimeScale, txtGunType, txtBulletLevel, txtSkinIndex, txtEvolveLevel;
    engine::Ref<engine::Text> txtEvolveDurationMult, txtEvolveIntervalMult, txtShieldType, txtDeathsShown, txtErrorShown;
    engine::Ref<engine::Slider> sliderTimeScale, sliderGunType, sliderBulletLevel, sliderSkinIndex, sliEvolveLevel;
    engine::Ref<engine::Slider> sliderEvolveDurationMult, sliderEvolveIntervalMult, sliderShieldType;
    engine::Ref<engine::Toggle> toggleHitBox, togglePlayerAI, toggleEBomb, toggleEnablePlayerCol;
    engine::Ref<engine::Button> btnBomb, btnShield, btnKillBoss, btnEditBoss, btnSuper;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Root panel at 0.7 opacity taking input when on; invisible and untouchable when off.
    void ShowDebug(bool isOn);
    bool shown() const { return shown_; }
    void OnSceneLoaded(const std::string& name);
    static bool IsGameScene(const std::string& name);

    // --- the menu half ---
    void OnEditDD(int index);
    void OnEndEditCustomBossId(const std::string& val);
    // Sets the round's boss level and difficulty from the lists and loads the boss fight.
    void LoadBossLevel();

    // --- the game half (actions marked "in play" do nothing outside a playing round) ---
    int KillBoss();                      // in play: the first live boss loses its current phase
    void Shield();                       // in play: a 10-second shield
    void SetHitbox(bool isOn);           // in play: whether the ship can die (stored)
    void OnSetBulletLevel(float val);
    void OnSetGunType(float val);        // 1..10 a ship, 11 a bullet level up, 12 the super power
    void SetPlayerBonus(int type);
    void OnActivateSuper();
    void OnSetShipSkin(float val);
    void SetShipSkin(int index);
    // The current ship's skin index, -1 for a ship type outside 0..9.
    int GetShipSkin() const;
    // The skin slider's top for the current ship (3, 2 or 1 skins).
    void UpdateSkinLimit();
    void OnSetShieldType(float val);
    void OnClickToggleAI(bool isOn);
    void OnClickToggleEBomb(bool isOn);
    void OnEvolveLevelChanged(float val);
    void OnEvolveDurationMultChanged(float val);
    void OnEvolveIntervalChanged(float val);
    void OnPlayerColSet(bool val);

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
    // The tuner's multiplier sliders, texts and export in the game half of the panel.
    void BuildTunerControls(MGBossEdit_BossInfo& tuner);

private:
    void BuildPanel();
    void SetGameSetting(PlayerController& pc);
    void FollowGame(PlayerController& pc);
    void ShowTimeScale();
    engine::Routine StartInvi();
    float pausedFrom_ = -1.0f;  // the scale to resume at while paused
    bool shown_ = false;
    bool listening_ = false;
    engine::Ref<MGBossEdit_BossInfo> tuner_;
    // What the texts show now, so that an unchanged game rebuilds no text in a frame.
    int shownGun_ = -2, shownBullet_ = -2, shownSkin_ = -2, shownEvolve_ = -2, shownShield_ = -2, shownPercent_ = -1;
    float shownDurMult_ = -1.0f, shownIntMult_ = -1.0f;
    std::string shownDeaths_, shownError_;
    std::optional<bool> playerColStored_;  // "playerColEnabled" as stored, read once
};
