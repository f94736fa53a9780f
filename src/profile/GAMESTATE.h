#pragma once
// The names of every stored profile value and sound clip, and the run state that the whole game
// reads and writes directly. The key strings, index suffixes and stored forms are a stored
// format: a profile written by one build must be read by the next.
//
// Stored forms: "encoded" keys go through DecodeData; "counter text" keys through
// ItemManager::WriteCode/ReadCode; the rest are plain integers of the preferences store.
// An indexed key is the key followed directly by the decimal index (two indices one after the
// other: SkinDC + ship + skin).
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "framework/Singleton.h"
#include "framework/time/DateTime.h"
#include "profile/ClanRunRecords.h"
#include "profile/EventRecords.h"
#include "profile/LeaderboardUser.h"
#include "profile/NoticeRecords.h"
#include "profile/ProfileSettings.h"
#include "framework/StaticState.h"

class GAMESTATE : public Singleton<GAMESTATE> {
public:
    // --- encoded keys ---
    inline static const std::string GOLD = "GoldDC";
    inline static const std::string CRYSTAl = "TotalCrystalDC";
    inline static const std::string LEVEL = "LevelDC";
    inline static const std::string PASS_CAMPAIGN = "PassCampaignDC";  // + level 1..160
    inline static const std::string VIP_POINT = "PointVipDC";
    inline static const std::string VIP = "VipDC";
    inline static const std::string MINI_SHIP = "MiniShipDC";              // + drone 1..8
    inline static const std::string POWER_MINI_SHIP = "PowerMiniShipDC";  // + drone 1..8
    inline static const std::string CARD_SUPER_TIME = "CardTimeSuperDC";
    inline static const std::string CARD_DAMAGE = "CardDamageDC";
    inline static const std::string CARD_POWER = "CardPowerDC";
    inline static const std::string CARD_SLOW_BULLET = "CardSlowBulletDC";
    inline static const std::string CARD_SLOW_ENEMY = "CardSlowEnemyDC";
    inline static const std::string CARD_SHEILD_TIME = "CardSheildTimeDC";
    inline static const std::string CARD_BOMB_DAME = "CardBombDamageDC";
    inline static const std::string CARD_DRONE_TIME = "CardDroneTimeDC";
    inline static const std::string CARD_QUEST_DROP = "CardQuestDropDC";
    inline static const std::string CARD_LUCKY_SHIP = "CardLuckyShipDC";
    inline static const std::string CARD_DRONE_DAMAGE = "CardDroneDamage";  // no "DC" at its end
    inline static const std::string SKIN = "SkinDC";                 // + ship 1..10 + skin 1..3
    inline static const std::string SPACE_SHIP = "SpaceShipDC";      // + ship 1..10 (owned flag)
    inline static const std::string LIMIT_POWER = "LimitPowerDC";    // + ship 1..10
    inline static const std::string POWER_UP_SHIP = "PowerUpShipDC"; // + ship 1..10
    inline static const std::string PVP_POINT = "RankPointDC";
    inline static const std::string LEVEL_BOSS = "LevelBossSeeDC";
    inline static const std::string PASS_DRONE_MISSION = "PassDroneSpecial";  // + level 1..10
    inline static const std::string PVP_MATCH_X2 = "PVPMatchX2";
    inline static const std::string MAX_PVP_MATCH_X2 = "MaxPVPMatchX2";
    inline static const std::string ITEM_BOMB_THUNDER = "ItemBombThunder";
    inline static const std::string ITEM_SHIELD_ICE = "ItemShieldIce";
    inline static const std::string ITEM_SHIELD_FIRE = "ItemShieldFire";
    inline static const std::string DAILY_VIDEO_WATCHED = "DailyVideoWatched";
    inline static const std::string DAILY_VIDEO_CLAIMED = "DailyVideoClaimed";  // + stage
    inline static const std::string EVOLVE_STONE = "EvolveStone";               // + ship
    inline static const std::string SHIP_UNLOCK_EVOLVE = "Ship";                // + ship
    inline static const std::string CLAIM_STAGE_PVP_REWARD = "ClaimStagePVPReward";  // + 0..14
    inline static const std::string FIRST_BUY_INAPP = "FirstBuyInapp";

    // --- counter-text keys ---
    inline static const std::string NORMAL_CHEST = "NormalChest";
    inline static const std::string EPIC_CHEST = "EpicChest";
    inline static const std::string PIECE = "Piece";
    inline static const std::string TICKET = "TicketMiniship";
    inline static const std::string SUPER_WING = "SuperWing";  // + wing 1..6
    inline static const std::string SUPER_WING_USING = "SuperWingUsing";

