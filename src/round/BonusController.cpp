/*
 * Chooses what a drop will be, lets the pickup fall, and applies it when the ship touches it. The
 * static decisions read the profile and the running round, and the drop clocks live in
 * GameContext, shared by all pickups. A spawned pickup is placed first and then given its kind
 * through SetType; Update lowers it until it is touched or leaves the screen, and both ends go
 * through ReturnPickup. The drone pickup follows the same path but ends in TakeDrone, which keeps
 * the two drone sides in GameManager.
 */
#include "round/BonusController.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/debug/MGDebug.h"
#include "framework/sound/SoundManager.h"
#include "framework/GameContext.h"
#include "framework/utils/PoolUtils.h"
#include "profile/ShipKeys.h"
#include "player/MiniShipController.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "player/PowerController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/RandomBonusManager.h"
#include "round/RoundScreens.h"
#include "round/hooks/HangarViews.h"
#include "round/hooks/PvPMatch.h"
#include "round/hooks/RoundProgress.h"

namespace {

int SkinOfShip(int ship) {
    switch (ship) {
        case 1: return ItemManager::indexSkinSpaceship1;
        case 2: return ItemManager::indexSkinSpaceship2;
        case 3: return ItemManager::indexSkinSpaceship3;
        case 4: return ItemManager::indexSkinSpaceship4;
        case 5: return ItemManager::indexSkinSpaceship5;
        case 6: return ItemManager::indexSkinSpaceship6;
        case 7: return ItemManager::indexSkinSpaceship7;
        case 8: return ItemManager::indexSkinSpaceship8;
        case 9: return ItemManager::indexSkinSpaceship9;
        case 10: return ItemManager::indexSkinSpaceship10;
        default: return 0;
    }
}

void PlayCoin() {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlaySoundFx(GAMESTATE::SOUND_COIN);
}

void ReturnPickup(engine::Component* c) {
    engine::Transform* t = c->transform();
    // Only an object the pool has handed out goes back to it; a pickup made by other means is just
    // switched off.
    if (engine::Pool* pool = engine::PoolManager::Find(PoolUtils::POOL_KEY); pool && pool->IsSpawned(c->gameObject())) {
        PoolUtils::Despawn(t);
    } else {
        c->gameObject()->SetActive(false);
    }
}

// The pickup templates carry a trigger circle the ship's collider touches.
void BuildPickup(engine::GameObject& g) {
    g.AddComponent<engine::SpriteRenderer>();
    auto* c = g.AddComponent<engine::CircleCollider2D>();
    c->SetIsTrigger(true);
    c->SetRadius(0.4f);
    // Kinematic keeps gravity off the pickup, so its fall comes from Update alone.
    g.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
}

}  // namespace

// ---- shared decisions ----

std::vector<int> BonusController::GetUnlockedShips() {
    std::vector<int> owned(10, 0);
    // Full-skill PvP answers before the rented ship is looked at, so here even that one stays in
    // the draw.
    if (ItemManager::isPvpFullSkill) {
        owned.assign(10, 1);
        return owned;
    }
    for (int ship = 1; ship <= 10; ++ship) {
        // Ships 1 to 3 count as owned without asking the profile; GetRandomShip holds back 2 and 3
        // by progress instead.
        owned[static_cast<size_t>(ship - 1)] = ship <= 3 ? 1 : DecodeData::Get(ship_keys::OwnedKey(ship), 0);
    }
    if (GAMESTATE::isPvP) {
        const int rented = hangar_views::rentedShip();
        // The rented ship leaves the draw even if the player also owns it. The range check keeps a
        // rent value outside 1..10 from indexing past the list.
        if (rented >= 1 && rented <= 10) owned[static_cast<size_t>(rented - 1)] = 0;
    }
    return owned;
}

bool BonusController::IsTryOrSpecialMode() {
    const GameManager* gm = GameManager::Instance.get();
    if (gm && gm->GetGameMode() == GamePlayMode::Campaign && GameManager::levelScene == 0) return true;
    return ItemManager::isSpecialMode;
}

