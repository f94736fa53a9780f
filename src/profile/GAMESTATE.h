/*
 * Gathers in one class the names under which values are stored and clips are played, and the
 * mutable statics that screens share with each other. The key and clip members are constants
 * copied from two name tables; a trailing note such as "+ ship 1..10" means the caller appends the
 * number to form the full key. The run state comes from one macro list expanded inside the class,
 * plus clan records that are declared here and defined in GAMESTATE.cpp; ResetStatics restores
 * both. Start fills part of that state, so until it has run those statics hold their fresh-start
 * values.
 */
#pragma once
// The names of the stored profile values and of the sound clips, and the run state that the whole
// game reads and writes directly. The key members carry the texts of framework/StoredKeys.h, where
// every stored name is spelled and its stored form described; a caller that needs only a key can
// include that header alone.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/messages/records/ContentRecords.h"
#include "backend/messages/records/EventRecords.h"
#include "backend/messages/records/RewardRecords.h"
#include "engine/Math.h"
#include "framework/ShellState.h"
#include "framework/Singleton.h"
#include "framework/sound/SoundNames.h"
#include "framework/time/DateTime.h"
#include "profile/LeaderboardUser.h"
#include "profile/ProfileSettings.h"
#include "framework/StaticState.h"
#include "framework/StoredKeys.h"

// The clan records are only named here: their wire messages are the clan and PvP code's, and an
// edit to them should not rebuild the rest of the game. profile/ClanRunRecords.h has them whole.
namespace Clan {
// Incomplete types are enough for the static declarations further down, since a static data member
// may be declared before its type is complete. Code that reads a field, copies a record or takes
// its size needs the full definition and does not compile with this header alone.
struct ClanBossInfo;
struct ClanInfo;
struct ClanPvPHistory;
struct ClanPvPMatch;
struct MemberInfo;
struct ReadClanTourConfigResponse;
struct ReadTopClanTourResponse;
}  // namespace Clan

