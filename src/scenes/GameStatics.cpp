/*
 * Ties the game's mutable static state to the life of the engine's world, so that a world reset
 * can put back what dropping objects alone would leave behind. A compile-time table holds one
 * plain function pointer per stateful class, and the registration function hands each of them to
 * the world as a reset hook, in table order. The same function wires the hooks between code
 * layers, part of them on every call and the rest together with the resets, once per process.
 * RegisterGame calls it before any subsystem registers its content, and may do so again after a
 * world reset.
 */
#include "scenes/GameStatics.h"

#include "scenes/hooks/Hooks.h"

#include "backend/PeyroRequestBehaviour.h"
#include "backend/identity/BackendIdentity.h"
#include "bosses/MGAnimHelpers.h"
#include "bosses/MGBossController.h"
#include "bosses/MGPongGame.h"
#include "bosses/autopilot/MGPlayerAI.h"
#include "bosses/hazards/BossBulletKinds.h"
#include "bosses/MGBossVariant.h"
#include "competitions/TimeEvent.h"
#include "competitions/GameManagerBossWord.h"
#include "competitions/boards/BoardRecords.h"
#include "competitions/event/EventController.h"
#include "competitions/worldboss/WorldBossLobby.h"
#include "enemies/endless/TournamentLevelGenerator.h"
#include "enemies/Enemy.h"
#include "enemies/bundles/MGLoadBundle.h"
#include "enemies/SpawnEnemy.h"
#include "enemies/banners/WaveDisplay.h"
#include "engine/World.h"
#include "framework/SceneComponents.h"
#include "framework/debug/MGDebug.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/sound/SoundFollow.h"
#include "framework/utils/Util.h"
#include "chat/ChatHandler.h"
#include "hangar/HomeController.h"
#include "liveops/AchivermentManager.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/WeekyQuestManager.h"
#include "liveops/DailyTaskManager.h"
#include "round/items/DialogItemManager.h"
#include "liveops/HomeOffers.h"
#include "liveops/InAppManager.h"
#include "liveops/Rentmanager.h"
#include "liveops/HandleAward.h"
#include "liveops/UIPVPSale.h"
#include "player/BulletController.h"
#include "player/FirePatterns.h"
#include "player/MGBull7Sub.h"
#include "player/Player.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "framework/ShellState.h"
#include "profile/ItemManager.h"
#include "profile/SyncDataUtil.h"
#include "services/cloudsave/SyncGameManager.h"
#include "pvp/PvPGameManager.h"
#include "pvp/InGameChatManager.h"
#include "pvp/PvPPlayerCards.h"
#include "round/PvPLevelGenerator.h"
#include "pvp/RoomManager.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/RoundScreens.h"
#include "round/RoundWidgets.h"
#include "round/actions/ButtonActions.h"
#include "round/endscreens/UIEndgameController.h"
#include "round/endscreens/DialogEventGAme.h"
#include "round/lives/ReviveGold.h"
#include "scenes/hooks/GameplayHooks.h"
#include "services/RewardedVideo.h"
#include "services/AnalysticManager.h"
#include "services/CrossAdsManager.h"
#include "services/FBManager.h"
#include "services/FirebaseManager.h"
#include "services/FiBAnalytic.h"
#include "services/IronSourceManager.h"
#include "services/NotificationManager.h"
#include "social/PlatformGames.h"
#include "social/Share.h"
#include "social/SocialSdk.h"
#include "clans/TranferAcount.h"