int BonusController::GetRandomType(int typeBullet, int levelBullet) {
    if (IsTryOrSpecialMode()) return BULLET_ITEM_INDEX;
    // The cap is nine plus the stored limit of the ship being flown: with 3 stored, a player at
    // level 12 gets no more power-ups from this draw, only ships or nothing.
    const int cap = DecodeData::Get(GAMESTATE::LIMIT_POWER + std::to_string(typeBullet + 1), 0) + 9;
    const GameManager* gm = GameManager::Instance.get();
    const bool bossCampaign = gm && gm->bossCampaign;
    // Range leaves out its upper end, so the roll is 0..99: 0 to 39 gives a power-up (40 in 100),
    // 40 to 99 a ship draw, which may still come back as -1.
    if (levelBullet >= cap || bossCampaign || engine::Random::Range(0, 100) > 39) {
        return GetRandomShip(GetUnlockedShips(), typeBullet);
    }
    return BULLET_ITEM_INDEX;
}

int BonusController::GetRandomShip(const std::vector<int>& listBonus, int typeBullet) {
    RandomBonusManager draw(listBonus);
    // The draw counts ships from 1 while kinds count from 0, hence plus one going in and minus one
    // coming out: kind 4 is passed as ship 5.
    const int ship = draw.GetRandomShip(typeBullet + 1);
    if (ship < 0) return -1;
    const int progress = DecodeData::Get(GAMESTATE::LEVEL, 0);
    // Ship 2 needs progress of at least 2 and ship 3 at least 3. Drawing one too early means no
    // drop; there is no second draw.
    if (ship == 2 && progress <= 1) return -1;
    if (ship == 3 && progress <= 2) return -1;
    return ship - 1;
}

float BonusController::DropCooldown(int type, bool isStone) {
    const GameManager* gm = GameManager::Instance.get();
    if (IsShip(type)) {
        // The extra wait applies to duels and to four-player matches without teams; a team match
        // keeps the plain ship cooldown.
        const bool soloPvP = gm && (gm->multiPlayer || (gm->fourPvP && !gm->pvpTeam));
        return kShipCooldown + (soloPvP ? pvp_match::extraShipCooldown() : 0.0f);
    }
    if (type == SUPER_ITEM_INDEX) return kSuperCooldown;
    const bool campaign = gm && gm->GetGameMode() == GamePlayMode::Campaign;
    // Rocks wait four times as long as enemies in the first two campaign tiers and three times in
    // the last. Level 9 gives 2 s and 0.5 s, level 10 already 4 s and 1 s; other modes use the
    // last tier.
    if (campaign && GameManager::levelScene < 10) return isStone ? 2.0f : 0.5f;
    if (campaign && GameManager::levelScene < 20) return isStone ? 4.0f : 1.0f;
    return isStone ? 6.0f : 2.0f;
}

bool BonusController::IsDropBonusTimePass(int type, bool isStone) {
    GameContext* ctx = GameContext::Instance();
    // The reference picks one of three clocks, so all ten ship kinds share one and a drop of ship
    // 2 also holds back ship 7. A refusal leaves the clock alone, while a true answer spends the
    // cooldown: ask only when the drop will follow.
    float& last = IsShip(type) ? ctx->lastSpawShipTime
                               : (type == SUPER_ITEM_INDEX ? ctx->lastSpawSuperTime : ctx->lastSpawBonusTime);
    const float now = engine::Time::realtimeSinceStartup();
    if (now - last < DropCooldown(type, isStone)) return false;
    last = now;
    return true;
}

void BonusController::RegisterTemplates() {
    if (!engine::Resources::HasTemplate("Bonus")) {
        engine::Resources::RegisterTemplate("Bonus", [](engine::GameObject& g) {
            BuildPickup(g);
            g.AddComponent<BonusController>();
        });
    }
    if (!engine::Resources::HasTemplate("BonusMini")) {
        engine::Resources::RegisterTemplate("BonusMini", [](engine::GameObject& g) {
            BuildPickup(g);
            g.AddComponent<BonusMiniController>();
        });
    }
}

