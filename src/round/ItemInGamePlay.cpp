/*
 * Offers the bomb and shield while time runs at other than normal speed and plays out the one
 * pressed. A press spends the item's flag in ItemManager, raises the shared isInvi flag and starts
 * coroutines; the last of these drops isInvi and, if checkShow still holds, returns the game to
 * slow motion. ShowItem and HiddenItem set checkShow as the panel is wanted or dismissed, so an
 * item that ends later knows which speed to leave. Build creates the object tree the handlers
 * switch on and off.
 */
#include "round/ItemInGamePlay.h"

#include <memory>
#include <string>

#include "enemies/Enemy.h"
#include "enemies/rocks/Stone.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/debug/MGDebug.h"
#include "framework/sound/SoundManager.h"
#include "framework/utils/PoolUtils.h"
#include "player/MGElementalShield.h"
#include "player/PlayerController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/RoundScreens.h"
#include "round/RoundCamera.h"
#include "engine/GameObject.h"
#include "round/hooks/RoundProgress.h"
#include "round/items/DownTimeShield.h"

namespace {

constexpr int kQuestUseItem = 28;

// One card strengthens both items: the shield's duration and the bomb's bite on bosses. Level 0
// stands for no card.
int ShieldCardLevel() { return DecodeData::Get(GAMESTATE::CARD_SHEILD_TIME, 0); }

void SetIcon(engine::Image* image, const std::vector<engine::SpriteRef>& sprites, int index) {
    // An unknown kind keeps the icon the scene gave rather than reading past the list.
    if (!image || index < 0 || index >= static_cast<int>(sprites.size())) return;
    image->SetSprite(sprites[static_cast<size_t>(index)]);
}

void SetLocal(const engine::Ref<engine::GameObject>& obj, float x, float y) {
    if (obj) obj->transform()->SetLocalPosition({x, y, 0.0f});
}

void SetActive(const engine::Ref<engine::GameObject>& obj, bool value) {
    if (obj) obj->SetActive(value);
}

void CountItemUse() {
    round_progress::quest(1, round_progress::QuestSlot::Other, kQuestUseItem);
}

void CountBoosterUse() {
    round_progress::feat(round_progress::Feat::BoosterUse);
}

// Without a ship the answer is false, so SelectShield falls back to the basic look.
bool ShipShieldIsElemental() {
    const PlayerController* pc = PlayerController::Instance.get();
    return pc && pc->shieldType != ShieldType::Basic;
}

}  // namespace

// At card level 3 this is 10 + 2 * 3 = 16 seconds.
float ItemInGamePlay::ShieldDuration() {
    const int level = ShieldCardLevel();
    return level > 0 ? kShieldSeconds + 2.0f * static_cast<float>(level) : kShieldSeconds;
}

// At level 3 this is 5 + 4 = 9 percent. The first level adds two points over having no card, each
// later one a single point.
float ItemInGamePlay::BombBossPercent() {
    const int level = ShieldCardLevel();
    return level > 0 ? 5.0f + static_cast<float>(level + 1) : 5.0f;
}

void ItemInGamePlay::Start() { ShowItem(); }

// isInvi is static and outlives the panel. Clearing it here keeps a round that closes during an
// item from leaving the protection on.
void ItemInGamePlay::OnDisable() {
    if (ItemManager::isInvi) ItemManager::isInvi = false;
}

// checkShow is set before the early return, so a call made during an item still records that the
// panel is wanted.
void ItemInGamePlay::ShowItem() {
    checkShow = true;
    // No buttons at normal speed, nor while an item is protecting the ship.
    if (ItemManager::isInvi || engine::Time::timeScale() == 1.0f) return;
    const bool bomb = ItemManager::activeBoom;
    const bool shield = ItemManager::activeInvi;
    if (bomb) {
        SetActive(objBoom, true);
        SetIcon(imgBomb.get(), sprBomb, ItemManager::typeActiveBomb);
    }
    if (shield) {
        SetActive(objInvisiable, true);
        MGDebug::Log(DevId::Lumis, "ItemManager.typeActiveInvi:" + std::to_string(ItemManager::typeActiveInvi));
        SetIcon(imgShield.get(), sprShield, ItemManager::typeActiveInvi);
    }
    if (!bomb && !shield) return;
    // A single item sits in the middle; two are set side by side.
    PlaceButtons(bomb && shield);
}

