/*
 * Drives the player's ship frame by frame: its flight in and out, steering by touch, weapon level,
 * fire, evolve hand-over and super mode timing. Update runs the steps in a fixed order: input
 * first, then timers, then super mode, then fire, with early returns while the tutorial waits or
 * the round is over. GameManager's countMove is the shared flight phase: 1 flying in, 2 in play, 3
 * and 4 the two legs of the flight out, 5 gone. The Player component on the same object supplies
 * temperature, death and evolve state, while FirePatterns spawns the shots for the current ship
 * type and level. ItemManager's static flags choose between relative steering and drag mode and
 * decide whether the slow-motion item panel is offered.
 */
#include "player/PlayerController.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Shortcuts.h"
#include "enemies/effects/MGEffects.h"
#include "framework/sound/SoundManager.h"
#include "framework/GameContext.h"
#include "framework/utils/PoolUtils.h"
#include "player/BulletController.h"
#include "player/FirePatterns.h"
#include "player/MGChainBullet.h"
#include "player/MGShipSkin.h"
#include "player/MiniShipController.h"
#include "player/Player.h"
#include "player/PlayerTables.h"
#include "player/PowerController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"
#include "round/ItemInGamePlay.h"
#include "round/RoundScreens.h"
#include "round/LevelManager.h"
#include "engine/GameObject.h"
#include "enemies/utility/MGProgressBar.h"
#include "round/hooks/DeveloperPanel.h"
#include "round/hooks/PongGame.h"

namespace {

GameManager* Round() { return GameManager::Instance.get(); }
// With no round present the phase reads as 2, so the ship can still be steered and fire;
// SetFlightPhase then does nothing.
int FlightPhase() { return Round() ? Round()->countMove : 2; }
void SetFlightPhase(int phase) {
    if (GameManager* gm = Round()) gm->countMove = phase;
}
bool EventLevelAbove10() {
    return DecodeData::Get(stored_keys::EVENT_LEVEL + GAMESTATE::nameEvent, 1) > 10;
}

}  // namespace

void PlayerController::Awake() {
    // The shield is built only when none is assigned and both its container and its template
    // exist. It takes the container's layer and tag so that it is treated like the container it
    // hangs from.
    if (!frontShield && !frontShieldPrefab.empty() && frontShieldContainer &&
        engine::Resources::HasTemplate(frontShieldPrefab)) {
        engine::GameObject* s = engine::Instantiate(frontShieldPrefab, frontShieldContainer.get());
        s->transform()->SetLocalPosition({});
        s->transform()->SetLocalRotation(engine::Quaternion::identity());
        s->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        s->SetLayer(frontShieldContainer->gameObject()->layer());
        s->SetTag(frontShieldContainer->gameObject()->tag());
        frontShield = s;
    }
    debuffStatus[PlayerDebuff::NONE] = false;
    debuffStatus[PlayerDebuff::Disoriented] = false;
    debuffStatus[PlayerDebuff::Jammed] = false;
    Instance = this;
    mTransform = transform();
    TransformPref = transform();
    mAudioSource = GetComponent<engine::AudioSource>();
    player = GetComponent<Player>();
    isTutorial = GameContext::Instance()->isTutorial;
    // Copies only as many values as both tables hold, so a size difference leaves the remaining
    // entries of valueShip as they were.
    for (size_t i = 0; i < valueShip.size() && i < PlayerTables::valueShip.size(); ++i) {
        valueShip[i] = PlayerTables::valueShip[i];
    }
    tutorialManager = TutorialManager::Existing();
    if (TutorialManager* tm = tutorialManager.get()) {
        tm->gameObject()->SetActive(isTutorial);
        tm->ShowText(!isTutorial);
    }
}