// ---- the pickup ----

void BonusController::Awake() {
    if (!render) render = GetComponent<engine::SpriteRenderer>();
    mTransform = transform();
    mPlayerController = PlayerController::Instance.get();
    mPlayer = Player::Instance.get();
}

// A pooled pickup is enabled again for its next use, and a super mark left from the last one would
// give the super power to whoever takes it.
void BonusController::OnEnable() { super = false; }

void BonusController::SetType(int typeBonus_) {
    if (typeBonus_ == SUPER_ITEM_INDEX) {
        super = true;
        type = SUPER_ITEM_INDEX;
    } else {
        // GameManager::Start clears these counts, so they cover one round. Calling SetType twice
        // on a ship pickup counts it twice.
        if (IsShip(typeBonus_)) GAMESTATE::turnDropSpaceShip[static_cast<size_t>(typeBonus_)] += 1;
        type = typeBonus_;
    }
    typeBonus = type;
    ApplyPicture();
    engine::Vector3 p = transform()->position();
    // The position is read here, so place the pickup before calling. One at x 4.2 moves to 3.6,
    // while one at 3.65 is under the limit and stays where it is.
    if (p.x >= kClampAt) p.x = kClampTo;
    else if (p.x <= -kClampAt) p.x = -kClampTo;
    else return;
    p.z = 0.0f;
    transform()->SetPosition(p);
}

void BonusController::SuperPower() {
    super = true;
    type = typeBonus = SUPER_ITEM_INDEX;
    ApplyPicture();
}

void BonusController::ApplyPicture() {
    engine::SpriteRenderer* r = render.get();
    // A kind without a picture leaves the former sprite in place instead of reading past the list.
    if (!r || type < 0 || type >= static_cast<int>(sprites.size())) return;
    r->sprite = sprites[static_cast<size_t>(type)];
    if (!IsShip(type)) return;
    const int ship = type + 1;
    const int skin = SkinOfShip(ship);
    if (ship == 9) MGDebug::Log(DevId::Lumis, "ItemManager.indexSkinSpaceship9:" + std::to_string(skin));
    const auto& icons = iconSkin[static_cast<size_t>(type)];
    // The kind's own picture is already set, so skin 0 or a skin without an icon keeps it. Kind 4
    // with skin 2 shows iconSkin[4][1].
    if (skin > 0 && skin <= static_cast<int>(icons.size())) r->sprite = icons[static_cast<size_t>(skin - 1)];
}

void BonusController::ReturnToPool() { ReturnPickup(this); }

void BonusController::Update() {
    // Ships fall a tenth faster: 2.75 units a second at the default speed of 2.5.
    const float fall = (IsShip(type) ? speed * 1.1f : speed) * engine::Time::deltaTime();
    engine::Vector3 p = transform()->position();
    p.y -= fall;
    transform()->SetPosition(p);
    if (p.y < kFallOutY) ReturnToPool();
}

void BonusController::OnTriggerEnter2D(engine::Collider2D* other) {
    // Once a pickup is returned it is inactive, so a second contact in the same step cannot grant
    // it twice.
    if (!other || !other->CompareTag("Player") || !gameObject()->activeInHierarchy()) return;
    if (GameContext::Instance()->isTutorial) {
        if (auto* tm = TutorialManager::Existing()) tm->HideTutorial();
    }
    PlayerController* pc = mPlayerController ? mPlayerController.get() : PlayerController::Instance.get();
    Player* player = mPlayer ? mPlayer.get() : Player::Instance.get();
    // A ship pickup of the kind already flown acts as a power-up, since switching to it would
    // change nothing.
    if (pc && (type == pc->typeBull || type == BULLET_ITEM_INDEX)) {
        pc->LevelBullUp(1);
    } else if (!super && IsShip(type)) {
        if (pc) pc->UpdateLevelBull(type);
        if (player) player->ChangePlayer(type);
        round_progress::haptic(1);
        GameManager* gm = GameManager::Instance.get();
        if (gm && (gm->multiPlayer || gm->fourPvP)) {
            // The peers draw the new ship with its skill, so they learn of the switch at once.
            if (const pvp_match::Player me = pvp_match::player(); me.ownedShip) {
                *me.ownedShip = type + 1;
                *me.shipSkill = pvp_match::shipSkill(type);
                engine::Log::Error("PvPGameManager.playerData.shipSkill " + std::to_string(*me.shipSkill));
                pvp_match::fire(pvp_match::Event::GameDataChange);
            }
        }
    }
    if (super && player) player->SuperPower();
    if (auto* power = PowerController::Existing()) power->UpdateText();
    PlayCoin();
    if (player) player->SpawEffectTakeBonus();
    ReturnToPool();
}