namespace scenes {

namespace {

// Every class of the game that keeps mutable statics, each with the reset that sits next to
// them. A class that gains statics adds its reset here. Instance handles (engine::Ref) need no
// entry: they read as empty once the world has dropped their objects.
constexpr void (*kStaticResets[])() = {
    // profile
    &ItemManager::ResetStatics,
    &GAMESTATE::ResetStatics,
    &GoldInapp::ResetStatics,
    &SyncGameManager::ResetStatics,
    &SyncDataUtil::ResetStatics,
    // live-ops
    &AchivermentManager::ResetStatics,
    &DailyQuestManager::ResetStatics,
    &DailyTaskManager::ResetStatics,
    &WeekyQuestManager::ResetStatics,
    &DialogItemManager::ResetStatics,
    &ClientSubscriptionManager::ResetStatics,
    &InAppManager::ResetStatics,
    &Rentmanager::ResetStatics,
    &HandleAward::ResetStatics,
    // round, enemies, player
    &GameManager::ResetStatics,
    &LevelManager::ResetStatics,
    &EndRoundGates::ResetStatics,
    &ButtonActions::ResetStatics,
    &UIEndgameController::ResetStatics,
    &DialogEventGAme::ResetStatics,
    &RewardedVideo::ResetStatics,
    &MGLoadBundle::ResetStatics,
    &ReviveGold::ResetStatics,
    &SpawnEnemy::ResetStatics,
    &Enemy::ResetStatics,
    &MGBossController::ResetStatics,
    &MGPongGame::ResetStatics,
    &MGPongBall::ResetStatics,
    &MGPlayerAI::ResetStatics,
    &MGBouncingBullet::ResetStatics,
    &MGAnimShake::ResetStatics,
    &MGSetBoss::ResetStatics,
    &NameBossView::ResetStatics,
    &BulletController::ResetStatics,
    &FirePatterns::ResetStatics,
    &Player::ResetStatics,
    &MGBull7Sub::ResetStatics,
    // hangar, multiplayer, competitions
    &ChatHandler::ResetStatics,
    &HomeController::ResetStatics,
    &RoomManager::ResetStatics,
    &SuperWingPVPHandler::ResetStatics,
    &PvPGameManager::ResetStatics,
    &InGameChatManager::ResetStatics,
    &PvPLevelGenerator::ResetStatics,
    &TournamentLevelGenerator::ResetStatics,
    &TimeEvent::ResetStatics,
    &EventController::ResetStatics,
    &EndlessBoard::ResetStatics,
    &GameManagerBossWord::ResetStatics,
    &BossWorldHomeController::ResetStatics,
    // services and backend
    &PeyroRequestBehaviour::ResetStatics,
    &BackendIdentity::ResetStatics,
    &TutorialRequest::ResetStatics,
    &IronSourceManager::ResetStatics,
    &FirebaseManager::ResetStatics,
    &FiBAnalytic::ResetStatics,
    &VASKPlugins::CrossAdsManager::ResetStatics,
    &AnalysticManager::ResetStatics,
    &NotificationManager::ResetStatics,
    &FBManager::ResetStatics,
    &social::SocialSdk::ResetStatics,
    &social::PlatformGames::ResetStatics,
    &Share::ResetStatics,
    &TranferAcount::ResetStatics,
    // framework
    &Context::ResetStatics,
    &ShellState::ResetStatics,
    &SoundFollow::ResetStatics,
    &MGDebug::ResetStatics,
    &Localization::LocalizationManager::ResetStatics,
    &Util::ResetStatics,
};

}  // namespace

// Runs in two parts. InstallHooks comes before the guard, so it is repeated on every call and must
// tolerate that; everything below the guard happens on the first call only. Moving InstallHooks
// under the guard would leave a second RegisterGame without that wiring step. The loop passes bare
// function pointers with no object or argument, so an entry in the table has to be a static
// function that takes nothing and returns void, and it must be able to run whether or not its
// class was used since the last reset.
void RegisterGameStaticResets() {
    // The calls the lower floors make upward are wired before anything can make them.
    InstallHooks();
    // This flag belongs to the process, not to the world, and for that reason has no entry in the
    // table above. Take start-up, a world reset and a second RegisterGame: the first call finds
    // false, sets true and adds each table entry once; the second finds true and returns with the
    // list of hooks as it was. If a reset cleared the flag, the second call would hand the whole
    // table to AddResetHook again, and RegisterGameplayHooks would run twice. It is set before the
    // loop, so a nested call would also stop at the guard.
    static bool registered = false;
    if (registered) return;
    registered = true;
    for (auto* reset : kStaticResets) engine::World::AddResetHook(reset);
    // The gameplay folders' calls into the screens above them live as long as the process, as
    // these resets do.
    RegisterGameplayHooks();
}

}  // namespace scenes