// Nearly everything is static, so callers write GAMESTATE::isBestSale without needing the object,
// as GoldInapp does; the object itself matters for Start and the avatar lists. The statics are
// plain variables that announce no change: a screen that shows one has to read it again after
// other code has written it.
class GAMESTATE : public Singleton<GAMESTATE> {
public:
    // --- encoded keys ---
    inline static const std::string GOLD = stored_keys::GOLD;
    // The last letter is a lower-case l, here and in stored_keys, and has to be typed that way.
    // GoldInapp picks this key or GOLD for a change of balance and goes through DecodeData for
    // both the read and the write. Writing either key by another route would leave the cached
    // GoldInapp::crystal or GoldInapp::gold out of step with the store until the next reload.
    inline static const std::string CRYSTAl = stored_keys::CRYSTAl;
    inline static const std::string LEVEL = stored_keys::LEVEL;
    // A prefix, not a whole key: level 7 is stored under PASS_CAMPAIGN + std::to_string(7). The
    // number must be turned into text first. Adding an int with + does not compile, but += with an
    // int does, and appends a single character instead of the digits.
    inline static const std::string PASS_CAMPAIGN = stored_keys::PASS_CAMPAIGN;  // + level 1..160
    inline static const std::string VIP_POINT = stored_keys::VIP_POINT;
    // Start derives turnLimitBossWorld from the VIP level and keeps the result in that static.
    // Storing a new level does not by itself change the static, so code that raises the level
    // during a run and needs the new limit at once has to update it too.
    inline static const std::string VIP = stored_keys::VIP;
    inline static const std::string MINI_SHIP = stored_keys::MINI_SHIP;              // + drone 1..8
    // Shares its numbering with MINI_SHIP: the two values for drone 3 are MINI_SHIP + "3" and
    // POWER_MINI_SHIP + "3". Drones count from 1, so a loop over them runs from 1 to 8 and not
    // from 0.
    inline static const std::string POWER_MINI_SHIP = stored_keys::POWER_MINI_SHIP;  // + drone 1..8
    inline static const std::string CARD_SUPER_TIME = stored_keys::CARD_SUPER_TIME;
    inline static const std::string CARD_DAMAGE = stored_keys::CARD_DAMAGE;
    inline static const std::string CARD_POWER = stored_keys::CARD_POWER;
    inline static const std::string CARD_SLOW_BULLET = stored_keys::CARD_SLOW_BULLET;
    inline static const std::string CARD_SLOW_ENEMY = stored_keys::CARD_SLOW_ENEMY;
    inline static const std::string CARD_SHEILD_TIME = stored_keys::CARD_SHEILD_TIME;
    inline static const std::string CARD_BOMB_DAME = stored_keys::CARD_BOMB_DAME;
    inline static const std::string CARD_DRONE_TIME = stored_keys::CARD_DRONE_TIME;
    inline static const std::string CARD_QUEST_DROP = stored_keys::CARD_QUEST_DROP;
    inline static const std::string CARD_LUCKY_SHIP = stored_keys::CARD_LUCKY_SHIP;
    inline static const std::string CARD_DRONE_DAMAGE = stored_keys::CARD_DRONE_DAMAGE;  // no "DC" at its end
    // Takes two numbers, ship first. By the suffix note they follow each other directly, so ship 1
    // with skin 2 ends in "12" and ship 10 with skin 3 ends in "103". The endings stay distinct
    // because the skin is a single digit; with two-digit skins, ship 1 skin 11 and ship 11 skin 1
    // would both end in "111".
    inline static const std::string SKIN = stored_keys::SKIN;                 // + ship 1..10 + skin 1..3
    // Ship numbers in the keys start at 1, while a PerShip array such as turnDropSpaceShip has ten
    // slots indexed 0 to 9. A ship number therefore cannot serve unchanged as an index: ship 10
    // would read past the end.
    inline static const std::string SPACE_SHIP = stored_keys::SPACE_SHIP;      // + ship 1..10 (owned flag)
    inline static const std::string LIMIT_POWER = stored_keys::LIMIT_POWER;    // + ship 1..10
    inline static const std::string POWER_UP_SHIP = stored_keys::POWER_UP_SHIP; // + ship 1..10
    inline static const std::string PVP_POINT = stored_keys::PVP_POINT;
    inline static const std::string LEVEL_BOSS = stored_keys::LEVEL_BOSS;
    inline static const std::string PASS_DRONE_MISSION = stored_keys::PASS_DRONE_MISSION;  // + level 1..10
    inline static const std::string PVP_MATCH_X2 = stored_keys::PVP_MATCH_X2;
    inline static const std::string MAX_PVP_MATCH_X2 = stored_keys::MAX_PVP_MATCH_X2;
    inline static const std::string ITEM_BOMB_THUNDER = stored_keys::ITEM_BOMB_THUNDER;
    inline static const std::string ITEM_SHIELD_ICE = stored_keys::ITEM_SHIELD_ICE;
    inline static const std::string ITEM_SHIELD_FIRE = stored_keys::ITEM_SHIELD_FIRE;
    inline static const std::string DAILY_VIDEO_WATCHED = stored_keys::DAILY_VIDEO_WATCHED;
    // Holds one value for each stage, so the stage number has to be appended, whereas
    // DAILY_VIDEO_WATCHED just above is a whole key with a single value.
    inline static const std::string DAILY_VIDEO_CLAIMED = stored_keys::DAILY_VIDEO_CLAIMED;  // + stage
    inline static const std::string EVOLVE_STONE = stored_keys::EVOLVE_STONE;               // + ship
    inline static const std::string SHIP_UNLOCK_EVOLVE = stored_keys::SHIP_UNLOCK_EVOLVE;                // + ship
    // Counts from 0, unlike the ship, drone and level keys, which start at 1. The range 0..14
    // gives fifteen keys, and a loop written as 1..15 would miss the first and touch one that is
    // not in the range.
    inline static const std::string CLAIM_STAGE_PVP_REWARD = stored_keys::CLAIM_STAGE_PVP_REWARD;  // + 0..14
    inline static const std::string FIRST_BUY_INAPP = stored_keys::FIRST_BUY_INAPP;

    // --- counter-text keys ---
    inline static const std::string NORMAL_CHEST = stored_keys::NORMAL_CHEST;
    // The headings divide the keys by the form in which their values are stored, and reader and
    // writer must agree on that form. A new key belongs under the heading that matches how it is
    // written; moving one to another group changes nothing in the store by itself, so values
    // already saved keep their old form.
    inline static const std::string EPIC_CHEST = stored_keys::EPIC_CHEST;
    inline static const std::string PIECE = stored_keys::PIECE;
    inline static const std::string TICKET = stored_keys::TICKET;
    inline static const std::string SUPER_WING = stored_keys::SUPER_WING;  // + wing 1..6
    // A whole key with one value, unlike SUPER_WING, which needs a wing number from 1 to 6 behind
    // it.
    inline static const std::string SUPER_WING_USING = stored_keys::SUPER_WING_USING;