void PlayerController::Start() {
    if (ItemManager::activeBoom) SetBombType(static_cast<BombType>(ItemManager::typeActiveBomb));
    GameManager* gm = Round();
    // In an event above level 10 the owned shield items choose the shield: 1 for ice alone, 2 for
    // fire alone, a random draw when both are owned. This has to come before shieldType is read
    // from typeActiveInvi below.
    if (gm && gm->isEvent && EventLevelAbove10()) {
        const int ice = DecodeData::Get(GAMESTATE::ITEM_SHIELD_ICE, 0);
        const int fire = DecodeData::Get(GAMESTATE::ITEM_SHIELD_FIRE, 0);
        if (ice == 1 && fire == 0) {
            ItemManager::typeActiveInvi = 1;
            ItemManager::activeInvi = true;
        } else if (fire == 1 && ice != 1) {
            ItemManager::typeActiveInvi = 2;
            ItemManager::activeInvi = true;
        } else if (ice == 1 && fire == 1) {
            ItemManager::activeInvi = true;
            ItemManager::typeActiveInvi = engine::Random::Range(1, 3);
        }
    }
    if (ItemManager::activeInvi) shieldType = static_cast<ShieldType>(ItemManager::typeActiveInvi);
    if (Player* p = player.get()) {
        // The pulse coroutine needs an active shield other than the basic one, or the developer
        // panel; otherwise its progress bar is hidden.
        if ((shieldType != ShieldType::Basic && ItemManager::activeInvi) || developer_panel::open()) {
            StartCoroutine(p->ShieldPulse());
        } else if (p->shieldPulse_prog) {
            p->shieldPulse_prog->gameObject()->SetActive(false);
        }
    }
    if (ItemManager::GetSuperWingUsing() == 3) timeEndSuper = 10.0f;
    shootDelay = 0.12f;
    // A boss campaign starts at the cap of type 0. The saved level of 12 matters at the next ship
    // change, where UpdateLevelBull takes the smaller of it and the new ship's cap.
    if (gm && gm->bossCampaign) {
        levelBull = Cap(0);
        levelBulletSave = 12;
    }
    if (IsCanShowInGameItem()) {
        ItemManager::isInvi = false;
        if (ItemManager::activeBoom || ItemManager::activeInvi) {
            engine::Time::SetTimeScale(ItemManager::rate_Slow_Motion);
            ShowItem2();
        }
    }
    dmgSuperWing = ItemManager::GetSuperWingUsing() == 2 ? 1.2f : 1.0f;
    // Phase 1 lets TouchMove run but holds back Shoot, which Update calls only in phase 2.
    SetFlightPhase(1);
    // The resting place is stored before the ship is shifted down by flyInStartYoffset, because
    // FlyIn later moves it back up to that stored height.
    localStartPos = transform()->localPosition();
    engine::Vector3 start = localStartPos;
    start.y -= flyInStartYoffset;
    transform()->SetLocalPosition(start);
    Invoke("FlyIn", 1.0f, [this] { FlyIn(); });
    if (isTutorial && engine::Resources::HasTemplate("LevelTutorial")) {
        engine::Instantiate(*engine::Resources::Load("LevelTutorial"), engine::Vector3{}, engine::Quaternion::identity());
    }
}

// Slides the ship to its resting height. Only when the slide ends does the phase become 2, which
// opens fire, and enableTouchTutorial lets the tutorial's Update go past its first branch.
void PlayerController::FlyIn() {
    engine::tween::DOLocalMoveY(transform(), localStartPos.y, flyInTime).OnComplete([this] {
        SetFlightPhase(2);
        if (MGShipSkin* skin = currentMGShipSkin.get()) skin->ActivateLasers(true);
        enableTouchTutorial = true;
    });
}

void PlayerController::ShowWaveTutorial() {
    if (LevelManager* lm = LevelManager::Instance()) lm->ShowAllCampainWave();
}

