/*
 * Binds an evolve pickup to the ship being flown at its first start, and pays the stone when it is
 * collected. Start picks the picture from the player's ship type and leaves the ship's number in
 * GameManager::typeEvolveDrop; Collect reads that field back. Since the field belongs to the round
 * and not to the pickup, evolve pickups in the air together credit the ship stored last.
 */
#include "round/pickups/ItemEvolveController.h"

#include <string>

#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/sound/SoundManager.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "round/hooks/RoundProgress.h"

void ItemEvolveController::Start() {
    if (const PlayerController* pc = PlayerController::Instance.get()) {
        const int type = pc->typeBull;
        if (engine::SpriteRenderer* r = sprItem.get(); r && type >= 0 && type < static_cast<int>(listSprEvolve.size())) {
            r->sprite = listSprEvolve[static_cast<size_t>(type)];
        }
        // typeBull counts from 0, the stone's ship number from 1: type 3 is stored as 4. That
        // leaves 0 free to mean no ship, which Collect refuses.
        if (GameManager* gm = GameManager::Instance.get()) gm->typeEvolveDrop = type + 1;
    }
    Pop();
}

void ItemEvolveController::Collect() {
    round_progress::haptic(1);
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlaySoundFx(GAMESTATE::SOUND_COIN);
    if (Player* p = Player::Instance.get()) p->SpawEffectTakeBonus();
    const GameManager* gm = GameManager::Instance.get();
    const int ship = gm ? gm->typeEvolveDrop : 0;
    // Without a known ship there is no stone key to credit.
    if (ship < 1 || ship > 10) {
        engine::Log::Warning("Evolve pickup: no ship to credit (type " + std::to_string(ship) + ")");
        return;
    }
    ItemManager::SetEvolveStone(ship, 1);
    if (UIGameplay* ui = UIGameplay::instance.get()) ui->ShowEvolveStone(ship);
}
