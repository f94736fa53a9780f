#pragma once
// The result screens a campaign round scene gives its UIGameplay, on their own canvas
// "UIGameplay/EndScreens" above the HUD: the win panel "DialogWin" (buttons "BtnHome",
// "BtnNext", "BtnReplay", "BtnShare"), the lose panel "DialogLose" ("BtnHome", "BtnReplay",
// "BtnShare"), the gold-doubling offer "DoubleGold" ("BtnDouble", "BtnBonus"), the dark
// background, the win and lose effects and the recommendation panel. The round controller gets
// the result flow (RoundResults) that opens them.
class GameManager;
class MGBossController;
class UIGameplay;

namespace engine {
class GameObject;
}

namespace game_round {

void BuildEndScreens(UIGameplay& ui, GameManager& gm);

// Boss mode prices its own result: the win and lose panels built by BuildEndScreens swap their
// campaign result screen for DialogBossCampaign over the same texts and content.
void UseBossCampaignResults(UIGameplay& ui, GameManager& gm);

// An event round prices its own result: the win and lose panels swap their campaign result
// screen for DialogEventGAme (time, the round's coins, the level's award, the total) and keep
// one way on, home, which leads back to the event.
void UseEventResults(UIGameplay& ui, GameManager& gm);

// A world-boss turn ends on the lobby's result screens: the win and lose panels swap their
// campaign result screen and buttons for UiWinBossWorld and UiLoseBossWorld (damage, time and the
// way back to the lobby); running out of time shows the lose panel. `boss` is the modular boss
// whose parts count a type-1 boss's damage.
void UseBossWorldResults(UIGameplay& ui, GameManager& gm, MGBossController* boss);

// An endless stage-win panel (UIEndlessWin) under `parent`, inactive, for endless scenes.
engine::GameObject* BuildEndlessWinPanel(engine::GameObject& parent);

// The figures of a long run's game-over panel and the dialog that fills them: an endless run's
// wave, gold, boss gold and total with the doubling offer (DialogEndless), or a tournament run's
// wave, time and best wave of the running tournament (DialogEndTour).
void BuildEndlessGameOver(engine::GameObject& panel, GameManager& gm);
void BuildTournamentGameOver(engine::GameObject& panel, GameManager& gm);

}  // namespace game_round