void PlayerController::Update() {
    if (isTutorial && !enableTouchTutorial) {
        // The greeting asks for a touch while the ship still flies in: a finger put down now is
        // the first touch once the ship listens, and drags it from where it is then.
        if (engine::Input::GetMouseButtonDown(0)) checkTouch = true;
        else if (engine::Input::GetMouseButtonUp(0)) checkTouch = false;
        // Keeps lastX and lastY on the finger while the ship is not listening yet. CheckShowItem
        // moves the ship by the difference from these values, so stale ones would make it jump on
        // the first frame it listens.
        if (engine::Input::GetMouseButton(0)) {
            const engine::Vector2 w = PointerWorld();
            lastX = w.x;
            lastY = w.y;
        }
        return;
    }
    GameContext* ctx = GameContext::Instance();
    // Measured on the real-time clock, so the ten seconds pass even if game time is slowed or
    // stopped.
    if (ctx->isPause && engine::Time::realtimeSinceStartup() - ctx->pauseTime > 10.0f) {
        if (TutorialManager* tm = tutorialManager.get()) tm->HideTutorial();
    }
    const float dt = engine::Time::deltaTime();
    // Zero means no hiding is pending. The timer is put back to exactly zero after the panel
    // closes, so HiddenItem runs once per countdown.
    if (timeHideItem != 0.0f) {
        timeHideItem -= dt;
        if (timeHideItem <= 0.0f) {
            HiddenItem();
            timeHideItem = 0.0f;
        }
    }
    // Phase 0 counts as in play here. Left at 0, TouchMove would ignore input and the ship would
    // not fire.
    if (FlightPhase() == 0) SetFlightPhase(2);
    RunFlyOut();
    if (ItemManager::isSpecialMode && !ItemManager::isSpecialDrone) {
        // levelSpecial counts from 1 and ship types from 0, so 3 selects type 2. Comparing with
        // currentTypeBullet keeps ChangePlayer from running every frame.
        const int type = ItemManager::levelSpecial - 1;
        if (type != currentTypeBullet) {
            currentTypeBullet = type;
            if (Player* p = player.get()) p->ChangePlayer(type);
        }
    }
    timeplaySound -= dt;
    TouchMove();
    // Only the tutorial's greeting waits for a first touch: its hints live in every round's scene
    // (switched off outside the tutorial), and a campaign ship left untouched still fires.
    if (TutorialManager* tm = tutorialManager.get(); isTutorial && tm && tm->checkFirstTouch) {
        // TouchMove has already run this frame, so a touch that just began is seen here at once.
        // Until then the return holds back every timer below and the fire.
        if (!checkTouch) return;
        tm->checkFirstTouch = false;
        tm->HideTutorial();
        Invoke("ShowWaveTutorial", 1.5f, [this] { ShowWaveTutorial(); });
    }
    using S = GameManager::State;
    const S st = GameManager::state;
    // Once the round is decided nothing below runs: no super mode countdown, no shots and no
    // following of the finger.
    if (st == S::GameOver || st == S::Win || st == S::WinMulti || st == S::LoseMulti || st == S::Lose4PvP ||
        st == S::Win4Pvp) {
        return;
    }
    // secSlow falls by 20 per second of deltaTime: the 5 set by ShowItem lasts a quarter of a
    // second, while the 10000 set on a touch lasts 500 seconds and in effect switches the
    // countdown off.
    secSlow -= 20.0f * dt;
    secCD += dt;
    {
        // secCD runs up to a limit that shrinks with the weapon level, then restarts at -0.07.
        // Level 4 gives (14 - 4) * 0.15 = 1.5 seconds and level 13 gives 0.15; skin 2 on type 6
        // halves both. Super and evolve count as 13, because 14 would make the limit 0.
        const int L = (super || IsEvolveActive()) ? 13 : levelBull;
        const int shipType = player ? player->GetTypeShip() : typeBull;
        const float a = (ItemManager::indexSkinSpaceship7 == 2 && shipType == 6) ? 0.075f : 0.15f;
        if (secCD > static_cast<float>(14 - L) * a) secCD = -0.07f;
    }
    // When the slow motion runs out, normal speed returns and the panel closes. HiddenItem sets
    // secSlow to 10000, which keeps this branch from running again on the next frame.
    if (secSlow <= 0.0f) {
        engine::Time::SetTimeScale(1.0f);
        HiddenItem();
    }
    SuperTiming();
    // These timers grow even while firing is banned, so a ship that waited longer than its delay
    // shoots as soon as the ban ends.
    sec += dt;
    secSubAimBulet9 += dt;
    secSubBulet9 += dt;
    secSubBulet5 += dt;
    if (FlightPhase() == 2) Shoot();
    // In drag mode the ship is placed at the pointer itself instead of moving by the finger's
    // travel. With isBottom it sits 0.8 higher, clear of the touch point.
    if (checkPoint) {
        if (!ItemManager::isDrag) return;
        const engine::Vector2 w = PointerWorld();
        const engine::Vector3 p = transform()->position();
        transform()->SetPosition({w.x, w.y + (ItemManager::isBottom ? 0.8f : 0.0f), p.z});
    }
    DebuffCountdown();
}

