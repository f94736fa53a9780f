#include "round/pickups/ItemQuestController.h"

#include "engine/render/SpriteRenderer.h"
#include "framework/sound/SoundManager.h"
#include "round/hud/UIQuestProgress.h"
#include "player/Player.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/RoundScreens.h"
#include "engine/GameObject.h"
#include "round/hooks/RoundProgress.h"

void ItemQuestController::Start() {
    if (engine::SpriteRenderer* r = sprQuest.get()) {
        if (ItemManager::isCurrentEvent) {
            if (sprHalloween) r->sprite = sprHalloween;
        } else {
            // Week 0 (no quest period yet) or a week past the list keeps the template's picture.
            const int index = ItemManager::GetCurrentWeek() - 1;
            if (index >= 0 && index < static_cast<int>(listSprQuest.size())) {
                r->sprite = listSprQuest[static_cast<size_t>(index)];
            }
        }
    }
    Pop();
}

void ItemQuestController::Collect() {
    round_progress::haptic(1);
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlaySoundFx(GAMESTATE::SOUND_COIN);
    if (Player* p = Player::Instance.get()) p->SpawEffectTakeBonus();
    round_progress::feat(round_progress::Feat::QuestItem);
    ItemManager::SetItemWeekyQuest(1);
    if (UIGameplay* ui = UIGameplay::instance.get()) {
        if (engine::GameObject* quest = ui->uiQuest.get()) {
            // Called directly so that a progress bar hidden for the moment is still up to date
            // when it shows again; other content may answer "UpdateText" by name.
            if (auto* progress = quest->GetComponent<UIQuestProgress>()) progress->UpdateText();
            else quest->SendMessage("UpdateText", {}, engine::SendMessageOptions::DontRequireReceiver);
        }
    }
}
