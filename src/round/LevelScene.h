#pragma once
// The campaign round scene "Level": the object pool, the camera, the round screen, the banners,
// the traps (off), the round clock, the player ship and the round controller, which loads the
// level of GameManager::levelScene at its first frame.
namespace engine {
class GameObject;
}
class GameManager;

namespace game_round {

// Adds the round controller of a scene to its host (a plain GameManager when none is given).
using MakeRoundManager = GameManager* (*)(engine::GameObject& host);

void BuildLevelScene();
// Boss mode: the same round with the boss-mode flag and a sequencer of one wave, the boss that
// the round controller places ("DataBossCampaign/LevelBoss<level>-<difficulty>").
void BuildBossCampaignScene();
// Endless mode "EndLess": the same round with the endless flag; the sequencer plays the stage
// the endless generator builds from the campaign's wave templates.
void BuildEndlessScene();
// The same endless round with another round controller (the PvP rounds').
void BuildEndlessSceneWith(MakeRoundManager make);
// A tournament round "GameTournament": the endless round with the tournament flag, a fresh run of
// the tournament's generated waves, its end sent to the tournament and a way back to it.
void BuildTournamentScene();
// A world-boss turn "BossWorldPlay": the campaign round with the world-boss flag and no level;
// the shared boss of GAMESTATE::bossWorld's type, at the shared hit points, a live damage label,
// and the world boss's result screens that report the turn and lead back to the lobby.
void BuildBossWorldScene();
// A limited-time event round "LevelEvent": the campaign round with the event flag on the
// controller and the screen; the controller loads "DataEvent/Level<levelScene>" (its own
// sequencer and waves) and switches the traps on. It ends on DialogEventGAme, which counts the
// round's event coins and sends them to the event's board; its one way on leads back to the event.
void BuildLevelEventScene();
// A clan boss round: the same round with the clan-boss flag and no level of its own; the caller
// places the clan's boss (GameManager::clanBoss and clanBossController) and its result panels.
// Returns the round controller, or null when the round could not be built.
GameManager* BuildClanBossRoundScene();

}  // namespace game_round
