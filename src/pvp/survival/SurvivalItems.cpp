/*
 * Decides what the survival pick-ups are and carries out what they do. Init fills three groups of
 * entries and rolls each entry's chance; picking one for a wave then draws its value again. A
 * SurvivalItemController points at such an entry, shows the picture that its type and value
 * select, and on touching the player applies it to Player and PlayerController. A ship and its
 * skin travel in one number, which GetRandomShipOrSkin packs and ConvertShipAndSkin takes apart.
 */
#include "pvp/survival/SurvivalItems.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "liveops/UIRewardAll.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "profile/ItemManager.h"

namespace {
constexpr int kShipCount = 10;
constexpr int kVibrate = 1;
}  // namespace

// The roll is fixed here and Shown compares it strictly: a chance of 40 is shown for rolls 0 to 39
// and hidden from 40 up.
SurvivalItemInfo::SurvivalItemInfo(SurvivalItem t, float chance)
    : type(t), percent(chance), rand(static_cast<float>(engine::Random::Range(0, 101))) {}

void SurvivalItemManager::Init() {
    InitLeftGroup();
    InitCenterGroup();
    InitRightGroup();
}

void SurvivalItemManager::InitLeftGroup() {
    // Entries are appended, so a repeated Init must empty the group first. New entries mean new
    // rolls, and pick-ups that still point at the old ones must be gone by then.
    leftGroup.clear();
    for (float chance : {100.0f, 80.0f, 60.0f, 40.0f, 20.0f, 10.0f}) leftGroup.emplace_back(SurvivalItem::Power, chance);
}

void SurvivalItemManager::InitCenterGroup() {
    centerGroup = {{SurvivalItem::Ship, 40}, {SurvivalItem::Drone, 20}, {SurvivalItem::Super, 5}, {SurvivalItem::Bomb, 5}, {SurvivalItem::Shield, 5}};
}

void SurvivalItemManager::InitRightGroup() {
    rightGroup = {{SurvivalItem::Trap, 30}, {SurvivalItem::Gold, 20}, {SurvivalItem::Crystal, 2}, {SurvivalItem::Ship, 32}, {SurvivalItem::Drone, 16}};
}

SurvivalItemInfo& SurvivalItemManager::Pick(std::vector<SurvivalItemInfo>& group, int waveIndex) {
    // Needs a filled group, so Init comes first. The index is held within the group but the value
    // is drawn for the real wave: in the right group of five, wave index 9 takes entry 4, a drone,
    // and draws it from 8 drones rather than 5.
    const int last = static_cast<int>(group.size()) - 1;
    SurvivalItemInfo& entry = group[static_cast<size_t>(std::clamp(waveIndex, 0, last))];
    SetItemDetailValue(entry, waveIndex);
    return entry;
}

void SurvivalItemManager::SetItemDetailValue(SurvivalItemInfo& item, int waveIndex) const {
    if (!item.Shown()) {
        item.SetItemValue(1);
        return;
    }
    switch (item.type) {
        case SurvivalItem::Ship:
        case SurvivalItem::Skin: item.SetItemValue(GetRandomShipOrSkin(waveIndex)); break;
        case SurvivalItem::Drone: item.SetItemValue(GetRandomDrone(waveIndex)); break;
        case SurvivalItem::Trap: item.SetItemValue(GetRandomTrap(waveIndex)); break;
        case SurvivalItem::Gold: item.SetItemValue(GetRandomGold(waveIndex)); break;
        default: item.SetItemValue(1); break;
    }
}

// The pool jumps from 6 to 8 at wave index 9, so it never has exactly 7 ships; from 13 on all 10
// are in it.
int SurvivalItemManager::GetShips(int w) {
    if (w <= 2) return 3;
    if (w <= 4) return 4;
    if (w <= 6) return 5;
    if (w <= 8) return 6;
    if (w <= 10) return 8;
    if (w <= 12) return 9;
    return 10;
}