    // --- plain-integer keys ---
    inline static const std::string PREF_CLAIM_DAILY_QUEST = stored_keys::PREF_CLAIM_DAILY_QUEST;
    inline static const std::string PREF_CLAIM_ITEM_QUEST = stored_keys::PREF_CLAIM_ITEM_QUEST;
    inline static const std::string PREF_ITEM_QUEST_PROGRESS = stored_keys::PREF_ITEM_QUEST_PROGRESS;
    inline static const std::string PREF_ITEM_QUEST_ID = stored_keys::PREF_ITEM_QUEST_ID;
    inline static const std::string CLAIM_CHEST_BOSS = stored_keys::CLAIM_CHEST_BOSS;  // chest 29 under 1000
    inline static const std::string STATE_GUN10_ENDLESS = stored_keys::STATE_GUN10_ENDLESS;
    inline static const std::string FIRST_PLAY_PVP = stored_keys::FIRST_PLAY_PVP;
    inline static const std::string FIRST_PLAY_BOSSWORLD = stored_keys::FIRST_PLAY_BOSSWORLD;
    inline static const std::string FIRST_PLAY_EVENT = stored_keys::FIRST_PLAY_EVENT;
    inline static const std::string FIRST_PLAY_TOURNAMENT = stored_keys::FIRST_PLAY_TOURNAMENT;
    inline static const std::string FIRST_PLAY_CLAN = stored_keys::FIRST_PLAY_CLAN;
    inline static const std::string STARTER_PACK_BUYED = stored_keys::STARTER_PACK_BUYED;
    // Each play day gets a key of its own, so a new day starts without a stored value and needs no
    // reset of the day before.
    inline static const std::string SESSION_ON_DAY = stored_keys::SESSION_ON_DAY;  // + play day

    // --- sound and music clip names (framework/sound/SoundNames.h spells them) ---
    inline static const std::string SOUND_CLICK_GETCOINDAILY = sound_names::SOUND_CLICK_GETCOINDAILY;
    // The clip members only repeat constants from SoundNames.h. A file that needs clip names and
    // no run state can include that header instead and is then not rebuilt when the state below
    // changes.
    inline static const std::string SOUND_SHIPSWITCH = sound_names::SOUND_SHIPSWITCH;
    inline static const std::string SOUND_CLICK = sound_names::SOUND_CLICK;
    inline static const std::string SOUND_DAILY_START = sound_names::SOUND_DAILY_START;
    inline static const std::string SOUND_DAILY_SUCCESS = sound_names::SOUND_DAILY_SUCCESS;
    inline static const std::string SOUND_DAILYTASK_START = sound_names::SOUND_DAILYTASK_START;
    inline static const std::string SOUND_DAILYTASK_SUCCESS = sound_names::SOUND_DAILYTASK_SUCCESS;
    inline static const std::string SOUND_ENEMY_DIE = sound_names::SOUND_ENEMY_DIE;
    inline static const std::string SOUND_STONE_EXPLOSE = sound_names::SOUND_STONE_EXPLOSE;
    inline static const std::string SOUND_EXPLOSE1 = sound_names::SOUND_EXPLOSE1;
    inline static const std::string SOUND_COIN = sound_names::SOUND_COIN;
    inline static const std::string SOUND_SPIN = sound_names::SOUND_SPIN;
    inline static const std::string SOUND_BOMB = sound_names::SOUND_BOMB;
    inline static const std::string SOUND_BULLET10 = sound_names::SOUND_BULLET10;
    inline static const std::string SOUND_TRANSFORM10 = sound_names::SOUND_TRANSFORM10;
    inline static const std::string SOUND_BOSS_WORLD = sound_names::SOUND_BOSS_WORLD;
    // The numbers in the MINI names are not a complete series: 1 and 2 share one name, 6 has none
    // in this list, and FLY has no number. Code that starts from a number therefore needs an
    // explicit choice of clip and cannot build the member name by counting.
    inline static const std::string SOUND_MINI_4 = sound_names::SOUND_MINI_4;
    inline static const std::string SOUND_MINI_5 = sound_names::SOUND_MINI_5;
    inline static const std::string SOUND_MINI_3 = sound_names::SOUND_MINI_3;
    inline static const std::string SOUND_MINI_FLY = sound_names::SOUND_MINI_FLY;
    inline static const std::string SOUND_MINI_1_2 = sound_names::SOUND_MINI_1_2;
    inline static const std::string SOUND_MINI_7 = sound_names::SOUND_MINI_7;
    inline static const std::string SOUND_TELEPORT = sound_names::SOUND_TELEPORT;
    inline static const std::string SOUND_BROKEN_GUN = sound_names::SOUND_BROKEN_GUN;
    inline static const std::string SOUND_TWIN_LASER = sound_names::SOUND_TWIN_LASER;
    inline static const std::string SOUND_DANGER = sound_names::SOUND_DANGER;
    inline static const std::string MUSIC_MENU1 = sound_names::MUSIC_MENU1;
    inline static const std::string MUSIC_MENU2 = sound_names::MUSIC_MENU2;
    inline static const std::string MUSIC_GAMEPLAY1 = sound_names::MUSIC_GAMEPLAY1;
    inline static const std::string MUSIC_GAMEPLAY2 = sound_names::MUSIC_GAMEPLAY2;
    inline static const std::string MUSIC_GAMEPLAY3 = sound_names::MUSIC_GAMEPLAY3;
    inline static const std::string MUSIC_GAMEPLAY4 = sound_names::MUSIC_GAMEPLAY4;
    inline static const std::string MUSIC_VICTORY2 = sound_names::MUSIC_VICTORY2;
    inline static const std::string MUSIC_DEFEAT = sound_names::MUSIC_DEFEAT;
    inline static const std::string MUSIC_BOSS_WORLD = sound_names::MUSIC_BOSS_WORLD;
    inline static const std::string MUSIC_CLAN = sound_names::MUSIC_CLAN;
    inline static const std::string MUSIC_ARENA = sound_names::MUSIC_ARENA;

