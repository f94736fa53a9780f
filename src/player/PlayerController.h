#pragma once
// The live player-ship controller: touch and drag movement inside the play area, the flight
// phases (fly-in, play, fly-out), the item panel in slow motion, automatic fire at the ship
// type's cadence and weapon level, super mode timing, the debuffs and frozen guns.
//
// Frame order (Update): tutorial gate, tutorial pause, item-panel timer, flight phase, special
// mode ship sync, shot-sound timer and touch movement, tutorial first touch, round-state stop,
// slow-motion countdown and ship-7 window, super timing, fire timers and the shot, drag
// following, debuff countdown.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/PointerEvents.h"
#include "player/PlayerTypes.h"
#include "player/MGShipSkin.h"
#include "player/MiniShipController.h"
#include "player/Ship10Controller.h"

namespace engine {
class AudioSource;
class Collider2D;
class ParticleSystem;
struct RaycastHit2D;
}  // namespace engine
class Player;
class TutorialManager;

class PlayerController : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
public:
    static inline engine::Ref<PlayerController> Instance;

    // --- movement and flight (template values first) ---
    bool canMove = true;
    bool canMoveY = true;
    engine::Ref<engine::GameObject> frontShield;
    engine::Ref<engine::Transform> frontShieldContainer;
    std::string frontShieldPrefab;  // template path; empty: none
    ShieldType shieldType = ShieldType::Basic;
    engine::Ref<TutorialManager> tutorialManager;
    bool enableTouchTutorial = false;
    int eventPointerId = -1;
    bool checkPoint = false;
    bool checkTouch = false;
    float lastX = 0.0f, lastY = 0.0f;
    engine::Ref<Player> player;
    float secSlow = 5.0f;
    engine::Ref<engine::Transform> mTransform;
    engine::Ref<engine::AudioSource> mAudioSource;
    float xPos = 0.0f, yPos = 0.0f;
    int currentTypeBullet = 0;
    bool isTutorial = false;
    float timeHideItem = 0.0f;
    static constexpr float timeDurationItem = 0.5f;
    engine::Vector3 localStartPos{};
    float flyInTime = 0.5f;
    float flyInStartYoffset = 100.0f;
    engine::Ref<MGShipSkin> currentMGShipSkin;
    static constexpr float MAX_MOVE_X = 3.6f;
    static constexpr float MAX_MOVE_Y = 6.4f;
    engine::Ref<engine::Transform> TransformPref;

    // --- ship type, weapon level and fire timing ---
    int typeBull = 0;
    int levelBull = 1;
    int levelBulletSave = 0;
    float shootDelay = 0.12f;
    float sec = 0.0f;
    float secSubAimBulet9 = 0.0f, secSubBulet9 = 0.0f, secSubBulet5 = 0.0f;
    float secCD = -0.07f;
    float bull7evolve_timeTillNextShot = 0.0f;
    float bull7evolve_shotInterval = 1.5f;
    float timeplaySound = 0.3f;
    std::vector<engine::AudioClipRef> clip;  // one per ship type
    engine::Ref<engine::ParticleSystem> psFireMuzzle;
    bool _shootBanned = true;
    bool shootBanned = false;
    bool isPlayingTransAnim = false;

    // --- super mode ---
    bool super = false;
    float timesuper = 0.0f;
    float timeEndSuper = 8.0f;
    bool checkFade = false;
    int timeFade = 0;
    float dmgSuperWing = 1.0f;

    // --- bomb ---
    float ebombInterval = 2.0f;
    float _ebombInterval = 0.0f;
    engine::Ref<engine::ParticleSystem> psEBomb;
    engine::Ref<engine::ParticleSystem> psEBomb_Fire;
    BombType bombType() const { return _bombType; }
    void SetBombType(BombType value);

    // --- fire-pattern inputs ---
    std::vector<float> valueShip;
    engine::Ref<engine::Transform> posFireLeft, posFireRight;
    int maskCheck = ~0;
    bool isFireSheildStart = false;
    int bull6_injExp_num = 16;
    static constexpr int UPGRADE_DAMAGE_PERCENTAGE = 9;
    static constexpr float MAIN_DAMAGE_DECREASE_RATIO = 0.55f;
    static constexpr float DECREASE_DAMAGE_AFTER_HIT_ENEMY = 30.0f;

    // --- debuffs and frozen guns ---
    std::map<ScreenEffect, engine::Ref<engine::GameObject>> screenEffects;
    std::string screenEffectPath = "MG/ScreenEffect/";
    std::map<PlayerDebuff, bool> debuffStatus;
    std::map<PlayerDebuff, float> debuffDuration;
    std::map<PlayerDebuff, engine::Ref<engine::ParticleSystem>> debuffEffects;
    std::string debuffEffectPath = "MG/Debuffs/";
    engine::Ref<engine::GameObject> fxBeFrozen;
    bool isFrozen = false;
    engine::Coroutine frozenCoroutine;
    std::vector<PlayerDebuff> debuffKeys;
    static constexpr float defaultDebuffDur = 9.0f;

    PlayerController() : valueShip(10) {}

    void Awake() override;
    void Start() override;
    void Update() override;

    // --- movement ---
    bool CheckTouch() const { return checkTouch; }
    void SetDefaut() { checkPoint = false; }
    void Move(engine::Vector2 direction);
    void MoveTo(engine::Vector3 newPos);
    void TouchMove();
    void CheckShowItem();
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

    // --- item panel ---
    bool IsCanShowInGameItem() const;
    void ShowItem();
    void ShowItem2();
    void HiddenItem();

    // --- flight ---
    void FlyIn();
    void ShowWaveTutorial();

    // --- weapon level ---
    void LevelBullUp(int up);
    void UpdateLevelBull(int type);
    void DownBull(int levelb);
    // Both levels after a lost life, and after a poison contact (halved).
    void LoseLifeLevel();
    void PoisonLevel();
    int Cap(int type) const;

    // --- fire ---
    bool CheckShootBanned();
    void Shoot();
    void Fire(bool isSuper);
    void PlayShotAudio();
    // The level handed to the fire pattern: 14 in super mode, else the weapon level.
    int FireLevel() const;

    // --- super mode ---
    void StartSuper();
    void FadeSuper();
    void FadeSuper2();

    // --- fire patterns of ship 1 ---
    void FireRed(int level);
    void FireRedEvolve(int level);
    void FireRed(engine::Vector3 posFire, float rot, float dmg, float speed, bool isEvolve);

    // --- ship 2 ---
    void FireGreen(int level);
    void FireGreen(engine::Vector3 posFire, float rot, int type, float dmg, float speed);
    // --- ship 3 ---
    void FireYellow(int level);
    void FireYellow(engine::Vector3 posFire, float dmg, float speed);
    // --- ship 4 ---
    void FireBull4(int level);
    void FireBull4(engine::Vector3 posFire, float rot, int type, float dmg, float speed);
    void FireAim(engine::Vector3 posFire, float rot, engine::Transform* dir);
    // --- ship 5 ---
    void FireLaze(const std::array<float, 15>& dmgLaze, bool sp);
    void FireTwoSubBullet5(engine::Vector3 posFireMiniL, engine::Vector3 posFireMiniR, int level);
    void FireSubBull5Skill(engine::Vector3 posFire, float damage, float speed, float rot, int level);
    // --- ship 6 ---
    void FireBull6(int level);
    void FireBull6(engine::Vector3 posFire, float dmg, float speed, int img, int box, int type, int sortOrder,
                   float rot);
    void Bull6_InjectedExplode(engine::Vector3 posFire);
    // --- ship 7 ---
    void FireBull7(int level);
    engine::Routine Shooting7(engine::Vector3 posFire, float dmg, float speed, float timedelay, int type);
    void FireAimBull7(engine::Vector3 posFire, float damage, float rot, engine::Transform* dir, float speed);
    void FireBull7Evolve();
    // The first target of a circle swept up the screen from one unit left / right of the ship.
    engine::Transform* getDirLeft() const;
    engine::Transform* getDirRight() const;
    // --- ship 8 ---
    void FireBull8(int level);
    void FireBull8(engine::Vector3 posFire, float dmg, float speed);
    void FireSub8(int level);
    void EndSub() { checkFire = false; }
    // --- ship 9 ---
    void FireBull9(int level);
    void FireBull9Main(int level);
    void FireBull9Main(engine::Vector3 posFire, float dmg, float dmgPerEnemy, float speed, int img, int box,
                       int type);
    void FireSubAimBull9(engine::Vector3 posFire);
    void FireAimBull9(engine::Vector3 posFire, float damage, float rot, engine::Transform* dir);
    void FireSubBullet9(engine::Vector3 posFire, int level);
    void FireBull9Rotate(engine::Vector3 posFire, float rot, float dmg, float speed);
    void FireSheildBomb();
    engine::Routine IFireSheildBomb();
    void PreparceShieldEffect();
    // --- ship 10 ---
    void FireBull10(int level);
    void FireBull10(engine::Vector3 posFire, float rot, int type, float dmg, float speed);
    void FireSubBull10(engine::Vector3 posFire, float rot, engine::Transform* dir);
    void FireLazeBull10(const std::array<float, 15>& dmgLaze, bool sp);
    // Laser damage on what a ray hit: an enemy and / or a rock on the object.
    static void CheckHitRaycast(const engine::RaycastHit2D& hit, float dmg);

    // --- chain lightning, evolve ---
    void FireChain(engine::Vector3 posFire, float rot, float dmg);
    void CancelPrepareSheild() { CancelInvoke("PreparceShieldEffect"); }
    void ActivateEvolve();

    // --- fire-pattern state of ships 6-9 ---
    float bull6_injExp_dmg = 0.0f;
    float bull6_injExp_spd = 10.0f;
    int bull6_injExp_img = 16;
    bool checkFire = false;  // ship 8's side pair is cooling down
    float bull9evolve_dmgMult = 2.0f;
    float delayBeforeFireShield = 2.0f;
    engine::Coroutine bull9FireShieldCoroutine;
    engine::Ref<engine::ParticleSystem> preparceShieldEffect;
    engine::Ref<engine::Collider2D> sheildCollider;
    engine::Ref<engine::Transform> evolve7_bullOri;
    float b4posX = 0.35f, b4posY = 0.2f;

    // --- debuffs and frozen guns ---
    void ApplyDebuff(PlayerDebuff type, float duration);
    void RemoveDebuff(PlayerDebuff type);
    void ShowScreenEffect(ScreenEffect type, float duration);
    bool IsDebuffOn(PlayerDebuff type) const;
    void StartCooldownFrozen();
    engine::Routine WaitHideFrozen();
    void BreakFrozen();

    // Chains thrown since the round started (the electro bomb's cadence).
    int chainShots = 0;

private:
    void RoundStartItems();
    void RunFlyOut();
    void DebuffCountdown();
    void SuperTiming();
    engine::Vector2 PointerWorld() const;
    bool IsEvolveActive() const;

    BombType _bombType = BombType::Basic;
    int flyOutStarted_ = 0;  // the phase whose tween has started
    unsigned missingPatternLogged_ = 0;
};