// Called every frame, but flyOutStarted_ remembers the phase whose move has begun, so each leg
// starts one tween only. Phase 3 dips the ship by 100 local units in 0.8 seconds, then phase 4
// carries it up to 1300 in one second and ends in phase 5.
void PlayerController::RunFlyOut() {
    const int phase = FlightPhase();
    if (phase != 3 && phase != 4) return;
    if (flyOutStarted_ == phase) return;
    flyOutStarted_ = phase;
    if (phase == 3) {
        engine::tween::DOLocalMoveY(transform(), transform()->localPosition().y - 100.0f, 0.8f)
            .SetEase(engine::tween::Ease::Linear)
            .OnComplete([] { SetFlightPhase(4); });
    } else {
        engine::tween::DOLocalMoveY(transform(), 1300.0f, 1.0f)
            .SetEase(engine::tween::Ease::Linear)
            .OnComplete([] { SetFlightPhase(5); });
    }
}

engine::Vector2 PlayerController::PointerWorld() const {
    const engine::Vector3 m = engine::Input::mousePosition();
    if (engine::Camera* cam = engine::Camera::main()) {
        const engine::Vector3 w = cam->ScreenToWorldPoint({m.x, m.y, 0.0f});
        return {w.x, w.y};
    }
    // No camera: the default portrait view centred on the origin.
    const float h = static_cast<float>(engine::Screen::height());
    // The fallback view is 6.4 units from centre to top, with the width following the screen's
    // shape. On a 720 by 1280 screen the centre maps to (0, 0) and the corner at (720, 1280) to
    // (3.6, 6.4).
    const float w = static_cast<float>(engine::Screen::width());
    const float half = 6.4f;
    return {(m.x / w - 0.5f) * 2.0f * half * w / h, (m.y / h - 0.5f) * 2.0f * half};
}

// Input is taken in phases 1 and 2 only. Without drag mode, CheckShowItem handles both steering
// and the panel; in drag mode the pointer handlers steer, and this method only switches slow
// motion on release and off on press.
void PlayerController::TouchMove() {
    const int phase = FlightPhase();
    if (phase != 1 && phase != 2) return;
    if (!ItemManager::isDrag) {
        if (ItemManager::isPause) return;
        if (GameManager::state == GameManager::State::Playing || GameManager::state == GameManager::State::WaitWin) {
            CheckShowItem();
        }
        return;
    }
    if (engine::Input::GetMouseButtonDown(0) && IsCanShowInGameItem()) {
        engine::Time::SetTimeScale(1.0f);
        // The large value stops Update's slow-motion countdown from closing the panel, leaving
        // that to timeHideItem after timeDurationItem.
        secSlow = 10000.0f;
        timeHideItem = timeDurationItem;
    } else if (engine::Input::GetMouseButtonUp(0) && IsCanShowInGameItem() && !ItemManager::isInvi &&
               (ItemManager::activeBoom || ItemManager::activeInvi)) {
        engine::Time::SetTimeScale(ItemManager::rate_Slow_Motion);
        ShowItem();
    }
}

