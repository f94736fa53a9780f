#pragma once
// The two result screens of a world-boss turn. Each, when it starts, moves the turn's damage into
// the player's total on this boss once, reports it to the server (the answer brings the shared
// hit points as every player's damage left them), stores the total and restarts the turn clock
// where the turn was the first taken from a full stock. The loss screen also counts the
// achievement and gives clan points. Their Home buttons lead back to the lobby.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class MGBossController;
class TimeController;
namespace engine {
class Text;
class Button;
}  // namespace engine

// The live damage label of a world-boss turn (or, with isClanBoss, of a clan-boss round: the sum
// of the clan boss's per-part damage). The text is rewritten only when the figure changes.
class DameInTurn : public engine::Component {
public:
    engine::Ref<MGBossController> mgBossController;
    engine::Ref<engine::Text> txtTotalDame;
    bool isClanBoss = false;
    // The words the figure is shown after ("Damage: 12,400"), by their language key; empty:
    // the figure alone, for a label that stands beside its own caption.
    std::string captionKey;

    void Update() override;
    // The figure shown: the clan boss's parts summed, the modular world boss's for a boss of
    // type 1, else what the world boss took this turn.
    int64_t Shown() const;

private:
    int64_t shown_ = -1;
};

class WorldBossResult : public engine::Component {
public:
    engine::Ref<MGBossController> mgBossController;
    engine::Ref<engine::Text> txtTime;
    engine::Ref<engine::Text> txtTotalDame;
    engine::Ref<engine::GameObject> Ui;
    engine::Ref<engine::Button> Home;
    engine::Ref<TimeController> time;

    // The damage of the turn: the modular boss's per-module record summed for a boss of type 1,
    // else what the world boss took during the round.
    double TurnDamage() const;
    void ShowTotalDame();
    void ShowTotalTime();

protected:
    // Adds the turn to the total, reports it and stores the total; the turn's damage stays for
    // the caller and is cleared by it.
    void MoveTurnIntoTotal(double damage);
    // The server refused the turn's report (it holds no turn of this player): the damage leaves
    // the stored total again and the player is told why.
    static void TakeBackRefusedTurn(double damage);
};

class UiWinBossWorld : public WorldBossResult {
public:
    void Awake() override;
    void Start() override;
    void HomeBossWorld();
};

class UiLoseBossWorld : public WorldBossResult {
public:
    void Awake() override;
    void Start() override;
    void HomeBossWorld();
    // The interstitial step is left to the ad layer; the lobby is loaded at once.
    void CheckShowAdClickHome();
};