void ItemInGamePlay::PlaceButtons(bool both) {
    if (!both) {
        SetLocal(objBoom, 0.0f, kButtonY);
        SetLocal(objInvisiable, 0.0f, kButtonY);
        return;
    }
    SetLocal(objBoom, -kButtonX, kButtonY);
    SetLocal(objInvisiable, kButtonX, kButtonY);
    // At a screen edge the outer button would leave the screen, so it moves over the ship.
    const engine::Transform* parent = transform()->parent();
    if (!parent) return;
    const float x = parent->position().x;
    // With Build's scale, 150 units are 1.5 world units. At x = -2.5 the bomb would sit near -4,
    // so it moves to the centre while the shield stays on the right; the right edge mirrors this.
    if (x <= -kEdgeX) SetLocal(objBoom, 0.0f, kButtonY);
    else if (x >= kEdgeX) SetLocal(objInvisiable, 0.0f, kButtonY);
}

// Clearing checkShow also tells a running item not to bring slow motion back when it ends.
void ItemInGamePlay::HiddenItem() {
    checkShow = false;
    SetActive(objBoom, false);
    SetActive(objInvisiable, false);
}

void ItemInGamePlay::BoomClick() {
    // The item is spent by its first press; a stale press must not set off a second bomb.
    if (!ItemManager::activeBoom) return;
    engine::Log::Info("Bomb");
    CountItemUse();
    if (PlayerController* pc = PlayerController::Instance.get()) {
        if (engine::ParticleSystem* ps = pc->psEBomb.get()) ps->Stop();
    }
    // Cleared before EndBomb calls ShowItem, which would otherwise offer the spent bomb again.
    ItemManager::activeBoom = false;
    CountBoosterUse();
    // Besides protecting the ship, this keeps ShowItem from putting buttons up until EndBomb.
    ItemManager::isInvi = true;

    if (SoundManager* sm = SoundManager::instance.get()) sm->PlaySoundFx(GAMESTATE::SOUND_BOMB);
    if (UIGameplay* ui = UIGameplay::instance.get()) {
        if (CameraFollow* cam = ui->mCamera.get()) cam->ShakeCamera(true, 1.0f, 0.5f, 10, 90.0f, false);
    }
    round_progress::haptic(1);

    for (int i = 0; i < kExplosions; ++i) {
        const float delay = engine::Random::Range(0.0f, kExplosionSpread);
        StartCoroutine(Explode(delay));
    }
    // Those on screen at the press; one gone by its turn is skipped by the hit itself.
    const float bossPercent = BombBossPercent();
    for (Enemy* e : engine::FindObjectsOfType<Enemy>()) {
        const float delay = engine::Random::Range(0.0f, kHitSpread);
        StartCoroutine(HitEnemy(engine::Ref<Enemy>(e), delay, bossPercent));
    }
    for (Stone* s : engine::FindObjectsOfType<Stone>()) {
        const float delay = engine::Random::Range(0.0f, kHitSpread);
        StartCoroutine(HitStone(engine::Ref<Stone>(s), delay));
    }

    HiddenItem();
    // HiddenItem has just cleared the flag. It was called only to remove the buttons, so the flag
    // is set again for EndBomb to restore slow motion.
    checkShow = true;
    StartCoroutine(EndBomb());
}

engine::Routine ItemInGamePlay::Explode(float delay) {
    co_await engine::WaitForSeconds{delay};
    const float x = engine::Random::Range(-3.4f, 3.4f);
    const float y = engine::Random::Range(-4.0f, 6.0f);
    PoolUtils::Spawn("Explosion", {x, y, 0.0f}, engine::Quaternion::identity());
}

// The percentage is worked out once at the press and handed in, so every hit of one bomb uses the
// same value.
engine::Routine ItemInGamePlay::HitEnemy(engine::Ref<Enemy> enemy, float delay, float bossPercent) {
    co_await engine::WaitForSeconds{delay};
    if (Enemy* e = enemy.get()) e->TakeDamageByLazer(kBombDamage, bossPercent);
}

engine::Routine ItemInGamePlay::HitStone(engine::Ref<Stone> stone, float delay) {
    co_await engine::WaitForSeconds{delay};
    if (Stone* s = stone.get()) s->TakeDamageByLaser(kBombDamage);
}