int SurvivalItemManager::GetDrones(int w) { return w <= 2 ? 3 : std::min(w + 1, 8); }
int SurvivalItemManager::GetTraps(int w) { return w <= 2 ? 3 : std::min(w + 1, 10); }
int SurvivalItemManager::GetRandomShip(int w) { return engine::Random::Range(1, GetShips(w) + 1); }
int SurvivalItemManager::GetRandomDrone(int w) { return engine::Random::Range(1, GetDrones(w) + 1); }
int SurvivalItemManager::GetRandomTrap(int w) { return engine::Random::Range(1, GetTraps(w) + 1); }
// Integer division drops the last digit, so a draw of 137 pays 130.
int SurvivalItemManager::GetRandomGold(int) { return engine::Random::Range(100, 150) / 10 * 10; }
int SurvivalItemManager::GetRandomCrystal(int) { return 1; }

// The second roll adds a skin as a last digit: below 66 the ship comes alone, then skins 1, 2 and
// 3 get narrower and narrower bands. Ship 7 with a roll of 90 becomes 72.
int SurvivalItemManager::GetRandomShipOrSkin(int w) {
    const int ship = GetRandomShip(w);
    const int b = engine::Random::Range(0, 101);
    if (b < 66) return ship;
    if (b < 86) return ship * 10 + 1;
    if (b < 96) return ship * 10 + 2;
    return ship * 10 + 3;
}

// 72 gives ship 7 with skin 2, and 103 gives ship 10 with skin 3. Values up to 10 are a ship with
// skin 0.
std::pair<int, int> ConvertShipAndSkin(int value) {
    if (value <= 10) return {value, 0};
    return {value / 10, value % 10};
}

int SurvivalItemSpriteIndex(const SurvivalItemInfo& item) {
    if (!item.Shown()) return 0;
    switch (item.type) {
        case SurvivalItem::Power: return 3;
        case SurvivalItem::Super: return 5;
        case SurvivalItem::Ship: return 5 + item.value;
        case SurvivalItem::Drone: return 20 + item.value;
        case SurvivalItem::Shield: return 4;
        case SurvivalItem::Trap: return 33 + item.value;
        case SurvivalItem::Gold: return 2;
        case SurvivalItem::Crystal: return 1;
        case SurvivalItem::Skin: {
            const auto [ship, skin] = ConvertShipAndSkin(item.value);
            // Each ship has a block of 8 pictures here: ship 10 with skin 3 gives 39 + 80 + 3 =
            // 122, the last index below kPictures.
            return 39 + 8 * ship + skin;
        }
        default: return 0;
    }
}

void SurvivalItemController::Awake() {
    if (!spriteList) spriteList = GetComponent<ImageChange>();
}

void SurvivalItemController::SetType(SurvivalItemInfo& entry) {
    // Keeps a pointer, not a copy, so the entry must stay alive and in place as long as the
    // pick-up does.
    item = &entry;
    ShowPicture();
}

void SurvivalItemController::ShowPicture() {
    const int index = item ? SurvivalItemSpriteIndex(*item) : 0;
    // spriteIndex starts at 0, so an equal index alone does not prove that a picture was ever set;
    // the renderer must have a sprite too before the change is skipped.
    if (index == spriteIndex && spriteList && spriteList->GetSpriteRenderer() &&
        spriteList->GetSpriteRenderer()->sprite) {
        return;
    }
    spriteIndex = index;
    ImageChange* pictures = spriteList.get();
    if (pictures && index >= 0 && static_cast<size_t>(index) < pictures->listSprite.size()) pictures->ChangeImage(index);
}

void SurvivalItemController::Update() {
    ShowPicture();
    // Fallen past the ship's reach: nothing can take it any more.
    if (transform()->position().y < -ItemManager::sizeYCamera - 1.0f) engine::Destroy(gameObject());
}

void SurvivalItemController::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && other->CompareTag("Player")) Apply();
}

