/*
 * Sets up the player's ship for a round, swaps its ship and drone models, and reacts to time and
 * contacts. Start resolves the ship, drone and weapon level from the selections in ItemManager,
 * and the order of its steps decides which selection wins. PlayerController holds the weapon type
 * and level, while this class shows the matching model, so the two must be changed together.
 * Update drifts the temperature and runs the timers, and LateUpdate applies the temperature change
 * gathered in tempCurFrameDelta. The protection flags, among them safeLife and safeLifeShieldBomb,
 * are read on contact to decide whether a hit kills.
 */
#include "player/Player.h"

#include <string>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "framework/GameContext.h"
#include "framework/utils/PoolUtils.h"
#include "player/MGShipSkin.h"
#include "player/MiniShipController.h"
#include "player/PlayerController.h"
#include "player/PowerController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"
#include "round/hooks/PvPMatch.h"
#include "round/hooks/RoundProgress.h"

namespace {

// May be null, so callers test the result before reading round flags.
GameManager* Round() { return GameManager::Instance.get(); }

void CountBoosterUse() {
    round_progress::feat(round_progress::Feat::BoosterUse);
    round_progress::quest(1, round_progress::QuestSlot::Other, 28);
}

// Ships count from 1 here, unlike the types from 0 in ChangePlayer. The pointer lets the caller
// overwrite the stored index; outside 1..10 it is null.
int* SkinIndex(int ship) {
    switch (ship) {
        case 1: return &ItemManager::indexSkinSpaceship1;
        case 2: return &ItemManager::indexSkinSpaceship2;
        case 3: return &ItemManager::indexSkinSpaceship3;
        case 4: return &ItemManager::indexSkinSpaceship4;
        case 5: return &ItemManager::indexSkinSpaceship5;
        case 6: return &ItemManager::indexSkinSpaceship6;
        case 7: return &ItemManager::indexSkinSpaceship7;
        case 8: return &ItemManager::indexSkinSpaceship8;
        case 9: return &ItemManager::indexSkinSpaceship9;
        case 10: return &ItemManager::indexSkinSpaceship10;
        default: return nullptr;
    }
}

}  // namespace

std::array<std::array<float, 2>, 10> Player::MakeIntervals() {
    std::array<std::array<float, 2>, 10> a{};
    for (auto& r : a) r = {15.0f, 22.0f};
    return a;
}

// Each ship gets a list with a single entry, 6.
std::array<std::vector<float>, 10> Player::MakeActiveDurations() {
    std::array<std::vector<float>, 10> a;
    for (auto& r : a) r = {6.0f};
    return a;
}

void Player::Awake() {
    mTransform = transform();
    Instance = this;
    playerCtrl = PlayerController::Instance;
    // The singleton may not be set yet if this Awake runs first, so the component on the same
    // object is the fallback.
    if (!playerCtrl) playerCtrl = GetComponent<PlayerController>();
    if (!col2D) col2D = GetComponent<engine::Collider2D>();
}