engine::Routine ItemInGamePlay::EndBomb() {
    co_await engine::WaitForSeconds{kBombProtection};
    // The order matters: ShowItem returns early at normal speed or while isInvi is set, so both
    // are settled first. An unused shield then reappears, centred.
    if (checkShow) engine::Time::SetTimeScale(ItemManager::rate_Slow_Motion);
    ItemManager::isInvi = false;
    ShowItem();
}

void ItemInGamePlay::InviClick() {
    if (!ItemManager::activeInvi) return;
    engine::Log::Info("Shield");
    CountItemUse();
    ItemManager::activeInvi = false;
    CountBoosterUse();
    // The parent of both looks goes on first; SelectShield then chooses between its children.
    SetActive(objShied, true);
    SelectShield();
    ItemManager::isInvi = true;
    StartCoroutine(StartInvi());
    // Build puts this component on the elemental look, which SelectShield has just switched on. A
    // ship with the basic shield leaves it alone.
    if (MGElementalShield* elemental = MGElementalShield::instance.get(); elemental && ShipShieldIsElemental()) {
        elemental->Activate(true);
    }
}

engine::Routine ItemInGamePlay::StartInvi() {
    const float duration = ShieldDuration();
    // Only a card changes the duration, so without one the countdown keeps its own length. The
    // search includes inactive children.
    if (ShieldCardLevel() > 0) {
        if (auto* countdown = gameObject()->GetComponentInChildren<DownTimeShield>(true)) {
            countdown->timeShield = duration;
        }
    }
    co_await engine::WaitForSeconds{duration};
    ItemManager::isInvi = false;
    // Hiding the parent takes the chosen look and the countdown away together.
    SetActive(objShied, false);
    if (checkShow) engine::Time::SetTimeScale(ItemManager::rate_Slow_Motion);
}

void ItemInGamePlay::SelectShield() {
    const bool elemental = ShipShieldIsElemental();
    SetActive(objShieldElemental, elemental);
    SetActive(objShieldBasic, !elemental);
}

ItemInGamePlay* ItemInGamePlay::Build(engine::GameObject& root) {
    auto* panel = root.AddComponent<ItemInGamePlay>();
    // Laid out in interface units, 100 to a world unit, over the ship.
    root.transform()->SetLocalScale({0.01f, 0.01f, 1.0f});
    auto sprite = [](const std::string& name) {
        return std::make_shared<const engine::Sprite>(engine::Sprite{name, {1.0f, 1.0f}, {0.5f, 0.5f}, 100.0f});
    };
    // List order is the item type: typeActiveBomb 1 shows "ItemBombThunder", and typeActiveInvi 2
    // shows "ItemShieldFire". New kinds go at the end.
    panel->sprBomb = {sprite("ItemBomb"), sprite("ItemBombThunder")};
    panel->sprShield = {sprite("ItemShield"), sprite("ItemShieldIce"), sprite("ItemShieldFire")};

    // The click listeners hold this checked reference, so a click after the panel is gone does
    // nothing.
    engine::Ref<ItemInGamePlay> self(panel);
    auto button = [&root](const char* name, auto onClick) {
        auto* go = engine::GameObject::Create(name, root.transform());
        auto* image = go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>()->onClick.AddListener(onClick);
        // Buttons start hidden; ShowItem brings up those whose item is equipped.
        go->SetActive(false);
        return std::pair{go, image};
    };
    auto [bomb, bombIcon] = button("ButtonBomb", [self] {
        if (self) self->BoomClick();
    });
    auto [shield, shieldIcon] = button("ButtonShield", [self] {
        if (self) self->InviClick();
    });
    panel->objBoom = bomb;
    panel->imgBomb = bombIcon;
    panel->objInvisiable = shield;
    panel->imgShield = shieldIcon;

    auto* look = engine::GameObject::Create("Shield", root.transform());
    panel->objShieldBasic = engine::GameObject::Create("ShieldBasic", look->transform());
    panel->objShieldElemental = engine::GameObject::Create("ShieldElemental", look->transform());
    panel->objShieldElemental->SetActive(false);
    // The elemental look carries the ship's elemental shield: hiding the look when the item ends
    // switches the shield off with it.
    panel->objShieldElemental->AddComponent<MGElementalShield>();
    auto* countdown = engine::GameObject::Create("Countdown", look->transform());
    auto* down = countdown->AddComponent<DownTimeShield>();
    down->text = countdown->AddComponent<engine::Text>();
    // Switched off once its children are in place; InviClick turns it on.
    look->SetActive(false);
    panel->objShied = look;
    return panel;
}
