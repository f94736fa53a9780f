/*
 * Holds the clip names as shared constants, so that the code asking for a sound, the manager's
 * lists and the synthesiser's recipes agree on the spelling. The strings are compared exactly,
 * including case and spaces, and also form the registry path: "Home 1" is registered as
 * "Sounds/Home 1". Changing a value therefore changes the path under which its clip is looked up.
 */
#pragma once
// The names of the sound and music clips: the sound manager registers and plays them by these
// names, and every screen asks for a clip through them.
#include <string>

namespace sound_names {
inline const std::string SOUND_CLICK_GETCOINDAILY = "daily_gift";
inline const std::string SOUND_SHIPSWITCH = "ShotSwitch";
inline const std::string SOUND_CLICK = "ClickButtonMachine";
inline const std::string SOUND_DAILY_START = "dailygift_start";
inline const std::string SOUND_DAILY_SUCCESS = "daily_gift_success";
inline const std::string SOUND_DAILYTASK_START = "daily_task_start";
inline const std::string SOUND_DAILYTASK_SUCCESS = "daily_task_success";
inline const std::string SOUND_ENEMY_DIE = "Enemy_Die";
inline const std::string SOUND_STONE_EXPLOSE = "Stone_Explose";
inline const std::string SOUND_EXPLOSE1 = "Grenade_explosion";
// Listed among both the interface sounds and the effects, so it can be played through either
// source.
inline const std::string SOUND_COIN = "smb_coin";
inline const std::string SOUND_SPIN = "quaythuong1";
inline const std::string SOUND_BOMB = "Bomb+1";
inline const std::string SOUND_BULLET10 = "Bullet10";
inline const std::string SOUND_TRANSFORM10 = "Transform10";
inline const std::string SOUND_BOSS_WORLD = "SoundBoss";
inline const std::string SOUND_MINI_4 = "BulletLaser4";
inline const std::string SOUND_MINI_5 = "BulletThunder";
inline const std::string SOUND_MINI_3 = "BulletRocket3";
inline const std::string SOUND_MINI_FLY = "MiniShipFly";
inline const std::string SOUND_MINI_1_2 = "YellowShot";
inline const std::string SOUND_MINI_7 = "BossShot";
inline const std::string SOUND_TELEPORT = "Teleport";
inline const std::string SOUND_BROKEN_GUN = "BrokenGun";
// Equal to SOUND_MINI_4, so both constants lead to one clip and one recipe. The default effects
// list names only SOUND_MINI_4, and a request through this constant finds that entry. The two also
// share one per-frame count in the sound manager.
inline const std::string SOUND_TWIN_LASER = "BulletLaser4";
inline const std::string SOUND_DANGER = "Danger";
// The manager compares requests with this name and the next to tell menu music from the rest.
inline const std::string MUSIC_MENU1 = "Home 1";
inline const std::string MUSIC_MENU2 = "Home 2";
inline const std::string MUSIC_GAMEPLAY1 = "Play 1";
inline const std::string MUSIC_GAMEPLAY2 = "Play 2";
inline const std::string MUSIC_GAMEPLAY3 = "Play 3";
inline const std::string MUSIC_GAMEPLAY4 = "Play 4";
inline const std::string MUSIC_VICTORY2 = "victory2";
inline const std::string MUSIC_DEFEAT = "Defeat 2";
inline const std::string MUSIC_BOSS_WORLD = "BgBossWorld";
inline const std::string MUSIC_CLAN = "BgmClan";
inline const std::string MUSIC_ARENA = "BgmArena";
}  // namespace sound_names
