// The overlay's actions: the boss fight from the menu, and the ship, shield and boss cheats of a
// live round.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bosses/MGBossController.h"
#include "bosses/autopilot/MGPlayerAI.h"
#include "enemies/utility/MGProgressBar.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "player/MGBull7Sub.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/PvPGameManager.h"
#include "pvp/PvPPlayerData.h"
#include "pvp/RoomManager.h"
#include "round/GameManager.h"
#include "round/ItemInGamePlay.h"
#include "round/RoundCamera.h"
#include "round/RoundScreens.h"
#include "tools/MGDebugHotkey.h"

namespace {

namespace k = stored_keys;

bool Playing() { return GameManager::state == GameManager::State::Playing; }

// The profile's skin slot of ship type 0..9, or nullptr.
int* SkinSlot(int type) {
    // Holds pointers to the profile's own values, so writing through the result changes the
    // profile directly. Types count from 0 while the profile names count from 1: type 0 gives
    // indexSkinSpaceship1 and type 9 gives indexSkinSpaceship10.
    static int* const slots[10] = {&ItemManager::indexSkinSpaceship1, &ItemManager::indexSkinSpaceship2,
                                   &ItemManager::indexSkinSpaceship3, &ItemManager::indexSkinSpaceship4,
                                   &ItemManager::indexSkinSpaceship5, &ItemManager::indexSkinSpaceship6,
                                   &ItemManager::indexSkinSpaceship7, &ItemManager::indexSkinSpaceship8,
                                   &ItemManager::indexSkinSpaceship9, &ItemManager::indexSkinSpaceship10};
    return type >= 0 && type < 10 ? slots[type] : nullptr;
}

// Text without leading digits gives 0 rather than an exception, and reading stops at the first
// character that is not a digit.
int ParseInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

}  // namespace

// ---- the menu half ----

void MGDebugHotkey::OnEditDD(int index) {
    // An index outside the list keeps the boss chosen before. With the default list, index 2 picks
    // "4" and so level 4.
    if (index >= 0 && static_cast<size_t>(index) < bossIds.size()) lvBossToLoad = ParseInt(bossIds[static_cast<size_t>(index)]);
    // The position in the list is stored, not the boss id, so inserting or reordering entries of
    // bossIds makes a stored choice point at another boss.
    engine::Prefs::SetInt(k::DEV_BOSS_TO_LOAD, index);
}

void MGDebugHotkey::OnEndEditCustomBossId(const std::string& val) {
    txtBossIdOverride = val;
    engine::Prefs::SetString(k::DEV_CUSTOM_BOSS, val);
    engine::Prefs::Save();
}

// Reads the list again instead of relying on OnEditDD, which runs from the list only when the
// choice changes. Without a panel, index 0 is taken, which is the first boss id.
void MGDebugHotkey::LoadBossLevel() {
    const int index = ddBoss ? ddBoss->value() : 0;
    if (index >= 0 && static_cast<size_t>(index) < bossIds.size()) lvBossToLoad = ParseInt(bossIds[static_cast<size_t>(index)]);
    GameManager::levelScene = lvBossToLoad;
    // The list counts from 0 and difficulties from 1, so the first entry gives 1. Level and
    // difficulty are both set before the scene load is requested.
    GameManager::difficultLevelBoss = (ddBossDif ? ddBossDif->value() : 0) + 1;
    WaitScene* wait = WaitScene::Existing();
    if (wait && wait->contentLoading) wait->LoadScene(scene_names::kLoadingBoss);
    else engine::SceneManager::LoadScene(scene_names::kBossCampaign);
}

// ---- the game half ----

int MGDebugHotkey::KillBoss() {
    if (!Playing()) return 0;
    // Disabled or inactive bosses are passed over, and the loop ends at the first live one, so at
    // most one boss is hit per call.
    for (MGBossController* boss : engine::FindObjectsOfType<MGBossController>()) {
        if (!boss->isActiveAndEnabled()) continue;
        boss->KillCurrentPhase(bombTo1HP);
        return 1;
    }
    return 0;
}

void MGDebugHotkey::Shield() {
    // isInvi also serves as the lock: a second press during a running shield does nothing, so two
    // timers from this method cannot overlap and end the later shield early.
    if (!Playing() || ItemManager::isInvi) return;
    engine::Log::Info("Shield");
    if (ItemInGamePlay* items = ItemInGamePlay::Existing()) {
        if (items->objShied) items->objShied->SetActive(true);
        items->SelectShield();
    }
    // Raised before the timer starts, since StartInvi is what lowers it again.
    ItemManager::isInvi = true;
    StartCoroutine(StartInvi());
}