// Later steps override earlier ones: special or trial selection, start ship and drone, extra life,
// card level, full-skill PvP level, then the random PvP ship.
void Player::Start() {
    InitPool();
    GameManager* gm = Round();
    // Copied before the branches below overwrite ItemManager::startShip, so the round keeps the
    // selection as it came in.
    if (gm) gm->startShip = ItemManager::startShip;
    PlayerController* pc = playerCtrl.get();
    if (ItemManager::isSpecialMode) {
        if (!ItemManager::isSpecialSkin && !ItemManager::isSpecialDrone) {
            // SkinIndex is dereferenced unchecked, which holds only while the loop stays within
            // 1..10.
            for (int i = 1; i <= 10; ++i) *SkinIndex(i) = 0;
        }
        if (ItemManager::isSpecialDrone) {
            const int d = ItemManager::levelDroneSpecial;
            if (d >= 1 && static_cast<size_t>(d) <= miniShip.size() && miniShip[static_cast<size_t>(d - 1)]) {
                currentDrone = miniShip[static_cast<size_t>(d - 1)]->GetComponent<MiniShipController>();
            }
            ChangeMiniShip(d);
            // Drone 1 goes with start value 0 and later drones skip one: drone 2 gives 3, drone 3
            // gives 4.
            ItemManager::startShip = d == 1 ? 0 : d + 1;
        } else {
            ItemManager::startShip = ItemManager::levelSpecial - 1;
        }
    } else if (GameManager::levelScene == 0 && ItemManager::shipTryNow > 0 && gm && gm->isCampaign) {
        // shipTryNow counts from 1 with 0 for none, so a trial of 3 becomes start value 2.
        ItemManager::startShip = ItemManager::shipTryNow - 1;
    }
    endless = gm && gm->endless;
    // In these rounds the start ship is neither applied nor reset to 0 below.
    const bool noStartShip = gm && (gm->bossCampaign || gm->multiPlayer || gm->fourPvP || gm->isEvent);
    if (!noStartShip && pc) {
        const int start = ItemManager::startShip;
        if (start != 0 && GameManager::levelScene != 0) CountBoosterUse();
        pc->UpdateLevelBull(start);
        ChangePlayer(start);
        if (start != 0) round_progress::quest(1, round_progress::QuestSlot::Other, 31);
        // With no trial drone this passes 0, which returns at once and leaves a drone chosen by
        // the special branch in place.
        ChangeMiniShip(ItemManager::miniShipTryNow);
        // Spent here, so the same selection does not carry over into another round.
        ItemManager::startShip = 0;
    }
    savePosition = transform()->localPosition();
    if (ItemManager::life) {
        const bool dropped = gm && (gm->multiPlayer || gm->fourPvP || gm->bossCampaign || gm->isEvent);
        // An extra life is discarded in these modes without counting as a booster; otherwise it
        // shows the safe zone and counts as one.
        if (dropped || ItemManager::isSpecialDrone) {
            ItemManager::life = false;
        } else {
            if (safeZone) safeZone->SetActive(true);
            CountBoosterUse();
        }
    }
    if (pc) {
        const bool noCard = ItemManager::isPvpFullSkill || (gm && gm->bossCampaign);
        pc->LevelBullUp(noCard ? 0 : DecodeData::Get(GAMESTATE::CARD_POWER, 0));
    }
    if (currentPlayerType >= 0 && static_cast<size_t>(currentPlayerType) < playerType.size() &&
        playerType[static_cast<size_t>(currentPlayerType)]) {
        if (auto* skin = playerType[static_cast<size_t>(currentPlayerType)]->GetComponentInChildren<MGShipSkinController>(true)) {
            skin->PlayIntro();
        }
    }
    if (gm && gm->isCampaign && GameManager::levelScene == 0) timeDown = timeTrynowMini;
    // Must follow LevelBullUp, since these fixed levels replace whatever it produced.
    if (pc && ItemManager::isPvpFullSkill) {
        pc->levelBull = 13;
        pc->levelBulletSave = 12;
    }
    // Comes last so the random ship replaces the model chosen above; the weapon type is set along
    // with it.
    if (pc && ItemManager::IsPVPRandomShip()) {
        pc->typeBull = ItemManager::pvpRandomShip;
        ChangePlayer(ItemManager::pvpRandomShip);
    }
    // ChangePlayer queues this too, but it is skipped in rounds that take no start ship.
    QueueEvolve();
}

void Player::InitPool() {
    for (const auto& def : objsToPool) {
        if (def.templatePath.empty()) continue;
        if (PoolUtils::AddToPool(def)) engine::Log::Info("Player init pool: " + def.templatePath);
    }
}

void Player::Update() {
    const float dt = engine::Time::deltaTime();
    GameManager* gm = Round();
    // The trial drone is put out again each time timeDown runs out, which also renews its lifetime
    // and slot.
    if (gm && gm->isCampaign && GameManager::levelScene == 0 && ItemManager::miniShipTryNow > 0) {
        timeDown -= dt;
        if (timeDown <= 0.0f) {
            ChangeMiniShip(ItemManager::miniShipTryNow);
            timeDown = timeTrynowMini;
        }
    }
    if (fade) {
        fadeTime -= dt;
        if (fadeTime <= 0.0f) {
            fade = false;
            // The safe zone's own end kept the bubble for the blink; it goes with the blink.
            if (!safeLife && safeZone) safeZone->SetActive(false);
        }
    }
    // Drift toward the resting temperature, held while frozen.
    if (_temperature != TEMPERATURE_DEFAULT && curTempFrozenDur <= 0.0f) {
        const float t = _temperature;
        // Drift is a quarter slower at or beyond the chilled and burned thresholds. With a decay
        // of 4 per second, a multiplier of 1 and a 0.5 s frame, the step is 2 between them and 1.5
        // outside.
        const float rate = (t > TEMPERATURE_CHILLED && t < TEMPERATURE_BURNED) ? tempDecayPerSec : 0.75f * tempDecayPerSec;
        const float step = dt * tempDecayMult * rate;
        // The max and min stop the step at the resting value; without them the temperature would
        // overshoot and swing around it.
        const float next = t > TEMPERATURE_DEFAULT ? std::max(TEMPERATURE_DEFAULT, t - step)
                                                   : std::min(TEMPERATURE_DEFAULT, t + step);
        SetTemperature(next);
    }
    // Counted down after the drift check, so the frame in which the freeze runs out still holds
    // the temperature and drift resumes on the next.
    if (curTempFrozenDur > 0.0f) curTempFrozenDur -= dt;
    EvolveFrame();
}