// Steers by the finger's travel, not its place: the press frame only records the position, and
// each held frame moves the ship by the change since the last one. A finger going from x 1.0 to
// 1.3 moves the ship 0.3 to the right, wherever the ship is.
void PlayerController::CheckShowItem() {
    xPos = yPos = 0.0f;
    if (engine::Input::GetMouseButtonDown(0)) {
        checkTouch = true;
        const engine::Vector2 w = PointerWorld();
        xPos = w.x;
        yPos = w.y;
        if (IsCanShowInGameItem()) {
            engine::Time::SetTimeScale(1.0f);
            secSlow = 10000.0f;
            timeHideItem = timeDurationItem;
        }
    } else if (engine::Input::GetMouseButton(0)) {
        const engine::Vector2 w = PointerWorld();
        xPos = w.x;
        yPos = w.y;
        // checkTouch demands a press seen earlier, so a held button with no recorded start does
        // not move the ship.
        if (checkTouch) Move({xPos - lastX, yPos - lastY});
    } else if (engine::Input::GetMouseButtonUp(0)) {
        checkTouch = false;
        if (IsCanShowInGameItem() && !ItemManager::isInvi && (ItemManager::activeBoom || ItemManager::activeInvi)) {
            engine::Time::SetTimeScale(ItemManager::rate_Slow_Motion);
            ShowItem();
        }
    }
    // Without a touch both values become 0. That does no harm, since the next press stores a fresh
    // position before anything moves.
    lastX = xPos;
    lastY = yPos;
}

// Applies debuffs to the step before the limits. Disoriented reverses it; chilled scales it, so
// 0.4 becomes 0.2, or 0.3 with the ice shield, unless the elemental shield is on. Frozen cancels
// the step whatever the shield.
void PlayerController::Move(engine::Vector2 direction) {
    if (!canMove) return;
    if (IsDebuffOn(PlayerDebuff::Disoriented)) direction = {-direction.x, -direction.y};
    if (Player* p = player.get()) {
        if (p->tempState == TemperatureState::chilled && !Player::isElementalShieldOn) {
            const float f = shieldType == ShieldType::Ice ? Player::TEMP_CHILLED_SPDMULT_SHIELD
                                                          : Player::TEMP_CHILLED_SPDMULT;
            direction = {direction.x * f, direction.y * f};
        } else if (p->tempState == TemperatureState::frozen) {
            direction = {0.0f, 0.0f};
        }
    }
    const engine::Vector3 cur = transform()->position();
    const float nx = std::clamp(cur.x + direction.x, -MAX_MOVE_X, MAX_MOVE_X);
    // With canMoveY off the height is kept as it is and not clamped.
    const float ny = canMoveY ? std::clamp(cur.y + direction.y, -MAX_MOVE_Y, MAX_MOVE_Y) : cur.y;
    transform()->SetPosition({nx, ny, 0.0f});
}

void PlayerController::MoveTo(engine::Vector3 newPos) {
    if (!ItemManager::isDrag) return;
    if (ItemManager::isBottom) newPos.y += 0.5f;
    engine::tween::DOMove(transform(), newPos, 0.5f).SetEase(engine::tween::Ease::Linear);
}

// The handlers follow the same permission as the per-frame branches: the slow-motion panel is
// only offered in the modes that allow it.
void PlayerController::OnPointerDown(engine::PointerEventData& data) {
    if (!ItemManager::isDrag || ItemManager::isPause || GameManager::state != GameManager::State::Playing) return;
    eventPointerId = data.pointerId;
    // From here on Update moves the ship to the pointer every frame, until OnPointerUp clears the
    // flag.
    checkPoint = true;
    if (IsCanShowInGameItem()) {
        engine::Time::SetTimeScale(1.0f);
        timeHideItem = timeDurationItem;
    }
}

void PlayerController::OnPointerUp(engine::PointerEventData& /*data*/) {
    // Unlike the press, the release does not test for pause or round state, so a finger lifted
    // after either changed still ends the drag.
    if (!ItemManager::isDrag) return;
    checkPoint = false;
    checkTouch = false;
    if (IsCanShowInGameItem() && !ItemManager::isInvi && (ItemManager::activeBoom || ItemManager::activeInvi)) {
        engine::Time::SetTimeScale(ItemManager::rate_Slow_Motion);
        ShowItem();
    }
}

bool PlayerController::IsCanShowInGameItem() const {
    const GameManager* gm = Round();
    if (!gm) return false;
    // The order decides: an event is judged by its level alone, even in special drone mode, which
    // rules the panel out elsewhere. A campaign then always allows it, and endless only when
    // played alone.
    if (gm->isEvent) return EventLevelAbove10();
    if (ItemManager::isSpecialDrone) return false;
    if (gm->isCampaign) return true;
    return gm->endless && !gm->multiPlayer && !gm->fourPvP && !gm->pvpTeam && !gm->isTournament;
}

