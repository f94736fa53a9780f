#pragma once
// The ship's state beside its controller: the round-start set-up and ship changes, the
// temperature, death, lives, revive and safe zone, the evolve skill, ship 8's shield bubble and
// the shield pulse, and the start of super mode.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/pool/Pool.h"
#include "engine/render/Sprite.h"
#include "player/TemperatureState.h"

namespace engine {
class Animator;
class Collider2D;
class Image;
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine
class LineBasedLaser;
class BulletController;
class MGProgressBar;
class MiniShipController;
class PlayerController;
class Ship10Controller;

class Player : public engine::Component {
public:
    static inline engine::Ref<Player> Instance;
    static inline bool isElementalShieldOn = false;
    static void ResetStatics() { isElementalShieldOn = {}; }

    // --- temperature constants ---
    static constexpr float TEMPERATURE_DEFAULT = 50.0f;
    static constexpr float TEMPERATURE_MAX = 100.0f;
    static constexpr float TEMPERATURE_BURNED = 70.0f;
    static constexpr float TEMPERATURE_CHILLED = 30.0f;
    static constexpr float TEMPERATURE_MIN = 0.0f;
    static constexpr float TEMP_CHILLED_SPDMULT = 0.5f;
    static constexpr float TEMP_CHILLED_SPDMULT_SHIELD = 0.75f;
    static constexpr float TEMP_CHILLED_ATKSPDMULT = 1.0f;
    static constexpr float TEMP_BURNED_ATKSPDMULT = 0.5f;
    static constexpr float TEMP_BURNED_ATKSPDMULT_SHIELD = 0.75f;
    static constexpr float TEMP_BURNED_DMGMULT = 3.0f;
    static constexpr float TEMP_FROZEN_DUR = 3.0f;
    static constexpr float TEMP_FROZEN_DUR_ENEMY = 10.0f;
    static constexpr float TEMP_CHILLED_DUR_ENEMY = 5.0f;
    static constexpr float TEMP_CHILLED_SPDMULT_ENEMY = 0.5f;
    static constexpr float TEMP_BURNED_DUR_ENEMY = 5.0f;
    static constexpr float TEMP_BURNED_DMGTAKEN_ENEMY = 1.25f;
    static constexpr float TEMP_MAX_FRAME_DELTA = 5.0f;

    // --- set-up (template values) ---
    std::vector<engine::PoolSettings> objsToPool;
    engine::Ref<engine::Collider2D> col2D;
    int currentPlayerType = 0;
    engine::Ref<PlayerController> playerCtrl;
    std::string explo;        // template path of the ship's explosion
    std::vector<engine::Ref<engine::GameObject>> playerType;  // the ten ship models
    std::string exTakeBonus;  // template path of the pickup flash
    std::vector<engine::Ref<engine::GameObject>> miniShip;    // the eight drones
    engine::Ref<Ship10Controller> ship10Controller;
    bool endless = false;
    engine::Vector3 savePosition{};
    float timeTrynowMini = 27.0f;
    float timeDown = 0.0f;
    engine::Ref<MiniShipController> currentDrone;
    int savePowerDrone = 0;
    engine::Ref<engine::Transform> mTransform;

    // --- beams of ships 5, 9 and 10 (one entry per ship-5 skin where listed) ---
    std::vector<engine::Ref<engine::LineRenderer>> lazeMain, lazeVien;
    std::vector<engine::Ref<engine::GameObject>> laserSkills;
    std::vector<engine::Ref<engine::ParticleSystem>> psLaserMuzzle5, psLaserImpact5;
    std::vector<engine::Ref<LineBasedLaser>> lbls5;
    float laser5sizeMult = 0.6f;
    engine::Ref<engine::Transform> ship9MainFire, ship9HeadFire;
    engine::Ref<engine::SpriteRenderer> imgHeadFire1, imgHeadFire2, imgMainFire;
    std::vector<engine::SpriteRef> sprHead, sprMain;
    engine::Ref<engine::LineRenderer> lazeMainLeft10, lazeMainRight10, lazeVienLeft10, lazeVienRight10;
    std::vector<engine::Ref<engine::ParticleSystem>> psLaserMuzzle10, psLaserImpact10;
    // Shown with the last skin of a ship that has at least four.
    engine::Ref<engine::GameObject> skinEffect;
    // The ship-7 evolve guns the evolve blast's trails start from.
    engine::Ref<engine::Transform> evolve7_gun2L, evolve7_gun2R;

    // --- super mode looks ---
    engine::Ref<engine::GameObject> superWing;
    // Ship 1's evolve pulse: shown once the transformation ends, it knocks out the enemies' guns.
    engine::Ref<engine::GameObject> empWave;
    engine::Ref<engine::GameObject> goldenWingsEff;
    engine::Ref<engine::GameObject> cooldownGolden;

    // --- temperature ---
    engine::Ref<engine::ParticleSystem> psTempBurned, psTempChilled, psTempFrozen;
    TemperatureState tempState = TemperatureState::normal;
    float _temperature = TEMPERATURE_DEFAULT;
    bool _eleShieldOn = false;
    float tempDecayPerSec = 1.5f;
    float tempDecayMult = 1.0f;
    float tempCurFrameDelta = 0.0f;
    float curTempFrozenDur = -1.0f;