// Applies the frame's summed change in one go, capped in both directions. With a cap of 5, a sum
// of 8 moves the temperature by 5 and the other 3 is dropped, not carried over.
void Player::LateUpdate() {
    if (tempCurFrameDelta == 0.0f) return;
    const float d = std::clamp(tempCurFrameDelta, -TEMP_MAX_FRAME_DELTA, TEMP_MAX_FRAME_DELTA);
    tempCurFrameDelta = 0.0f;
    SetTemperature(_temperature + d);
}

// Swaps the visible model only; typeBull is left to the caller. Types run 0..9, and a bad one
// leaves the current ship untouched.
void Player::ChangePlayer(int type) {
    if (type < 0 || type >= 10) {
        engine::Log::Error("ChangePlayer: no ship type " + std::to_string(type));
        return;
    }
    engine::Log::Info("ChangePlayer:" + std::to_string(type));
    currentPlayerType = type;
    for (auto& m : playerType) {
        if (m) m->SetActive(false);
    }
    if (static_cast<size_t>(type) < playerType.size() && playerType[static_cast<size_t>(type)]) {
        playerType[static_cast<size_t>(type)]->SetActive(true);
    }
    PlayerController* pc = playerCtrl.get();
    // Beam ships start with their normal beam; SuperPower passes true for types 4 and 9 instead.
    if (type == 9) SetLevelLaze10(false);
    if (type == 4) SetLevelLaze(false);
    // This type returns early so that safeLifeShieldBomb and a shield in preparation are not
    // cancelled, as they are for the other types below.
    if (type == 8) {
        if (pc) pc->isFireSheildStart = false;
        SetLevelLaze9(false);
        QueueEvolve();
        if (pc) pc->isPlayingTransAnim = false;
        return;
    }
    safeLifeShieldBomb = false;
    if (pc) pc->CancelPrepareSheild();
    QueueEvolve();
    if (pc) pc->isPlayingTransAnim = false;
}

// Sets weapon type and both level fields before ChangePlayer, so the controller already matches
// when the new model turns on.
void Player::SetShip(int type, int level) {
    PlayerController* pc = playerCtrl.get();
    if (!pc) return;
    pc->typeBull = type;
    pc->levelBull = pc->levelBulletSave = level;
    ChangePlayer(type);
    if (type == 4) SetLevelLaze(false);
    if (type == 9) {
        // Types count from 0, so ship 10 is type 9. The stored state defaults to 1, and ChangeLife
        // runs only once a 2 has been saved.
        if (engine::Prefs::GetInt(GAMESTATE::STATE_GUN10_ENDLESS, 1) == 2 && ship10Controller) {
            ship10Controller->ChangeLife();
        }
        SetLevelLaze10(false);
    }
    if (type == 8) SetLevelLaze9(false);
}

// Drones count from 1. Type 0 keeps the current drone, while a valid type with an empty slot
// leaves no drone out, because the old one is already off by then.
void Player::ChangeMiniShip(int type) {
    if (type == 0) return;
    if (type < 1 || static_cast<size_t>(type) > miniShip.size()) {
        engine::Log::Error("ChangeMiniShip: no drone type " + std::to_string(type));
        return;
    }
    for (auto& d : miniShip) {
        if (d) d->SetActive(false);
    }
    engine::GameObject* drone = miniShip[static_cast<size_t>(type - 1)].get();
    if (!drone) return;
    drone->SetActive(true);
    if (auto* mc = drone->GetComponent<MiniShipController>()) {
        // Slot and lifetime are written after activation, so values assigned while the drone turns
        // on cannot replace them.
        mc->posOrder = 1;
        // 100000 s is nearly 28 hours, in effect the whole round; only drones 7 and 8 outside the
        // special drone mode get a real limit.
        mc->timeLife = ((type == 7 || type == 8) && !ItemManager::isSpecialDrone) ? 25.0f : 100000.0f;
    }
}

int Player::GetPower() const { return playerCtrl ? playerCtrl->levelBull : 0; }

// Looks the controller up again if it was missing. Without one the answer is 0, which is also a
// valid ship type.
int Player::GetTypeShip() {
    if (!playerCtrl) playerCtrl = PlayerController::Instance;
    return playerCtrl ? playerCtrl->typeBull : 0;
}

// Skill variants have their own base, and the result is one higher unless twoPlayer is set. Ship 4
// with skill 2 has base 16, giving 16 with twoPlayer and 17 without. Unlisted skills use the
// ship's plain base.
int Player::GetPvPShipImageIndex(int typeSpaceShip, int skill, bool twoPlayer) {
    int base = 0;
    switch (typeSpaceShip) {
        case 0: base = skill == 1 ? 17 : skill == 2 ? 9 : skill == 3 ? 10 : 0; break;
        case 1: base = skill == 1 ? 11 : 1; break;
        case 2: base = skill == 1 ? 12 : 2; break;
        case 3: base = skill == 1 ? 15 : 3; break;
        case 4: base = skill == 1 ? 13 : skill == 2 ? 16 : 4; break;
        case 5: base = 5; break;
        case 6: base = skill == 1 ? 14 : 6; break;
        case 7: base = 7; break;
        case 8: base = 8; break;
        case 9: base = 18; break;
        default: base = 0; break;
    }
    return base + (twoPlayer ? 0 : 1);
}