void PlayerController::ShowItem() {
    if (ItemManager::isInvi) engine::Time::SetTimeScale(1.0f);
    ItemInGamePlay::Instance()->ShowItem();
    secSlow = 5.0f;
}

void PlayerController::ShowItem2() {
    ItemInGamePlay::Instance()->ShowItem();
    secSlow = 5.0f;
}

void PlayerController::HiddenItem() {
    ItemInGamePlay::Instance()->HiddenItem();
    secSlow = 10000.0f;
}

// --- weapon level ---

int PlayerController::Cap(int type) const { return PlayerTables::Cap(type); }

// The raise never passes the ship's cap nor the highest table level: 14 is super mode's alone.
void PlayerController::LevelBullUp(int up) {
    // levelBulletSave may run past the cap while levelBull may not. With a cap of 10 and both at
    // 9, a raise of 2 saves 11 but fires at 10; a later change to a ship with cap 12 gives level
    // 11. Once the saved level has reached the cap, further raises leave it unchanged.
    const int cap = Cap(typeBull);
    if (levelBulletSave >= cap) {
        levelBull = cap;
    } else {
        levelBulletSave += up;
        levelBull = std::min(levelBull + up, std::min(cap, PlayerTables::kMaxWeaponLevel));
    }
    // The drone gains one step per call whatever the size of the raise, and stops at 10.
    // CheckState comes after the new levelPower is set.
    if (ItemManager::isSpecialDrone && player && player->currentDrone) {
        MiniShipController* drone = player->currentDrone.get();
        if (drone->levelPower <= 9) {
            player->savePowerDrone += 1;
            drone->levelPower += 1;
            drone->CheckState();
        }
    }
}

void PlayerController::UpdateLevelBull(int type) {
    // Clears the counter of the ship being left, so it must run before typeBull is overwritten.
    // The range test covers a type outside the table.
    if (typeBull >= 0 && typeBull < static_cast<int>(GAMESTATE::turnDropSpaceShip.size())) {
        GAMESTATE::turnDropSpaceShip[static_cast<size_t>(typeBull)] = 0;
    }
    typeBull = type;
    const int cap = Cap(type);
    levelBull = levelBulletSave < cap ? levelBulletSave : cap;
}

// Sets the level within the weapon table's range, without regard to the ship's own cap. The saved
// level follows, so later raises and ship changes build on the lowered value.
void PlayerController::DownBull(int levelb) {
    levelBull = std::clamp(levelb, 0, PlayerTables::kMaxWeaponLevel);
    levelBulletSave = levelBull;
}

void PlayerController::LoseLifeLevel() {
    levelBull = PlayerTables::LevelAfterLostLife(levelBull);
    levelBulletSave = levelBull;
}

void PlayerController::PoisonLevel() {
    // Whole-number halving: 7 becomes 3 and 1 becomes 0. The attached drone's power is halved in
    // the same way.
    levelBull = levelBull / 2;
    levelBulletSave = levelBull;
    if (player && player->currentDrone) player->currentDrone->levelPower /= 2;
}

// --- fire ---

bool PlayerController::IsEvolveActive() const { return player && player->evolve_currentActiveTime > 0.0f; }

// Besides answering, it stores the result and switches the skin's lasers to match, so continuous
// beams stop and start together with the bullets. A frozen or dead ship, a running transformation
// and an unfinished flight in all ban fire.
bool PlayerController::CheckShootBanned() {
    bool banned = shootBanned || isFrozen || (player && player->tempState == TemperatureState::frozen) ||
                  pong_game::state().started || FlightPhase() < 2 ||
                  (player && (player->isDieOnTutorial || player->isDie));
    if (!banned) banned = isPlayingTransAnim;
    _shootBanned = banned;
    if (MGShipSkin* skin = currentMGShipSkin.get()) skin->ActivateLasers(!banned);
    return banned;
}