    // --- death, lives, safe zone ---
    bool isDie = false;
    bool fade = false;
    float fadeTime = 2.0f;
    engine::Ref<engine::GameObject> safeZone;
    engine::Ref<engine::GameObject> safeSpaceShip8;
    bool safeLife = false;
    bool safeLifeShieldBomb = false;
    bool isDieOnTutorial = false;
    engine::Coroutine mIVibrate;
    bool canDie = true;
    engine::Ref<engine::GameObject> objExp;
    engine::Coroutine DeActiveSafe;
    engine::Ref<engine::GameObject> fxPoison;  // shown by a poison contact (the frozen look by default)
    int vibrations = 0;                        // device pulses asked for (headless)

    // --- evolve skill, ship-8 shield, shield pulse ---
    float evolveActiveDurMult = 1.0f;
    float evolveIntervalMult = 1.0f;
    std::vector<engine::Ref<engine::GameObject>> evolveOutDisableObjs;
    std::string acEvolveActivate, acEvolveDeactivate;
    engine::Ref<MGProgressBar> evolveActivateProg;
    engine::Ref<engine::Image> evolve_prog_bg;
    std::vector<engine::Color> evolve_prog_colors{engine::Color::gray(), engine::Color::white(), engine::Color::red(),
                                                  engine::Color::yellow()};
    std::array<std::array<float, 2>, 10> evolveActivateInterval = MakeIntervals();
    std::array<std::vector<float>, 10> evolveActiveDur = MakeActiveDurations();
    std::vector<engine::Ref<engine::ParticleSystem>> evolveEffects = std::vector<engine::Ref<engine::ParticleSystem>>(10);
    float evolve_currentActiveTime = -1.0f;
    float evolve_totalActiveTime = 0.0f;
    float evolve_totalQueueTime = -1.0f;
    float evolve_currentQueueTime = -1.0f;
    std::array<float, 2> shieldPulseInterval{20.0f, 25.0f};
    float cooldownShield8 = 0.0f;
    engine::Coroutine WaitShield8;
    engine::Coroutine deactiveShieldRoutine;
    bool checkActive = false;
    bool shield8everActive = false;
    engine::Ref<engine::Animator> shieldPulse_anim;
    engine::Ref<engine::ParticleSystem> shieldPulseIce_ps, shieldPulseFire_ps;
    engine::Ref<MGProgressBar> shieldPulse_prog;
    engine::Ref<BulletController> shieldPulseBulletCtrl;
    int shieldPulses = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // --- set-up and ship change ---
    void InitPool();
    void ChangePlayer(int type);
    void SetShip(int type, int level);
    void ChangeMiniShip(int type);
    int GetPower() const;
    int GetTypeShip();
    static int GetPvPShipImageIndex(int typeSpaceShip, int skill, bool twoPlayer);
    void SpawEffectTakeBonus();
    // True while the tutorial has not been passed: "firstTutorialPass" is 0 (absent = 0) and the
    // encoded campaign level is 0.
    static bool IsFirstToutorial();
    static void PassFirstToutorial();
    // Beam sizes of ships 5, 9 and 10 for the weapon level (`sp`: the super look).
    void SetLevelLaze(bool sp);
    void SetLevelLaze9(bool sp);
    void SetLevelLaze10(bool sp);

    // --- super mode ---
    void SuperPower();

    // --- temperature ---
    float temperature() const { return _temperature; }
    void SetTemperature(float value);
    void AddTempInFrame(float delta) { tempCurFrameDelta += delta; }
    void TempSetFrozen();

    // --- death and lives ---
    bool IsDeath() const { return isDie; }
    bool SafeLife() const { return safeLife; }
    void Die();
    void DieOnTutorial();
    void RealiveOnTutorial();
    engine::Routine IVibrate();
    void Relife();
    void ActiveSafeZone();
    engine::Routine WaitHideSafe();
    void ReCheck();
    void Invisiable();
    void EndLife();
    void EndLife2();
    void DieInEndless();
    void MGSkin_Die();
    void HideFxPoison();

    // --- evolve and shields ---
    int evolveLevel() const;
    void QueueEvolve();
    void ActivateEvolve();
    void DeactivateEvolve();
    void DisableEvolveObjects();
    void Evolve_OnFinishAnim_Intro();
    void Evolve_OnStartAnim_Outro();
    void Evolve_OnFinishAnim_Outro();
    void ActiveShield(float duration);
    void DeactiveShield(float delay);
    engine::Routine DeactiveShieldRoutine(float delay);
    engine::Routine ReCheckShieldShip8();
    void ActiveShieldBomb(bool safe) { safeLifeShieldBomb = safe; }
    engine::Routine ShieldPulse();
    engine::Routine GoldenWings();

private:
    static std::array<std::array<float, 2>, 10> MakeIntervals();
    static std::array<std::vector<float>, 10> MakeActiveDurations();
    void SetTempStateLooks();
    void Explode(bool reuse);
    void FinalDeath();
    void EvolveFrame();
    void SetEvolveBar(bool shown, int bgColor, int fillColor);
    bool goldenShown_ = false;
};