void Player::SpawEffectTakeBonus() {
    if (exTakeBonus.empty() || !engine::Resources::HasTemplate(exTakeBonus)) return;
    engine::GameObject* fx = engine::Instantiate(exTakeBonus, transform());
    fx->transform()->SetPosition(transform()->position());
}

// Both conditions must hold, so a save that already has level progress skips the tutorial even if
// the flag was never written.
bool Player::IsFirstToutorial() {
    return engine::Prefs::GetInt(stored_keys::FIRST_TUTORIAL_PASS, 0) == 0 && DecodeData::Get(GAMESTATE::LEVEL, 0) == 0;
}

void Player::PassFirstToutorial() {
    GameContext::Instance()->isTutorial = false;
    ItemManager::powerUp = false;
    ItemManager::superPower = false;
    ItemManager::numPower = 0;
    ItemManager::numSuper = 0;
    // The level is kept in two stores, plain prefs and DecodeData, and both must move to 1
    // together.
    engine::Prefs::SetInt(stored_keys::LEVEL_PLAIN, 1);
    DecodeData::Set(GAMESTATE::LEVEL, 1);
    engine::Prefs::SetInt(stored_keys::FIRST_TUTORIAL_PASS, 1);
}

void Player::SuperPower() {
    pvp_match::superWingUsed();
    round_progress::haptic(1);
    PlayerController* pc = playerCtrl.get();
    if (!pc) return;
    pc->StartSuper();
    if (superWing) superWing->SetActive(true);
    if (pc->typeBull == 4) SetLevelLaze(true);
    if (pc->typeBull == 9) SetLevelLaze10(true);
    // goldenShown_ bars a second run while one is active. Otherwise a use at 0 s and another at 3
    // s would see the first run end protection at 5 s, only 2 s into the second.
    if (ItemManager::GetSuperWingUsing() == 4 && !goldenShown_) StartCoroutine(GoldenWings());
}

engine::Routine Player::GoldenWings() {
    goldenShown_ = true;
    if (goldenWingsEff) goldenWingsEff->SetActive(true);
    if (cooldownGolden) cooldownGolden->SetActive(true);
    safeLife = true;
    co_await engine::WaitForSeconds{5.0f};
    if (goldenWingsEff) goldenWingsEff->SetActive(false);
    if (cooldownGolden) cooldownGolden->SetActive(false);
    safeLife = false;
    goldenShown_ = false;
}

void Player::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    // Everything the ship carries rides on its body (the drones' wings and beams, ship 10's balls,
    // the fire shield), so their contacts arrive here too: only the ship's own hit area is the
    // ship being touched. The carried parts' effects are decided by them and by what they touch.
    if (const engine::Collider2D* mine = engine::Physics2D::triggerCollider(); mine && mine->gameObject() != gameObject()) {
        return;
    }
    using S = GameManager::State;
    const S st = GameManager::state;
    if (st == S::WinMulti || st == S::LoseMulti || st == S::Lose4PvP || st == S::Win4Pvp) return;
    // Tested before the protection flags, so poison takes effect even while safeLife or isInvi is
    // set.
    if (other->CompareTag("poison")) {
        round_progress::haptic(1);
        engine::GameObject* fx = fxPoison ? fxPoison.get() : (playerCtrl ? playerCtrl->fxBeFrozen.get() : nullptr);
        if (fx) fx->SetActive(true);
        Invoke("HideFxPoison", 2.5f, [this] { HideFxPoison(); });
        if (playerCtrl) playerCtrl->PoisonLevel();
        if (PowerController* p = PowerController::Find()) p->UpdateText();
        return;
    }
    if (other->CompareTag("Ebull") || other->CompareTag("ShieldEnemy")) {
        // Any one of these flags stops the hit; Die is reached only when all are clear.
        if (safeLifeShieldBomb || st == S::WaitWin || isDie || ItemManager::isInvi || safeLife || st == S::Win4Pvp) return;
        Die();
    }
}

void Player::HideFxPoison() {
    // Must choose the effect the same way as the poison branch above, or the one switched on there
    // would stay visible.
    engine::GameObject* fx = fxPoison ? fxPoison.get() : (playerCtrl ? playerCtrl->fxBeFrozen.get() : nullptr);
    if (fx) fx->SetActive(false);
}
