// The calls the enemies, the ship and the round make into the bosses, which stand on the floor
// above them: the modular boss's controller and modules, and the pong game some bosses play.
#include "scenes/hooks/Hooks.h"

#include <vector>

#include "bosses/MGBaseModule.h"
#include "bosses/MGBossController.h"
#include "bosses/MGPongGame.h"
#include "engine/GameObject.h"
#include "round/hooks/ModularBoss.h"
#include "round/hooks/PongGame.h"

namespace scenes {

namespace {

// The slots that act on a boss take a reference, so the caller must first find one through
// controllerOn, controllersIn or live and test what it got.
void HandDownModularBoss() {
    modular_boss::controllerOn.Set([](const engine::GameObject& object) {
        // An object without a controller gives an empty Ref, which is how the caller tells a
        // modular boss from other objects.
        return engine::Ref<MGBossController>(object.GetComponent<MGBossController>());
    });
    modular_boss::moduleOn.Set([](const engine::GameObject& object) {
        return engine::Ref<MGBaseModule>(object.GetComponent<MGBaseModule>());
    });
    modular_boss::controllersIn.Set([](const engine::GameObject& object) {
        return object.GetComponentsInChildren<MGBossController>(true);
    });
    modular_boss::live.Set([] { return MGBossController::instance.get(); });
    // The conversion to the base class needs the full class definition, which is included here; a
    // caller that only has the class declared cannot make it.
    modular_boss::enemyOf.Set([](MGBossController& boss) -> Enemy& { return boss; });
    modular_boss::setCanTakeDamage.Set([](MGBossController& boss, bool canTakeDamage) {
        boss.SetCanTakeDamage(canTakeDamage);
    });
    modular_boss::enableActions.Set([](MGBossController& boss) { boss.actionsEnabled = true; });
    modular_boss::distributeHealth.Set([](MGBossController& boss, bool forced) { boss.DistributeHealth(forced); });
    modular_boss::setWorldBossHp.Set([](MGBossController& boss, float current, float total) {
        boss.SetHP_BossWorld(current, total);
    });
    modular_boss::setPartShares.Set([](MGBossController& boss, const std::vector<float>& shares) {
        auto& parts = boss.childModules;
        // Shares are matched to parts by position and the loop stops at the shorter list: with
        // four parts and three shares, the fourth part keeps its old share. A part that is gone
        // still uses up its position, so the later parts stay aligned.
        for (size_t i = 0; i < parts.size() && i < shares.size(); ++i) {
            if (MGBaseModule* m = parts[i].get()) m->parentHealthShare = shares[i];
        }
    });
    modular_boss::setSharedHp.Set([](MGBossController& boss, long long total, const std::vector<long long>& current) {
        boss.Multi_SetBossHP(total, current);
    });
}

void HandDownPongGame() {
    pong_game::state.Set([] {
        pong_game::State state;
        // The field is looked at only for a started game. With no pong game, or one not yet
        // started, the caller gets an untouched State.
        if (MGPongGame* pong = MGPongGame::instance.get(); pong && pong->isGameStarted) {
            state.started = true;
            state.fieldActive = pong->gameObject()->activeInHierarchy();
        }
        return state;
    });
    pong_game::stop.Set([] {
        // The test makes a stop request with no running game do nothing.
        if (MGPongGame* pong = MGPongGame::instance.get(); pong && pong->isGameStarted) pong->StopGame();
    });
}

}  // namespace

void InstallGameplayFloorHooks() {
    HandDownModularBoss();
    HandDownPongGame();
}

}  // namespace scenes
