/*
 * Gathers the round's set-up in one call: RegisterRound registers the popup and pickup templates,
 * then ties each round scene to the function that builds it and to a back-key behaviour, and last
 * hands the same registrar on for the back-key actions.
 */
#include "round/RoundRegistration.h"

#include "framework/Registrar.h"
#include "framework/SceneNames.h"
#include "round/BonusController.h"
#include "round/EventLevels.h"
#include "round/LevelScene.h"
#include "round/RoundBackKey.h"
#include "round/endscreens/ScorePopups.h"
#include "round/hud/DialogPauseAds.h"
#include "round/hud/UIPause.h"
#include "round/lives/UISaveMe.h"
#include "round/pickups/PickupTemplates.h"

namespace game_round {

void RegisterRound(Registrar& registrar) {
    namespace s = scene_names;
    UIPause::RegisterTemplate();
    DialogPauseAds::RegisterTemplate();
    UISaveMe::RegisterTemplate();
    WinPopup::RegisterTemplate();
    LosePopup::RegisterTemplate();
    RegisterPickupTemplates();
    BonusController::RegisterTemplates();
    // A round scene needs its name, its builder and a back key here. The world-boss scene is the
    // one with its own back-key behaviour; the others share BackKey::Round.
    registrar.Scene(s::kLevel, BuildLevelScene, BackKey::Round);
    registrar.Scene(s::kBossCampaign, BuildBossCampaignScene, BackKey::Round);
    registrar.Scene(s::kEndLess, BuildEndlessScene, BackKey::Round);
    registrar.Scene(s::kGameTournament, BuildTournamentScene, BackKey::Round);
    registrar.Scene(s::kBossWorldPlay, BuildBossWorldScene, BackKey::WorldBossRound);
    RegisterEventLevels();
    registrar.Scene(s::kLevelEvent, BuildLevelEventScene, BackKey::Round);
    RegisterRoundBackKeys(registrar);
}

}  // namespace game_round