    // --- plain-integer keys ---
    inline static const std::string PREF_CLAIM_DAILY_QUEST = "ClaimDailyQuest";
    inline static const std::string PREF_CLAIM_ITEM_QUEST = "ClaimItemQuest";
    inline static const std::string PREF_ITEM_QUEST_PROGRESS = "ItemQuestProgress";
    inline static const std::string PREF_ITEM_QUEST_ID = "ItemQuestId";
    inline static const std::string CLAIM_CHEST_BOSS = "ClaimChestBoss";  // chest 29 under 1000
    inline static const std::string STATE_GUN10_ENDLESS = "StateGun10Endless";
    inline static const std::string FIRST_PLAY_PVP = "FirstPlayPVP";
    inline static const std::string FIRST_PLAY_BOSSWORLD = "FirstPlayBossWorld";
    inline static const std::string FIRST_PLAY_EVENT = "FirstPlayEvent";
    inline static const std::string FIRST_PLAY_TOURNAMENT = "FirstPlayTournament";
    inline static const std::string FIRST_PLAY_CLAN = "FirstPlayClan";
    inline static const std::string STARTER_PACK_BUYED = "StarterPackBuyed";
    inline static const std::string SESSION_ON_DAY = "SessionOnDay";  // + play day

    // --- sound and music clip names ---
    inline static const std::string SOUND_CLICK_GETCOINDAILY = "daily_gift";
    inline static const std::string SOUND_SHIPSWITCH = "ShotSwitch";
    inline static const std::string SOUND_CLICK = "ClickButtonMachine";
    inline static const std::string SOUND_DAILY_START = "dailygift_start";
    inline static const std::string SOUND_DAILY_SUCCESS = "daily_gift_success";
    inline static const std::string SOUND_DAILYTASK_START = "daily_task_start";
    inline static const std::string SOUND_DAILYTASK_SUCCESS = "daily_task_success";
    inline static const std::string SOUND_ENEMY_DIE = "Enemy_Die";
    inline static const std::string SOUND_STONE_EXPLOSE = "Stone_Explose";
    inline static const std::string SOUND_EXPLOSE1 = "Grenade_explosion";
    inline static const std::string SOUND_COIN = "smb_coin";
    inline static const std::string SOUND_SPIN = "quaythuong1";
    inline static const std::string SOUND_BOMB = "Bomb+1";
    inline static const std::string SOUND_BULLET10 = "Bullet10";
    inline static const std::string SOUND_TRANSFORM10 = "Transform10";
    inline static const std::string SOUND_BOSS_WORLD = "SoundBoss";
    inline static const std::string SOUND_MINI_4 = "BulletLaser4";
    inline static const std::string SOUND_MINI_5 = "BulletThunder";
    inline static const std::string SOUND_MINI_3 = "BulletRocket3";
    inline static const std::string SOUND_MINI_FLY = "MiniShipFly";
    inline static const std::string SOUND_MINI_1_2 = "YellowShot";
    inline static const std::string SOUND_MINI_7 = "BossShot";
    inline static const std::string SOUND_TELEPORT = "Teleport";
    inline static const std::string SOUND_BROKEN_GUN = "BrokenGun";
    inline static const std::string SOUND_TWIN_LASER = "BulletLaser4";
    inline static const std::string SOUND_DANGER = "Danger";
    inline static const std::string MUSIC_MENU1 = "Home 1";
    inline static const std::string MUSIC_MENU2 = "Home 2";
    inline static const std::string MUSIC_GAMEPLAY1 = "Play 1";
    inline static const std::string MUSIC_GAMEPLAY2 = "Play 2";
    inline static const std::string MUSIC_GAMEPLAY3 = "Play 3";
    inline static const std::string MUSIC_GAMEPLAY4 = "Play 4";
    inline static const std::string MUSIC_VICTORY2 = "victory2";
    inline static const std::string MUSIC_DEFEAT = "Defeat 2";
    inline static const std::string MUSIC_BOSS_WORLD = "BgBossWorld";
    inline static const std::string MUSIC_CLAN = "BgmClan";
    inline static const std::string MUSIC_ARENA = "BgmArena";