void PlayerController::Shoot() {
    if (CheckShootBanned()) return;
    const float dt = engine::Time::deltaTime();
    // Type 6 has an extra evolve gun on its own timer; the normal shots below continue beside it.
    if (typeBull == 6 && IsEvolveActive()) {
        if (bull7evolve_timeTillNextShot > 0.0f) {
            bull7evolve_timeTillNextShot -= dt;
        } else {
            bull7evolve_timeTillNextShot = bull7evolve_shotInterval;
            FireBull7Evolve();
        }
    }
    if (_bombType == BombType::Electro && ItemManager::activeBoom) {
        if (_ebombInterval > 0.0f) {
            // Above 0 the interval counts down; once it has slipped to 0 or just under, a chain
            // shot is fired and the interval starts again. A value of -1 or lower means no chain
            // shots.
            _ebombInterval -= dt;
        } else if (_ebombInterval > -1.0f) {
            _ebombInterval = ebombInterval;
            FireChain(transform()->position(), 0.0f, 0.5f);
        }
    }
    // Worked out anew each frame, so a change of level, super or evolve takes effect at once and
    // the burn penalty is never applied twice. Dividing by the speed factor lengthens the wait:
    // 0.12 becomes 0.24 when burned, or 0.16 with the fire shield.
    shootDelay = PlayerTables::ShotDelay(typeBull, levelBull, super, IsEvolveActive());
    if (player && player->tempState == TemperatureState::burned && !Player::isElementalShieldOn) {
        shootDelay /= shieldType == ShieldType::Fire ? Player::TEMP_BURNED_ATKSPDMULT_SHIELD
                                                     : Player::TEMP_BURNED_ATKSPDMULT;
    }
    if (sec >= shootDelay) {
        Fire(super);
        sec = 0.0f;
    }
}

int PlayerController::FireLevel() const { return super ? PlayerTables::kSuperLevel : levelBull; }

void PlayerController::Fire(bool isSuper) {
    if (auto* ps = psFireMuzzle.get()) ps->Play();
    if (SoundManager::Instance()->GetSoundPref() == 1) {
        if (auto* src = mAudioSource.get(); src && typeBull >= 0 && static_cast<size_t>(typeBull) < clip.size()) {
            src->clip = clip[static_cast<size_t>(typeBull)];
        }
        // Types 2, 4 and 8 fire faster than their sound should repeat, so timeplaySound spaces it:
        // at least 0.12 seconds for type 2 and 0.651 for the other two. Other types sound on every
        // shot.
        if (typeBull == 2) {
            if (timeplaySound <= 0.0f) {
                PlayShotAudio();
                timeplaySound = 0.12f;
            }
        } else if (typeBull == 4 || typeBull == 8) {
            if (timeplaySound <= 0.0f) {
                timeplaySound = 0.651f;
                PlayShotAudio();
            }
        } else {
            PlayShotAudio();
        }
    }
    const int level = isSuper ? PlayerTables::kSuperLevel : levelBull;
    // Type 9 releases shots only while its controller allows the attack; without a controller it
    // is not held back.
    if (typeBull == 9 && player && player->ship10Controller && !player->ship10Controller->isAllowAttack) return;
    FirePatterns::Pattern pattern = FirePatterns::Find(typeBull);
    if (!pattern) {
        // Each ship type has a bit in the mask, so a missing pattern is logged once and not on
        // every shot. Types outside 0 to 31 share the top bit, which keeps the shift in range.
        const unsigned bit = typeBull >= 0 && typeBull < 32 ? 1u << typeBull : 1u << 31;
        if (!(missingPatternLogged_ & bit)) {
            missingPatternLogged_ |= bit;
            engine::Log::Warning("PlayerController: ship type " + std::to_string(typeBull) +
                                 " has no fire pattern yet, firing ship 1's");
        }
        pattern = FirePatterns::Find(0);
    }
    if (pattern) pattern(*this, level);
}

void PlayerController::PlayShotAudio() {
    engine::AudioSource* src = mAudioSource.get();
    if (!src || !src->clip) return;
    if (typeBull == 8 || typeBull == 9) src->Play();
    else src->PlayOneShot(src->clip, src->volume());
}

// Only the type and its effect change here; Shoot also needs ItemManager::activeBoom before it
// fires chain shots.
void PlayerController::SetBombType(BombType value) {
    _bombType = value;
    if (auto* ps = psEBomb.get()) {
        if (value == BombType::Electro) ps->Play();
        else ps->Stop();
    }
}

