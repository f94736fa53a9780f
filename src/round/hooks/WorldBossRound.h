#pragma once
// What the world-boss round needs of the world-boss mode above it: joining the turn, the turn's
// damage on the round screen and the turn's result screens. The mode hands these down at
// start-up.
#include "engine/Object.h"
#include "framework/Hook.h"

class MGBossController;
class TimeController;
namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace world_boss_round {

// The parts of a result panel the turn's result screen shows and leads on from.
struct ResultParts {
    engine::Ref<engine::Text> txtTime;
    engine::Ref<engine::Text> txtTotalDame;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Button> home;
    engine::Ref<TimeController> time;
    MGBossController* boss = nullptr;
};

// The round joins the player's turn against boss `bossId`.
inline Hook<void(int bossId)> joinTurn{"world_boss_round::joinTurn"};
// The turn's damage so far, kept on `text` (captioned by `captionKey`).
inline Hook<void(engine::Text& text, const char* captionKey, MGBossController* boss)> addTurnDamage{
    "world_boss_round::addTurnDamage"};
// The turn's result screen (won or lost) on `panel`.
inline Hook<void(engine::GameObject& panel, bool win, const ResultParts& parts)> addResultScreen{
    "world_boss_round::addResultScreen"};

}  // namespace world_boss_round