// Runs on the overlay, which is kept across scenes, so the wait does not depend on the round's
// objects. The items object is looked up again after the wait because the one used by Shield may
// be gone ten seconds later.
engine::Routine MGDebugHotkey::StartInvi() {
    co_await engine::WaitForSeconds{kShieldSeconds};
    ItemManager::isInvi = false;
    if (ItemInGamePlay* items = ItemInGamePlay::Existing(); items && items->objShied) items->objShied->SetActive(false);
}

void MGDebugHotkey::SetHitbox(bool isOn) {
    if (!Playing()) return;
    if (Player* p = Player::Instance.get()) p->canDie = isOn;
    // SetGameSetting reads this back for the next game scene. Outside a playing round the early
    // return above means that nothing is stored.
    engine::Prefs::SetInt(k::DEV_ENABLE_HIT_BOX, isOn ? 1 : 0);
}

void MGDebugHotkey::OnSetBulletLevel(float val) {
    if (!enableLevelBull) return;
    const int n = static_cast<int>(std::floor(val));
    // The controller counts levels from 0 and the slider from 1, so slider value 5 stores 4.
    // levelBulletSave gets the same number, keeping the two fields equal.
    if (PlayerController* pc = PlayerController::Instance.get()) pc->levelBull = pc->levelBulletSave = n - 1;
    if (txtBulletLevel) txtBulletLevel->SetText("Bullet level " + std::to_string(n));
    // Remembers the number now on screen, so FollowGame does not build the same text again.
    shownBullet_ = n;
}

void MGDebugHotkey::OnSetGunType(float val) {
    if (!enableLevelBull || !PlayerController::Instance) return;
    // Slider values 1 to 12 become types 0 to 11: 1 is ship type 0, 10 is ship type 9, 11 becomes
    // the level up (10) and 12 the super power (11).
    SetPlayerBonus(static_cast<int>(std::floor(val - 1.0f)));
}

// Ship types are 0 to 9, while 10 and 11 are commands. Choosing the ship already flown counts as a
// level up: with typeBull 3, type 3 calls LevelBullUp(1), whereas type 5 changes the ship. A
// missing player object skips only the visible parts; the controller is still updated.
void MGDebugHotkey::SetPlayerBonus(int type) {
    PlayerController* pc = PlayerController::Instance.get();
    if (!enableLevelBull || !pc) return;
    Player* p = pc->player.get();
    if (type == 10 || type == pc->typeBull) {
        pc->LevelBullUp(1);
    } else if (type != 11) {
        pc->UpdateLevelBull(type);
        if (p) p->ChangePlayer(type);
        // In a match the other players learn of the new ship.
        GameManager* gm = GameManager::Instance.get();
        if (gm && (gm->multiPlayer || gm->fourPvP)) {
            // The match data numbers ships from 1, typeBull from 0. Both fields are filled before
            // the event is fired, because the event carries this data.
            PvPGameManager::playerData.ownedShip = pc->typeBull + 1;
            PvPGameManager::playerData.shipSkill = RoomManager::GetSkillSpaceShip(pc->typeBull);
            if (PvPGameFlowHandler* flow = PvPGameFlowHandler::Existing()) {
                flow->FireGameEvent(static_cast<int>(PvPSyncDataCode::GameDataChange), PvPGameManager::playerData);
            }
        }
    }
    // Stands outside the branches above: type 11 matches neither of them and acts only here,
    // before the bonus effect that follows for every type.
    if (type == 11 && p) p->SuperPower();
    if (p) p->SpawEffectTakeBonus();
}

void MGDebugHotkey::OnActivateSuper() {
    if (Player* p = Player::Instance.get()) p->SuperPower();
}

int MGDebugHotkey::GetShipSkin() const {
    PlayerController* pc = PlayerController::Instance.get();
    const int* slot = pc ? SkinSlot(pc->typeBull) : nullptr;
    return slot ? *slot : -1;
}

void MGDebugHotkey::OnSetShipSkin(float val) { SetShipSkin(static_cast<int>(std::floor(val))); }