void PlayerController::FireChain(engine::Vector3 posFire, float rot, float dmg) {
    ++chainShots;
    auto* b = PoolUtils::Spawn<BulletController>("BullPlayer_Chain", posFire, engine::Quaternion::Euler(0.0f, 0.0f, rot));
    if (!b) return;
    MGChainBullet* chain = b->chainBullet.get();
    // Gives between 2 and 5 jumps: level 0 gives 2, level 7 gives 3, level 12 and above give 5.
    if (chain) chain->maxJumps = std::clamp(levelBull / 3, 1, 4) + 1;
    const size_t t = typeBull >= 0 && static_cast<size_t>(typeBull) < valueShip.size() ? static_cast<size_t>(typeBull) : 0;
    // The ship's share grows with the level and dmg is added flat, so at level 0 only dmg remains.
    // With level 5, a ship value of 1 and dmg 0.5 it is 2.5, doubled to 5 in campaign scene 0. A
    // type outside the table uses the first ship's value.
    float damage = static_cast<float>(levelBull) * 0.4f * valueShip[t] + dmg;
    if (GameManager::levelScene == 0 && Round() && Round()->isCampaign) damage *= 2.0f;
    b->setBull(0, 8, damage, 0.0f, nullptr, 0, 0, 0.0f, 0.0f, 0.0f, BulletController::DEFAULT_SORTORDER);
    if (chain) chain->Shoot();
}

void PlayerController::ActivateEvolve() {
    // Starts with a full interval, so the first evolve shot does not come at once.
    // isPlayingTransAnim below then bans all fire until it is cleared.
    if (typeBull == 6) bull7evolve_timeTillNextShot = bull7evolve_shotInterval;
    if (MGShipSkin* skin = currentMGShipSkin.get()) skin->ActivateEvolve();
    isPlayingTransAnim = true;
}

// --- super mode ---

void PlayerController::StartSuper() {
    super = true;
    timesuper = 0.0f;
}

void PlayerController::SuperTiming() {
    if (!super) return;
    timesuper += engine::Time::deltaTime();
    // Each step of the card adds two seconds: a base of 10 with card level 3 gives 16. The wing
    // starts blinking at 16 and super mode ends just after 18.
    const float T = timeEndSuper + 2.0f * static_cast<float>(DecodeData::Get(GAMESTATE::CARD_SUPER_TIME, 0));
    // checkFade keeps the blink chain from being started again on every frame of the last two
    // seconds.
    if (timesuper >= T && !checkFade) {
        checkFade = true;
        timeFade = 0;
        FadeSuper();
    }
    if (timesuper > T + 2.0f) {
        if (ItemManager::GetSuperWingUsing() == 5) {
            // Two single raises rather than one of 2, since each call also raises the special
            // drone by one step.
            LevelBullUp(1);
            LevelBullUp(1);
        }
        super = false;
        if (Player* p = player.get()) {
            // The beams of types 4 and 9 are sized separately from the level, so they have to be
            // put back to their normal look here.
            if (typeBull == 4) p->SetLevelLaze(false);
            if (typeBull == 9) p->SetLevelLaze10(false);
            if (p->superWing) p->superWing->SetActive(false);
        }
        if (PowerController* pw = PowerController::Find()) pw->UpdateText();
        timesuper = 0.0f;
    }
}

// Blinks the wing together with FadeSuper2, 0.3 seconds on and 0.3 off. The fourth showing comes
// after 1.8 seconds and schedules no further hiding, so the wing stays visible until SuperTiming
// switches it off at the two-second mark.
void PlayerController::FadeSuper() {
    timeFade += 1;
    if (player && player->superWing) player->superWing->SetActive(true);
    if (timeFade < 4) Invoke("FadeSuper2", 0.3f, [this] { FadeSuper2(); });
}

void PlayerController::FadeSuper2() {
    if (player && player->superWing) player->superWing->SetActive(false);
    Invoke("FadeSuper", 0.3f, [this] { FadeSuper(); });
}
