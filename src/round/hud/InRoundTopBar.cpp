/*
 * Compares the round's state with the bar's `move` flag each frame and calls a slide only when
 * they disagree.
 */
#include "round/hud/InRoundTopBar.h"

#include "engine/GameObject.h"
#include "framework/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"

namespace game_round {

void InRoundTopBar::Update() {
    GoldInapp* b = bar.get();
    UIGameplay* ui = UIGameplay::instance.get();
    if (!b || !b->inGame || !ui || GameContext::Instance()->isTutorial) return;
    using State = GameManager::State;
    const State state = GameManager::state;
    // StartGame and WaitWin keep a raised bar up but do not raise a lowered one; only Playing
    // does.
    const bool inPlay = state == State::Playing || state == State::StartGame || state == State::WaitWin;
    engine::GameObject* quest = ui->uiQuest.get();
    if (!inPlay && !b->move) {
        if (quest && quest->activeSelf()) quest->SetActive(false);
        b->SlideDown();
    } else if (state == State::Playing && b->move) {
        // Level 10 keeps the quest hidden, 11 shows it; an unset level reads as 0.
        if (quest && ItemManager::isQuestAvaiable && DecodeData::Get(GAMESTATE::LEVEL, 0) > 10) quest->SetActive(true);
        b->SlideUp();
    }
}

}  // namespace game_round