// ---- the drone pickup ----

void BonusMiniController::Awake() {
    if (!sprBonusMini) sprBonusMini = GetComponent<engine::SpriteRenderer>();
    mTrans = transform();
    mPlayer = Player::Instance.get();
}

void BonusMiniController::SetType(int t) {
    type = t;
    // An unknown kind keeps the old picture; TakeDrone refuses the same kind later if the ship has
    // no drone at that index.
    if (sprBonusMini && t >= 0 && t < static_cast<int>(listSprMini.size())) {
        sprBonusMini->sprite = listSprMini[static_cast<size_t>(t)];
    }
}

void BonusMiniController::Update() {
    engine::Vector3 p = transform()->position();
    p.y -= speed * engine::Time::deltaTime();
    transform()->SetPosition(p);
    if (p.y < BonusController::kFallOutY) ReturnPickup(this);
}

int BonusMiniController::TakeDrone(Player& player, int kind) {
    if (kind < 0 || kind >= static_cast<int>(player.miniShip.size())) return 0;
    engine::GameObject* drone = player.miniShip[static_cast<size_t>(kind)].get();
    if (!drone) return 0;
    auto* mini = drone->GetComponent<MiniShipController>();
    // A drone already out only gets its life time renewed. It keeps its side, and the slots and
    // replaceTurn stay as they are.
    if (drone->activeSelf()) {
        if (mini) mini->timeLife = mini->CalculatorDroneTime();
        return mini ? mini->posOrder : 0;
    }
    drone->SetActive(true);
    if (kind == 6 && mini) mini->ShowWings();
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return 0;
    // Sides hold kind + 1 (0 empty). A full pair gives way to a stronger drone on the left first,
    // then on the right; a drone no stronger than either takes the sides in turn.
    const int stored = kind + 1;
    // With left 3 and right 5, kind 3 (stored 4) takes the left because 3 < 4. Kind 1 (stored 2)
    // beats neither, so replaceTurn decides.
    int side = 0;
    if (gm->miniLeft == 0) side = 1;
    else if (gm->miniRight == 0) side = 2;
    else if (gm->miniLeft < stored) side = 1;
    else if (gm->miniRight < stored) side = 2;
    else side = gm->replaceTurn == 0 ? 1 : 2;
    const bool bothTaken = gm->miniLeft != 0 && gm->miniRight != 0;
    int& slot = side == 1 ? gm->miniLeft : gm->miniRight;
    if (bothTaken) {
        // The next undecided turn goes to the other side, even when this one was won by strength.
        gm->replaceTurn = side == 1 ? 1 : 0;
        const int old = slot - 1;
        // If the slot still names this same kind, its drone is the one switched on above and must
        // not be switched off again.
        if (old >= 0 && old < static_cast<int>(player.miniShip.size()) && old != kind) {
            if (engine::GameObject* g = player.miniShip[static_cast<size_t>(old)].get()) g->SetActive(false);
        }
    }
    if (mini) mini->posOrder = side;
    slot = stored;
    return side;
}

void BonusMiniController::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("Player") || !gameObject()->activeInHierarchy()) return;
    PlayCoin();
    if (Player* player = mPlayer ? mPlayer.get() : Player::Instance.get()) {
        // The pickup is used up whatever TakeDrone answers, even when the ship has no such drone.
        TakeDrone(*player, type);
        player->SpawEffectTakeBonus();
    }
    ReturnPickup(this);
}
