/*
 * Rolls a reward when the pickup is enabled and pays it when the pickup is collected. OnEnable
 * turns one random number into a kind and keeps it in typeLucky; the picture, the payout in Grant
 * and the speech bubble all read that field, so what the player sees falling is what is paid.
 * Grant is static and writes straight to the profile, the player or the power controller.
 */
#include "round/pickups/ItemLuckyController.h"

#include <array>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/sound/SoundManager.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "player/PowerController.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "round/hooks/RoundProgress.h"
#include "round/pickups/UIShipTalk.h"

namespace {

// The highest roll of each kind, in kind order.
constexpr std::array<int, ItemLuckyController::kKinds> kLastRoll{34, 47, 57, 67, 77, 87, 94, 96, 97, 98, 99};

void RefreshPower() {
    if (PowerController* power = PowerController::Find()) power->UpdateText();
}

}  // namespace

// kLastRoll holds inclusive upper ends in rising order, so the first entry not below the roll
// names the kind: 34 gives Gold, 35 gives BulletLevel, 99 gives CardPiece. Gold thus has 35
// chances in 100 and the last three kinds one each. A changed entry moves the share of its
// neighbour too; a roll above 99 falls through to CardPiece.
int ItemLuckyController::KindForRoll(int roll) {
    for (int kind = 0; kind < kKinds; ++kind) {
        if (roll <= kLastRoll[static_cast<size_t>(kind)]) return kind;
    }
    return CardPiece;
}

int ItemLuckyController::Grant(int kind) {
    switch (kind) {
        case Gold: {
            // The + 1 lets kGoldMax itself be drawn, as the upper bound is left out. Dividing and
            // multiplying by 100 rounds down to hundreds: 1,999 pays 1,900, and 2,000 comes only
            // from a draw of exactly 2,000.
            const int amount = engine::Random::Range(kGoldMin, kGoldMax + 1) / 100 * 100;
            engine::Log::Info("randomGold:" + std::to_string(amount));
            GoldInapp::UpdateGold(amount, CollectGold::LuckyBonus);
            return amount;
        }
        case BulletLevel:
            if (PlayerController* pc = PlayerController::Instance.get()) pc->LevelBullUp(1);
            RefreshPower();
            break;
        case Super:
            if (Player* p = Player::Instance.get()) p->SuperPower();
            RefreshPower();
            break;
        case Life:
            // Life, shield and bomb are flags and not counts, so collecting one whose flag is
            // already set does not add a second.
            ItemManager::life = true;
            if (Player* p = Player::Instance.get(); p && p->safeZone) p->safeZone->SetActive(true);
            break;
        case ShieldItem: ItemManager::activeInvi = true; break;
        case BombItem: ItemManager::activeBoom = true; break;
        case Crystal: GoldInapp::UpdateCrystal(1, CollectCrystal::LuckyBonus); break;
        case NormalChest: ItemManager::AddNormalChest(1); break;
        case EpicChest: ItemManager::AddEpicChest(1); break;
        case DroneTicket: ItemManager::SetTicketMiniship(1); break;
        case CardPiece: ItemManager::AddPiece(1); break;
        default: engine::Log::Warning("Lucky pickup: no reward of kind " + std::to_string(kind)); return 0;
    }
    return 1;
}

void ItemLuckyController::OnEnable() {
    // The base class goes first: it zeroes the velocity, which would wipe out the push if it ran
    // after Pop.
    PickupItem::OnEnable();
    randomLucky = engine::Random::Range(0, 100);
    typeLucky = KindForRoll(randomLucky);
    ShowPicture();
    Pop();
}

void ItemLuckyController::ShowPicture() {
    const auto kind = static_cast<size_t>(typeLucky);
    if (engine::SpriteRenderer* r = sprBonus.get(); r && kind < listSprLucky.size()) r->sprite = listSprLucky[kind];
    if (engine::Transform* t = sprTrans.get(); t && kind < scaleItem.size()) {
        t->SetLocalScale({scaleItem[kind], scaleItem[kind], 1.0f});
    }
}

void ItemLuckyController::Collect() {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlaySoundFx(GAMESTATE::SOUND_COIN);
    if (Player* p = Player::Instance.get()) p->SpawEffectTakeBonus();
    round_progress::haptic(1);
    const int value = Grant(typeLucky);
    if (UIShipTalk* talk = UIShipTalk::instance.get()) talk->ShowTalk(typeLucky, value);
}