void SurvivalItemController::Apply() {
    // An entry that is not shown returns before taken_ is set, so the pick-up stays in play and
    // goes on falling.
    if (taken_ || !item || !item->Shown()) return;
    taken_ = true;
    switch (item->type) {
        case SurvivalItem::Power: OnGetPower(); break;
        case SurvivalItem::Super: OnGetSuper(); break;
        case SurvivalItem::Ship: OnGetShips(); break;
        case SurvivalItem::Drone: OnGetDrones(); break;
        case SurvivalItem::Skin: OnGetSkins(); break;
        default: break;  // bombs, shields, traps, gold and crystals do nothing yet
    }
    // Taken: it leaves play, so a second touch (or the next frame's) does not work it again.
    gameObject()->SetActive(false);
    engine::Destroy(gameObject());
}

void SurvivalItemController::OnGetPower() {
    if (PlayerController* pc = PlayerController::Instance.get()) pc->LevelBullUp(1);
}

void SurvivalItemController::OnGetSuper() {
    if (Player* p = Player::Instance.get()) p->SuperPower();
}

// A ship entry may carry a skin too (two or three digits): the ship changes to the ship it names,
// since only ships 1 to 10 exist, and the skin is applied as a skin pick-up would.
// The ship change counts ship types from 0, the pick-up's numbers from 1.
void SurvivalItemController::OnGetShips() {
    // A value of 72 goes the skin way, while 4 becomes type 3 below.
    if (item->value > kShipCount) {
        OnGetSkins();
        return;
    }
    if (item->value < 1) return;
    const int type = item->value - 1;
    if (PlayerController* pc = PlayerController::Instance.get()) pc->UpdateLevelBull(type);
    if (Player* p = Player::Instance.get()) p->ChangePlayer(type);
    UIRewardAll::Haptic(kVibrate);
}

void SurvivalItemController::OnGetDrones() {
    if (Player* p = Player::Instance.get()) p->ChangeMiniShip(item->value);
    UIRewardAll::Haptic(kVibrate);
}

void SurvivalItemController::OnGetSkins() {
    const auto [ship, skin] = ConvertShipAndSkin(item->value);
    if (ship < 1 || ship > kShipCount) return;
    int* skins[kShipCount] = {&ItemManager::indexSkinSpaceship1, &ItemManager::indexSkinSpaceship2, &ItemManager::indexSkinSpaceship3,
                              &ItemManager::indexSkinSpaceship4, &ItemManager::indexSkinSpaceship5, &ItemManager::indexSkinSpaceship6,
                              &ItemManager::indexSkinSpaceship7, &ItemManager::indexSkinSpaceship8, &ItemManager::indexSkinSpaceship9,
                              &ItemManager::indexSkinSpaceship10};
    // All ten skin indexes are cleared first, so after a pick-up at most the ship just named wears
    // one.
    for (int* s : skins) *s = 0;
    *skins[ship - 1] = skin;
    if (PlayerController* pc = PlayerController::Instance.get()) pc->UpdateLevelBull(ship - 1);
    if (Player* p = Player::Instance.get()) p->ChangePlayer(ship - 1);
}

void RegisterSurvivalItemTemplate() {
    if (engine::Resources::HasTemplate("SurvivalItem")) return;
    engine::Resources::RegisterTemplate("SurvivalItem", [](engine::GameObject& root) {
        auto* rb = root.AddComponent<engine::Rigidbody2D>();
        rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
        rb->SetGravityScale(0.3f);
        rb->SetFreezeRotation(true);
        auto* c = root.AddComponent<engine::CircleCollider2D>();
        // A trigger reports the touch to OnTriggerEnter2D without pushing the ship.
        c->SetIsTrigger(true);
        c->SetRadius(0.4f);
        // The renderer first: the picture switcher finds it when it wakes.
        root.AddComponent<engine::SpriteRenderer>();
        auto* pictures = root.AddComponent<ImageChange>();
        // The order of this list must follow SurvivalItemSpriteIndex, whose result is used as a
        // position in it.
        for (int i = 0; i < SurvivalItemController::kPictures; ++i) {
            pictures->listSprite.push_back(std::make_shared<const engine::Sprite>(
                engine::Sprite{"SurvivalItem" + std::to_string(i), {0.8f, 0.8f}, {0.5f, 0.5f}, 100.0f}));
        }
        root.AddComponent<SurvivalItemController>()->spriteList = pictures;
    });
}