    // --- run state ---
    // One entry per static: X(type, name, fresh-start value) (framework/StaticState.h).
    // Still to come with their records: ENDLESS (endless board), avatar (social picture).
    using SwappedEnemies = std::map<int, engine::Vector3>;
    using PerShip = std::array<int, 10>;
    using ClanPointSlots = std::array<int, 6>;
// The preprocessor splits X's arguments at commas that are not inside parentheses, so a type with
// a comma in its angle brackets needs an alias first, as SwappedEnemies and PerShip show. Each
// entry but the last ends in a backslash, and notes between them must use the block form, because
// a line comment would swallow every entry after it. An empty third argument means the entry names
// no particular starting value. Url starts with 161 empty strings, so indexes 0 to 160 are valid
// at once and a number from 1 to 160 can be used directly.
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
    X(AwardEvent, awardevent, )                                                       \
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
    X(bool, isBossWorld, false)                                                       \
    X(bool, isMaxTurnInBossWorld, false)                                              \
    X(bool, isFirstTimeStart, true)                                                   \
    X(std::vector<WorldBossUser>, usLB, )                                             \
    X(int, timeWaitForOneTurn, 0)                                                     \
    X(bool, isBossWorldGoing, false)                                                  \
    X(DateTime, timeStartBossWorld, )                                                 \
    X(std::optional<DataBestSale>, dataBestSale, )                                    \
    X(bool, isBestSale, false)                                                        \
    X(DateTime, timeStartBestSaleInDevice, )                                          \
    X(DateTime, timeStartBestSale, )                                                  \
    X(int, has_rentpack, 0)                                                           \
    X(bool, scrollLevelFirstTime, true)                                               \
    X(int, recordlevelPlay, 0)                                                        \
    X(bool, isPauseAds, false)                                                        \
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
    // Expands the list with the macro that makes each entry a static member of this class. The
    // list macro stays defined after this header, so the same entries can be expanded again with a
    // different macro, which keeps declaration and reset from drifting apart. A static added by
    // hand outside the list has to be given its own reset.
    GAMESTATE_STATICS(VOIDRUSH_STATIC_MEMBER)
    // The waiting popup keeps this itself (framework/ShellState.h, which resets it).
    inline static bool& isWaitting = ShellState::isWaitting;
    // The clan records between screens, of the types declared above: defined (each value-
    // initialised) and reset with the statics in GAMESTATE.cpp, read through ClanRunRecords.h.
    static Clan::ClanBossInfo clanBoss;
    // These are declarations without inline on purpose of the language: an inline static is a
    // definition and needs the complete type, which this header does not have. A new record of
    // this kind therefore needs three edits: the declaration here, the definition in GAMESTATE.cpp
    // and its reset there.
    static Clan::ReadClanTourConfigResponse clanTourConfig;
    static Clan::ReadTopClanTourResponse clanTourInfo;
    static Clan::ClanPvPHistory dataEndClanPvP;
    // The only clan record here that can be absent: value-initialised it is empty, so callers must
    // test it before reading the match. The others have no such state; after a reset they are
    // default records, and their mere existence says nothing about whether data has arrived.
    static std::optional<Clan::ClanPvPMatch> clanPvPMatch;
    static Clan::ClanInfo clanInfo;
    static Clan::MemberInfo memberInfo;
    // Puts every static above back to its fresh-start value.
    static void ResetStatics();

    // Clan avatars and VIP clan avatars (sprite names), set from the scene.
    std::vector<std::string> avatarClan;
    // GetAvatarClan reads this list for any type other than 0, yet checks the index against the
    // bounds of avatarClan. With 20 clan sprites and 30 VIP sprites, index 25 becomes 0 and yields
    // the first VIP sprite. Keep both lists the same length so that each index reaches its own
    // picture. Being instance members, the lists are not among the statics that ResetStatics
    // restores.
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