    // --- run state ---
    // One entry per static: X(type, name, fresh-start value) (framework/StaticState.h).
    // Still to come with their records: ENDLESS (endless board), avatar (social picture),
    // awardevent, clanInfo, memberInfo, dataEndClanPvP, clanBoss, clanTourConfig, clanTourInfo.
    using SwappedEnemies = std::map<int, engine::Vector3>;
    using PerShip = std::array<int, 10>;
    using ClanPointSlots = std::array<int, 6>;
#define GAMESTATE_STATICS(X)                                                          \
    X(SwappedEnemies, listSwappEne, )                                                 \
    X(bool, isPushNotification, true)                                                 \
    X(std::vector<User>, friend_, ) /* "friend" is a keyword here */                  \
    X(std::vector<std::string>, ListIdFriend, )                                       \
    X(PerShip, turnDropSpaceShip, )                                                   \
    X(int, turnPercentDropSpaceShip, 0)                                               \
    X(std::string, name, )                                                            \
    X(std::string, user_id, )                                                         \
    X(std::string, user_email, )                                                      \
    X(std::string, rankGlobal, )                                                      \
    X(int, myScoreRank, 0)                                                            \
    X(std::string, rankCountry, )                                                     \
    X(std::vector<User>, UScontry, )                                                  \
    X(std::vector<User>, USfr, )                                                      \
    X(std::vector<User>, USall, )                                                     \
    X(User, Us, )                                                                     \
    X(std::vector<std::string>, Url, std::vector<std::string>(161))                   \
    X(Award, award, )                                                                 \
    X(Message, Mes, )                                                                 \
    X(int, IsGift, 0)                                                                 \
    X(int, IsMessage, 0)                                                              \
    X(int, IsListGift, 0)                                                             \
    X(int, hasLiveOps, 0)                                                             \
    X(bool, isPvP, false)                                                             \
    X(std::vector<std::string>, firstTimeInitChat, )                                  \
    X(EventInfo, eventInfo, )                                                         \
    X(std::vector<EventGame>, EV, )                                                   \
    X(bool, GetEvent, false)                                                          \
    X(int, CheckClamGive, 0)                                                          \
    X(std::string, nameEvent, "eventJ")                                               \
    X(int, rank, 0)                                                                   \
    X(int, version, 4)                                                                \
    X(int, lastLoseLevel, 0)                                                          \
    X(WorldBossConfig, bossWorld, )                                                   \
    X(ClanBossInfo, clanBoss, )                                                       \
    X(bool, isBossWorld, false)                                                       \
    X(bool, isMaxTurnInBossWorld, false)                                              \
    X(bool, isFirstTimeStart, true)                                                   \
    X(std::vector<WorldBossUser>, usLB, )                                             \
    X(int, timeWaitForOneTurn, 0)                                                     \
    X(bool, isBossWorldGoing, false)                                                  \
    X(std::optional<DataBestSale>, dataBestSale, )                                    \
    X(bool, isBestSale, false)                                                        \
    X(DateTime, timeStartBestSaleInDevice, )                                          \
    X(bool, scrollLevelFirstTime, true)                                               \
    X(int, recordlevelPlay, 0)                                                        \
    X(bool, isWaitting, false)                                                        \
    X(bool, isPauseAds, false)                                                        \
    X(std::optional<ClanPvPMatch>, clanPvPMatch, )                                    \
    X(int, turnPlayClanPvP, 3)                                                        \
    X(std::string, idLeader, )                                                        \
    X(bool, isClan, true)                                                             \
    X(std::string, nameLeader, )                                                      \
    X(std::string, rankClan, )                                                        \
    X(int, remainDonateClan, 0)                                                       \
    X(bool, inFirst27Day, false)                                                      \
    X(ClanPointSlots, contributeClanPoint, )                                          \
    X(std::string, videoClan, profile_settings::kClanHelpVideoUrl)                    \
    X(std::string, videoPvPClan, profile_settings::kClanPvPHelpVideoUrl)              \
    X(int, expandCost, 0)                                                             \
    X(std::vector<std::string>, listOpClanPvP, )                                      \
    X(int, freeTurn, 0)                                                               \
    X(int64_t, mScore, 0)                                                             \
    X(int, resetClanMarketRemain, 0)                                                  \
    X(bool, isUseDataDecode, false)                                                   \
    X(int, keyGamePlay, 0)                                                            \
    X(float, percentLuckyShip, 1.0f)                                                  \
    X(int, typeDevice, 1)                                                             \
    X(int, vsUpdate, 17)                                                              \
    X(bool, isCheckUpdate, false)                                                     \
    /* The world-boss turn limit of the day that Start derived from the VIP level. */ \
    X(int, turnLimitBossWorld, 3)
    GAMESTATE_STATICS(VOIDRUSH_STATIC_MEMBER)
    // Puts every static above back to its fresh-start value.
    static void ResetStatics();

    // Clan avatars and VIP clan avatars (sprite names), set from the scene.
    std::vector<std::string> avatarClan;
    std::vector<std::string> avatarVipClan;

    // First run: survive scene changes, read the player's id and name, the world-boss turn
    // limit and the lucky-ship factor.
    void Start() override;

    // The sprite of index (type 0 the clan list, else the VIP list); an index outside the clan
    // list's bounds becomes 0. Empty when the chosen list is empty.
    std::string GetAvatarClan(int index, int type) const;

    // Each run of equal scores (field a) ends up ordered by timeSpan, largest first; the order
    // of the scores is untouched.
    static void HandhleTopUser(std::vector<User>& board);
    // The friends whose campaign level (field c) is level; nothing when there are none.
    static std::optional<std::vector<User>> GetFriendByLevel(int level);

    // Wins * 100 / (wins + losses) over the 1-vs-1 and 1-vs-3 counts; 0 without matches.
    static int WinRatePvP();
};