// Writes the new index into the profile slot of the current ship, then reads it back through
// GetShipSkin, so the text shows -1 for a type that has no slot. No range is checked here; the
// slider's limits, kept by UpdateSkinLimit, bound the value.
void MGDebugHotkey::SetShipSkin(int index) {
    PlayerController* pc = PlayerController::Instance.get();
    if (!pc) return;
    if (int* slot = SkinSlot(pc->typeBull)) {
        *slot = index;
        if (pc->typeBull == 6) MGBull7Sub::RefreshAll();
    }
    const int skin = GetShipSkin();
    if (txtSkinIndex) txtSkinIndex->SetText("Skin " + std::to_string(skin));
    shownSkin_ = skin;
    // Passes the type the ship already has, so this repeats the ship change without switching to
    // another ship.
    if (Player* p = pc->player.get()) p->ChangePlayer(p->currentPlayerType);
}

void MGDebugHotkey::UpdateSkinLimit() {
    PlayerController* pc = PlayerController::Instance.get();
    if (!pc || !sliderSkinIndex || pc->typeBull < 0 || pc->typeBull > 9) return;
    // Indexed by typeBull, hence the range check above. Type 4, for example, sets the slider's top
    // to 2.
    static constexpr int kSkins[10] = {3, 3, 3, 3, 2, 2, 3, 2, 2, 1};
    const float top = static_cast<float>(kSkins[pc->typeBull]);
    // FollowGame calls this repeatedly, so the slider is touched only when the limit differs.
    if (sliderSkinIndex->maxValue() != top) sliderSkinIndex->SetMaxValue(top);
}

void MGDebugHotkey::OnSetShieldType(float val) {
    if (PlayerController* pc = PlayerController::Instance.get()) {
        // Rounds to the nearest whole number before the cast. The value is not checked here, so
        // the slider's range of 0 to 2 is what keeps it valid.
        pc->shieldType = static_cast<ShieldType>(static_cast<int>(std::lround(val)));
    }
}

void MGDebugHotkey::OnClickToggleAI(bool isOn) {
    if (isOn) MGPlayerAI::Toggle(true);
    else if (MGPlayerAI::Existing()) MGPlayerAI::Toggle(false);
}

void MGDebugHotkey::OnClickToggleEBomb(bool isOn) {
    if (PlayerController* pc = PlayerController::Instance.get()) pc->SetBombType(isOn ? BombType::Electro : BombType::Basic);
}

void MGDebugHotkey::OnEvolveLevelChanged(float val) {
    PlayerController* pc = PlayerController::Instance.get();
    if (!pc || pc->typeBull < 0 || pc->typeBull > 9) return;
    const int level = static_cast<int>(std::lround(val));
    // The level belongs to the ship type, not to the player object, so it is written even when
    // there is no player. The range check above protects this index.
    ItemManager::evolveLevel[static_cast<size_t>(pc->typeBull)] = level;
    Player* p = pc->player.get();
    if (!p) return;
    if (p->evolveActivateProg) p->evolveActivateProg->gameObject()->SetActive(level > 0);
    if (p->evolveLevel() > 0) p->QueueEvolve();
}

void MGDebugHotkey::OnEvolveDurationMultChanged(float val) {
    // The same limits as the slider, applied again for direct callers: 5 becomes 2. The clamped
    // value is stored even without a player, and SetGameSetting applies it later.
    const float v = std::clamp(val, 0.1f, 2.0f);
    if (Player* p = Player::Instance.get()) p->evolveActiveDurMult = v;
    engine::Prefs::SetFloat(k::DEV_EVOLVE_DURATION_MULT, v);
}

void MGDebugHotkey::OnEvolveIntervalChanged(float val) {
    const float v = std::clamp(val, 0.1f, 2.0f);
    if (Player* p = Player::Instance.get()) p->evolveIntervalMult = v;
    engine::Prefs::SetFloat(k::DEV_EVOLVE_INTERVAL_MULT, v);
}

void MGDebugHotkey::OnPlayerColSet(bool val) {
    if (Player* p = Player::Instance.get(); p && p->col2D) p->col2D->SetEnabled(val);
    // Kept in memory as well as stored, because FollowGame applies it again on each pass and can
    // do so without reading the stored settings.
    playerColStored_ = val;
    engine::Prefs::SetInt(k::DEV_PLAYER_COL_ENABLED, val ? 1 : 0);
}
