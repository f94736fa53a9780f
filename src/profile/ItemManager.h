/*
 * Declares one shared object whose state lives in two places: process-wide statics, generated from
 * a single list macro, and a few timer fields on the instance. The lifecycle methods and the
 * loading calls work on the instance, while the stored counters, flags and timestamps are reached
 * through static get/set pairs that need no object. Several setters add to the stored value or
 * take a reset flag instead of replacing the value, so read the parameter list before calling one.
 * Time and sale-pack draws pass through replaceable function objects, which lets other code script
 * them without changing the callers.
 */
#pragma once
// Game-wide state of the running game (statics every subsystem reads and writes), the stored
// profile accessors, the start-up corrections, the one-second tick and the offer and advert
// pacing. Profile values are written to the preferences store the moment they change; the
// statics here are caches of them.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "framework/ShellState.h"
#include "framework/Singleton.h"
#include "framework/StaticState.h"
#include "framework/time/DateTime.h"
#include "framework/ProfileTypes.h"

// A forward declaration is enough because this header names the type only as a reference
// parameter. Code that reads or writes its members, such as the body of ParsePvPRandomConfig, has
// to include the full definition.
struct PvPGameConfig;

// Passes its own type to Singleton, so the shared instance is typed as ItemManager and needs no
// cast. Static methods can be called with no instance present; the timers, CheckShowPopupInapp,
// UpdateData, UpdateTimeWeekyQuest and Cheat do need one.
class ItemManager : public Singleton<ItemManager> {
public:
    // Must stay above the expansion of ITEM_MANAGER_STATICS, because the typeAds entry uses this
    // type and a member declaration can only use names already declared in the class. As a scoped
    // enum it does not convert to or from int by itself, so a number has to be cast explicitly.
    enum class TypeAds { NONE = 0, BACKEND1 = 1, BACKEND2 = 2 };

    // --- game-wide state ---
    // One entry per static: X(type, name, fresh-start value) (framework/StaticState.h).
    using PerShip = std::array<int, 10>;
    using QuestCooldowns = std::array<int, 12>;
// Keeps type, name and fresh-start value of a static in one entry, so a new static is added here
// and nowhere else in the class. The preprocessor splits arguments at commas outside parentheses,
// even inside angle brackets, which is why arrays use the aliases PerShip and QuestCooldowns.
// Commas inside quoted text do not split. An entry line needs its trailing backslash unless it is
// the last, and a // comment inside the list would swallow the entries after it, since lines are
// joined before comments are removed.
#define ITEM_MANAGER_STATICS(X)                                                                                \
    X(PerShip, evolveLevel, )                                                                                  \
    X(bool, testReplay, false)                                                                                 \
    X(PvPMode, pvpMode, PvPMode::None)                                                                         \
    X(bool, powerUp, false)                                                                                    \
    X(bool, superPower, false)                                                                                 \
    X(bool, activeBoom, false)                                                                                 \
    X(int, typeActiveBomb, 0)                                                                                  \
    X(bool, activeInvi, false)                                                                                 \
    X(int, typeActiveInvi, 0)                                                                                  \
    X(bool, life, false)                                                                                       \
    X(bool, isDrag, false)                                                                                     \
    X(bool, isBottom, false)                                                                                   \
    X(int, lvBoss, 0)                                                                                          \
    X(int, lvBossSee, 0)                                                                                       \
    X(bool, checkDrop, false)                                                                                  \
    X(bool, isPause, false)                                                                                    \
    X(bool, isInvi, false)                                                                                     \
    X(bool, forceWinTest, false)                                                                               \
    X(int, maxPlayer, 0)                                                                                       \
    X(int, pvpRandomShip, -1)                                                                                  \
    X(int, combatPower, 0)                                                                                     \
    X(int, wlPercent, 0)                                                                                       \
    X(bool, statusFirstGame, false)                                                                            \
    X(int, startShip, 0)                                                                                       \
    X(int, vip, 0)                                                                                             \
    X(int, indexSkinSpaceship1, 0)                                                                             \
    X(int, indexSkinSpaceship2, 0)                                                                             \
    X(int, indexSkinSpaceship3, 0)                                                                             \
    X(int, indexSkinSpaceship4, 0)                                                                             \
    X(int, indexSkinSpaceship5, 0)                                                                             \
    X(int, indexSkinSpaceship6, 0)                                                                             \
    X(int, indexSkinSpaceship7, 0)                                                                             \
    X(int, indexSkinSpaceship8, 0)                                                                             \
    X(int, indexSkinSpaceship9, 0)                                                                             \
    X(int, indexSkinSpaceship10, 0)                                                                            \
    X(int, tournamentLeague, 0)                                                                                \
    X(bool, isLoginFBInvite, false)                                                                            \
    X(int, shipRecommend, 0)                                                                                   \
    X(bool, isBackSelectLV, false)                                                                             \
    X(int, levelShowRecommend, 0)                                                                              \
    X(int, skinTryNow, 0)                                                                                      \
    X(int, shipTryNow, 0)                                                                                      \
    X(int, miniShipTryNow, 0)                                                                                  \
    X(bool, isAnimGoldReceive, false)                                                                          \
    X(bool, isInUpgrade, false)                                                                                \
    X(bool, isShowDailyGift, false)                                                                            \
    X(bool, isCheckRentGun, false)                                                                             \
    X(bool, isSaleInappShow, false)                                                                            \
    X(bool, isSubcriptionShow, false)                                                                          \
    X(bool, isStarterPackShow, false)                                                                          \
    X(bool, isDialogInappShow, false)                                                                          \
    X(bool, isPVPInappShow, false)                                                                             \
    X(bool, isBackBoss, false)                                                                                 \
    X(int, typeInappShow, 0)                                                                                   \
    X(bool, isPassCampaign, false)                                                                             \
    X(bool, isSpinChest, false)                                                                                \
    X(bool, isBestSaleShow, false)                                                                             \
    X(bool, isBestSaleShowed, false)                                                                           \
    X(bool, isShowedSub, false)                                                                                \
    X(int, idPackSub, 0)                                                                                       \
    X(int, packBestSaling, 0)                                                                                  \
    X(bool, isGoShipSale, false)                                                                               \
    X(bool, isClickTabBestSale, false)                                                                         \
    X(bool, isReplayPvP, false)                                                                                \
    X(bool, enableShowRandomShip, false)                                                                       \
    X(bool, isTryNowEvent, false)                                                                              \
    X(bool, isUsingFusion, false)                                                                              \
    X(bool, isSpecialMode, false)                                                                              \
    X(bool, isSpecialSkin, false)                                                                              \
    X(bool, isSpecialDrone, false)                                                                             \
    X(int, levelSpecial, 0)                                                                                    \
    X(int, levelDroneSpecial, 0)                                                                               \
    X(int, droneSpecialMode, 0)                                                                                \
    X(bool, fromChat, false)                                                                                   \
    X(bool, isQuestAvaiable, false)                                                                            \
    X(int, countAvaiableMini, 0)                                                                               \
    X(bool, isRecommendShowFirst, true)                                                                        \
    X(bool, isShowUIDronePopup, false)                                                                         \
    X(bool, isShowUIShipPopup, false)                                                                          \
    X(bool, isShowBonusEvolveSpin, false)                                                                      \
    X(std::string, sceneAfterBack, )                                                                           \
    X(int, cardRecommend, 0)                                                                                   \
    X(bool, isPvpFullSkill, false)                                                                             \
    X(bool, pausAudioListener, false)                                                                          \
    X(SalePackType, showedPack, SalePackType::GunPack)                                                         \
    X(bool, allowClickShop, true)                                                                              \
    X(bool, isShowBoosterPopup, false)                                                                         \
    X(bool, isRewardDailyGift, false)                                                                          \
    X(bool, isShowRate, false)                                                                                 \
    X(int, checkWatchVideoBonus, 0)                                                                            \
    X(int, pvpWinConsecutive, 0)                                                                               \
    X(bool, isShowX2InappPVP, false)                                                                           \
    X(bool, isShowSaleSession, false)                                                                          \
    X(bool, isShowSubscription, false)                                                                         \
    X(bool, isShowDailyQuest, false)                                                                           \
    X(bool, isSpiningEndgame, false)                                                                           \
    X(bool, isOneTimeOffer, false)                                                                             \
    X(int, firstStarterPrice, 3)                                                                               \
    X(int, firstCrystalPrice, 2)                                                                               \
    X(int, rateRecommendPopup, 100)                                                                            \
    X(int, starterPackGroup, 2)                                                                                \
    X(int, typeStarterPack1, 1)                                                                                \
    X(float, rate_Slow_Motion, 0.1f)                                                                           \
    X(int, showLogicReviveGold, 0)                                                                             \
    X(int, rateInappPopupEndgame, 100)                                                                         \
    X(int, showVideoTurn2Rivive, 0)                                                                            \
    X(int, max_crystal_bonus_video, 1)                                                                         \
    X(int, offset_percent_gold_revive, 5)                                                                      \
    X(int, rate_DailyTask_X2Reward, 50)                                                                        \
    X(int, rate_Spin_X2Reward, 50)                                                                             \
    X(int, rate_Weeky_X2Reward, 50)                                                                            \
    X(int, rate_DailyGift_X2Reward, 50)                                                                        \
    X(int, on_off_DailyGift_X2Reward_HotItem, 0)                                                               \
    X(int, on_off_DailyTask_X2Reward_Task3, 0)                                                                 \
    X(int, on_off_DailyTask_X2Reward_Task5, 0)                                                                 \
    X(int, cooldown_Popup_Inapp, 600)                                                                          \
    X(int, cooldown_First_VideoBonus, 300)                                                                     \
    X(int, cooldown_FreeGold_Video, 1800)                                                                      \
    X(int, on_off_Vip1_LastUpgrade, 0)                                                                         \
    X(int, day_starterpack, 2)                                                                                 \
    X(int, position_subscription_shop, 0)                                                                      \
    X(int, check_vip_for_starterpack, 1)                                                                       \
    X(int, time_grateful, 24)                                                                                  \
    X(int, on_off_grateful, 1)                                                                                 \
    X(int, on_off_pvp_season, 0)                                                                               \
    X(int, rate_sale_or_normal, 100)                                                                           \
    X(std::string, daily_video_reward, "1000,2000,1")                                                          \
    X(std::string, daily_video_number_stage, "1,5,10")                                                         \
    X(std::string, daily_quest_reward, "1000,1,11")                                                            \
    X(int, on_off_gold_pack, 0)                                                                                \
    X(int, on_off_review, 0)                                                                                   \
    X(int, rate_spin_endgame, 50)                                                                              \
    X(std::string, require_evolve_stone, "200,100,100,150,150,200,250,300,400,500")                            \
    X(int, on_off_free_gold, 1)                                                                                \
    X(int, cooldown_video_bonus_gold, 600)                                                                     \
    X(std::string, time_start_video_bonus_gold, "180,300,420,540,660")                                         \
    X(int, time_offline_free_spin, 43200)                                                                      \
    X(TimeSpan, countDownWeekyQuest, )                                                                         \
    X(DateTime, timeRemainQuest, )                                                                             \
    X(QuestCooldowns, timeCooldownQuest, 0, 600, 1200, 1800, 3000, 4200, 5400, 6600, 7800, 9000, 10200, 11400) \
    X(int, dropRateQuest, 0)                                                                                   \
    X(bool, isCurrentEvent, false)                                                                             \
    X(float, sizeYCamera, 6.4f)                                                                                \
    X(TypeAds, typeAds, TypeAds::NONE)                                                                         \
    X(int, countGoHome, 0)                                                                                     \
    X(int, shipNotiRequire, 0)                                                                                 \
    X(int, droneNotiRequire, 0)                                                                                \
    X(int, clickUpgradeHome, 0)                                                                                \
    X(int, clickUpgradeGame, 0)                                                                                \
    X(int, enemyDeathCount, 0)                                                                                 \
    X(int, spawBonusIndex, 0)                                                                                  \
    X(bool, isIpad, false)                                                                                     \
    X(float, totalDameInTurn, 0.0f)                                                                            \
    X(float, totalDameBossWorld, 0.0f)                                                                         \
    X(int, numPower, 0)                                                                                        \
    X(int, numSuper, 0)                                                                                        \
    X(int, numLife, 0)                                                                                         \
    X(int, numBoom, 0)                                                                                         \
    X(int, numShield, 0)                                                                                       \
    X(bool, pwmPublicChannel, false)                                                                           \
    X(bool, isChatScene, false)                                                                                \
    X(CPRange, activeTourCP, CPRange::Range_1)
    // Expands the list into member declarations, without a semicolon here because the macro has to
    // supply its own. An entry with an empty third argument, such as evolveLevel, hands over no
    // value and gets the default the macro produces. timeCooldownQuest hands over twelve numbers
    // as separate arguments, so a macro used as X has to accept a variable number of them. Those
    // twelve fill the twelve slots of QuestCooldowns exactly: index 0 starts at 0, index 1 at 600
    // and index 11 at 11400.
    ITEM_MANAGER_STATICS(VOIDRUSH_STATIC_MEMBER)
    // The shell reads these itself (framework/ShellState.h, which resets them).
    inline static GamePlayMode& PlayMode = ShellState::PlayMode;
    // A reference, not a copy: assigning to ItemManager::isHome changes ShellState::isHome at
    // once, and the reverse holds too. Moving it into the list above would create a second
    // variable that could drift from the shell's.
    inline static bool& isHome = ShellState::isHome;
    inline static bool& isVipShow = ShellState::isVipShow;
    // Like the references before it, it cannot be pointed at another variable later; an assignment
    // changes the shell's flag.
    inline static bool& isIphoneX = ShellState::isIphoneX;
    // Puts every static above back to its fresh-start value.
    static void ResetStatics();

    // --- instance state ---
    int secFreeSpin = 0;
    // Starts at 1 while secFreeSpin and secSaveData start at 0. These counters belong to the
    // instance and are not in ITEM_MANAGER_STATICS, so a newly created object begins with these
    // values whatever the statics hold.
    int secProtectSpin = 1;
    int secSaveData = 0;
    // A float, unlike the int counters above it, so it can hold part of a second between two
    // frames.
    float sec = 1.0f;
    // The empty braces give the field a defined default instead of leaving it to chance. That
    // default is not a real showing time, so code that measures from it has to know whether a time
    // has been set yet.
    DateTime timeShowPopupInapp{};
    TimeSpan timeRemainPopupInapp{};
    bool isFirstShowInapp = false;
    // 604800 is 7 × 24 × 60 × 60, the number of seconds in a week. An int holds it easily, but
    // multiplying it by 1000 to get milliseconds gives 604,800,000, and four such weeks
    // (2,419,200,000) already exceed a 32-bit int.
    int timeResetWeek = 604800;
    int testLevel = 0;  // set on the component; used by Cheat only

    // --- lifecycle and tick ---
    void Awake() override;
    // The override keyword ties this signature to a virtual method of the base. If either side
    // changes, the build fails instead of the method silently no longer being called.
    void Start() override;
    void Update() override;
    // Destroying the object ends the instance fields but does not by itself touch the statics,
    // which outlive it. Putting those back is a separate step, done through ResetStatics.
    void OnDestroy() override;
    // The flag tells going into pause from coming back, so work meant for one direction has to
    // test it. Do not confuse it with the isPause static, which is separate state.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Loads the game-wide state from the store.
    void UpdateData();
    // Starts a new weekly-quest period when the stored one has ended.
    void UpdateTimeWeekyQuest();
    // One-time move of old profiles to the boss levels of their campaign level.
    static void UpdateValueBoss();
    // combatPower and activeTourCP from the stored hangar; also stored as "CombatPower".
    static void UpdateCP();
    // The one-time VIP recount from the stored VIP points.
    static void CheckVipForUpdateOnly();
    // The VIP level that a VIP-point total reaches (0..12).
    static int VipLevelForPoints(int points);
    // Not static because it depends on testLevel, which is set on the instance.
    void Cheat();

    // --- counter text (always encoded, no switch) ---
    static void WriteCode(int value, std::string_view key);
    // Takes no default value, unlike ReadTimestamp, so a caller cannot choose what an absent key
    // yields. Use it on keys written by WriteCode: the text is encoded, and a plainly stored
    // number is in a different form.
    static int ReadCode(std::string_view key);

    // --- boosters held (plain, mirrored in the num* statics) ---
    static void UpdateNumPower(bool get);
    // The parameter is a direction flag, not an amount. An int converts silently to bool, so
    // passing 5 means the same as passing true and does not move five boosters.
    static void UpdateNumSuper(bool get);
    static void UpdateNumLife(bool get);
    static void UpdateNumBoom(bool get);
    // The numShield static is a mirror of the stored count. Assigning to the static directly would
    // leave the stored count behind, and the next load from the store would bring the old number
    // back.
    static void UpdateNumShield(bool get);
    // Two plain ints in a row: swapping the ship type and the amount still compiles. The same care
    // is needed with the other setters that take a selector followed by a value.
    static void AddNumSpaceShip(int typeSpaceShip, int value);

    // --- chests, pieces, tickets, wings (counter text) ---
    static int GetNormalChest();
    // The class declares no setter or removal call for chests, so a decrease also has to be passed
    // as a signed amount. By plain addition, 5 held and a value of -2 leave 3.
    static void AddNormalChest(int value);
    // Adds, then reports where the chests came from to analytics.
    static void AddNormalChest(int value, std::string_view collectChest);
    static int GetEpicChest();
    // This overload takes no source, so a caller that wants the origin reported has to use the
    // two-argument form. Calling both for the same gain would add the chests twice.
    static void AddEpicChest(int value);
    static void AddEpicChest(int value, std::string_view collectChest);
    static int GetPiece();
    // Takes a change, not a new total. With 40 held, a caller that wants 50 passes 10; passing 50
    // would lead to 90.
    static void AddPiece(int value);
    static int GetTicketMiniship();
    // Because the value is added, a total that the caller has already worked out must not be
    // passed: with 5 tickets held, passing 8 gives 13, not 8.
    static void SetTicketMiniship(int value);  // adds
    static int GetSuperWing(int indexWing);
    // Stores per wing index, unlike SetSuperWingUsing, which takes no index and so keeps one value
    // for the whole profile.
    static void SetSuperWing(int indexWing, int value);
    static int GetSuperWingUsing();
    static void SetSuperWingUsing(int value);
    static int GetMaxWing();

    // --- drones, evolution, special levels ---
    static int GetMiniShip(int miniShip);
    // Takes the drone but no value, so what gets stored is decided inside the method. The getter's
    // int result therefore has to be read with the meaning this method gives it.
    static void SetMiniShip(int miniShip);
    static int GetPowerMiniShip(int miniShip);
    // Repeating the call is not harmless: two calls for one upgrade raise the stored power by 2.
    // Make the call once, after the upgrade is certain.
    static void SetPowerMiniShip(int miniShip);  // adds 1
    static int GetEvolveStone(int ship);
    // Adds to one ship's own count. With 200 stones held for a ship, a value of 100 makes 300, and
    // the counts of other ships are separate.
    static void SetEvolveStone(int ship, int value);  // adds
    static int GetShipUnlockEvolve(int ship);
    // Unlike SetEvolveStone just above, this takes the value as the state to store, not as an
    // amount to add on top.
    static void SetShipUnlockEvolve(int ship, int value);
    static int GetPassLevelSpecial(int level);
    // The caller names only the level and cannot choose the value written. SetPassDroneSpecial
    // differs: its second argument lets the caller decide.
    static void SetPassLevelSpecial(int level);
    static int GetPassSkinSpecial(int level);
    static void SetPassSkinSpecial(int level);
    static int GetPassDroneSpecial(int level);
    static void SetPassDroneSpecial(int level, int value);

    // --- weekly quests, timestamps, VIP ---
    static int GetCurrentWeekyQuest();
    // Takes a flag, not a quest number. Passing a quest index such as 3 converts to true and would
    // select the reset path instead of storing 3.
    static void SetCurrentWeekyQuest(bool isReset);
    static int GetCurrentWeek();
    // Follows the same pattern as SetCurrentWeekyQuest: the caller chooses between the two actions
    // and never supplies the week number itself.
    static void SetCurrentWeek(bool reset);
    static int GetItemWeekyQuest();
    static void SetItemWeekyQuest(int value);  // count
    static int GetWaittingQuest();
    // The getter is spelled GetWaittingQuest and this setter SetWaitingQuest; they are still the
    // two halves of one pair, so a search for one spelling misses the other.
    static void SetWaitingQuest(int value);
    // Date-times in the stored timestamp form (decimal text of the 64-bit date-time encoding:
    // ticks in bits 0-61, kind in bits 62-63). "0", absent or unreadable give the default.
    static DateTime ReadTimestamp(std::string_view key, DateTime defaultValue);
    // The kind takes part in the stored number. A kind of 1 sets bit 62 and adds
    // 4,611,686,018,427,387,904 to the ticks, and a kind of 2 or 3 sets bit 63, which makes the
    // signed value negative. Stored texts therefore cannot be ordered by comparing them as numbers
    // unless their kinds match; read them back with ReadTimestamp first.
    static void WriteTimestamp(std::string_view key, DateTime time);
    static DateTime ConvertTimestampToUTCtime(int64_t timestamp);  // ms since 1970
    // This is a different scale from WriteTimestamp and the two must not be mixed. Here 1970-01-01
    // 00:00:00 UTC is 0 and one and a half seconds later is 1500. Anything finer than a
    // millisecond is lost, so converting to this form and back may not give exactly the same
    // date-time. The argument has to be in UTC, while Now() gives local time: two hours ahead of
    // UTC, an unconverted value would be 7,200,000 too large.
    static int64_t ConvertUTCtimeToTimestamp(DateTime UTCtime);    // whole ms since 1970
    // Both arguments are ints, so swapping them compiles. VipLevelForPoints only computes a level
    // from a point total; it takes no length, so the caller has to supply that here separately.
    static void SetVip(int nVip, int lenghtVip);

    // --- offers and videos ---
    static int GetDaySaleItem(int day);
    // The day comes first and acts as the selector, matching the single argument of
    // GetDaySaleItem.
    static void SetDaySaleItem(int day, int value);
    static int GetCountSaleShow(int packSale);
    // The second argument is a flag, so this call cannot store a chosen count.
    // SetCountSaleShow(pack, 2) converts 2 to true and asks for a reset.
    static void SetCountSaleShow(int packSale, bool isReset);
    static int GetCountNotSaleShow(int pack);
    // Kept apart from the count of SetCountSaleShow, so resetting one for a pack does not by
    // itself reset the other.
    static void SetCountNotSaleShow(int pack, bool isReset);
    static int GetPackShipShowed(int pack);
    // The pack is a plain int, not a SalePackType, so the compiler does not check that the number
    // belongs to a known pack.
    static void SetPackShipShowed(int pack);
    static int GetOneTimeOffer(int pack);
    // Offers no value to pass and therefore no way to undo the mark through this method.
    static void SetOneTimeOffer(int pack);
    static int GetCountShowSub(int type);
    // Takes the count itself, with no reset flag as in SetCountSaleShow. To count one more
    // showing, the caller reads GetCountShowSub for the same type, adds one and passes the result.
    static void SetCountShowSub(int type, int value);
    static int GetCountVideoReward();
    // Has no parameter, so the new value is worked out inside the method. Call it once per event,
    // not as a way of saving a known count.
    static void SetCountVideoReward();
    static int GetCountClickVideoReward();
    static void SetCountClickVideoReward();
    static int GetOpenVideoReward();
    static void SetOpenVideoReward();
    static int GetTurnDontWatchVideo();
    static void SetTurnDontWatchVideo(int value);
    static int GetDailyVideoWatched();
    static void SetDailyVideoWatched(int value);
    static int GetDailyVideoClaimed(int value);
    // Here index picks the entry and value is what is stored. The getter has a single int, and
    // although it is named value it can only pick the entry.
    static void SetDailyVideoClaimed(int index, int value);
    static int GetTimeReceiveCrystal();
    static void SetTimeReceiveCrystal(int value);
    static int GetCollectLucky();
    static void SetCollectLucky(int value);

    // --- PvP ---
    static int GetPVPMatchX2();
    // Adds to what is stored, while SetMaxPVPMatchX2 below takes the limit itself. With 2 held,
    // passing 1 gives 3.
    static void SetPVPMatchX2(int value);  // adds
    static int GetMaxPVPMatchX2();
    static void SetMaxPVPMatchX2(int value);
    static int GetRewardPVPRank(int levelRank);
    // Takes the rank but no state, so a caller can mark a rank yet cannot choose what is written
    // for it.
    static void SetRewardPVPRank(int levelRank);
    static int GetArenaWin();
    static void SetArenaWin(int value);
    static int GetArenaRemainHeart();
    // Stores the number of hearts left, not the number used. To spend one, pass
    // GetArenaRemainHeart() - 1, and check for zero first so that the argument does not become
    // negative.
    static void SetArenaRemainHeart(int value);
    static int GetWL(bool isWin);
    // The result is a whole number, so a fraction is not kept: 1 win in 3 matches is 33.33
    // percent, which an int cannot hold.
    static int GetWLPercent(int playerCount);
    // Returns nothing, so its effect shows only in shared state. Pass the same playerCount as the
    // reader that will use the figure, because the record is asked for by player count.
    static void UpdateWLPercent(int playerCount);
    static bool IsPVPRandomShip();
    // Gives no result, so a caller that needs to know the outcome has to ask IsPVPRandomShip
    // afterwards. The pvpRandomShip static starts at -1, outside the ship range 1..10, which keeps
    // it distinct from a real ship number.
    static void CheckResetPVPRandomShip();
    // During a random-ship match: the 1-vs-1 or 1-vs-3 random type by the room's player count.
    static void ParsePvPRandomConfig(PvPGameConfig& config);

    // --- notices, settings, play days ---
    static int GetButtonHaveNotice(int typeShip);
    static void SetButtonHaveNotice(int typeShip, int index);
    // Returns void despite the word Check, so do not look for an answer here: read
    // GetButtonHaveNotice for the same ship type after the call.
    static void CheckButtonHaveNotice(int typeShip, bool isAction);
    static int GetSeenNewShip(int typeShip);
    static void SetSeenNewShip(int typeShip);
    static int GetSeenNewMini(int typeMini);
    // Marks a drone type as seen without a value argument. Ship types are kept by SetSeenNewShip,
    // so a type number has to go to the matching pair.
    static void SetSeenNewMini(int typeMini);
    static int GetClickSkin(int typeShip);
    static void SetClickSkin(int typeShip, int value);
    static int GetVibrate();
    static void SetVibrate(int value);
    static int GetShowChat();
    static void SetShowChat(int value);
    static void UpdateValue();
    // Takes no target setting. A caller that wants one particular setting has to look at the
    // current state first instead of naming it here.
    static void ChangeDrag();
    static void ChangePositionDrag();
    static int GetDayTotalPlay();
    // Takes no number, so the caller cannot pass a corrected total; running it more often than
    // intended may affect the count.
    static void SetDayTotalPlay();
    static int GetSessionOnDay();
    static void SetSessionOnDay();
    static void DisableSkinSuperLeague();
    // The counterpart of DisableSkinSuperLeague. Both are static and take no skin or ship, so what
    // they act on comes from shared or stored state that has to be loaded beforehand.
    static void EnableSkinSuperLeague();

    // --- star totals ---
    static int GetAllCurrentStar();
    static int GetUserStar();

    // --- offer and advert pacing ---
    static SalePackType GetSalePackRandom();
    // Returns a SalePackType, while the per-pack counters above take an int, so the pack has to be
    // turned into its number before a showing is recorded.
    static SalePackType GetPackShipSale();
    static int GetSpaceshipMax();
    static GroupGoldCrystal GetGroupNeedGoldCrystal();
    static int GetGroupUserInapp();
    static int GetStarterPackOnDay();
    // The one offer check here that is not static, so it can use this object's popup timers and
    // isFirstShowInapp. Callers need the shared instance, and a new instance starts again from the
    // default timers.
    bool CheckShowPopupInapp();
    // Both the cost and the result are ints, so a price that does not divide evenly cannot be
    // returned exactly, and a gold cost above 2,147,483,647 cannot be passed.
    static int GetCrystalFromGold(int goldCost);
    static bool CheckSpamInter();
    // Works with CheckSpamInter and ResetTimeSpamInter on state shared by the whole process, so
    // starting the timer in one screen also affects checks made from another.
    static void StartTimeSpamInter();
    static void ResetTimeSpamInter();
    static bool CheckMaxUpgradeShip();
    static bool CheckMaxUpgradeDrone();

    // The trusted current time (local). Empty: TimeFromToGoogle. Tools and tests may point it
    // at another clock.
    inline static std::function<DateTime()> trustedNow;
    // Read the time through this method and not by calling trustedNow directly: calling an empty
    // std::function throws std::bad_function_call. A test that sets trustedNow changes the clock
    // for later callers too, because the static outlives the test, so it should be emptied again
    // afterwards.
    static DateTime Now();

    // Where sale-pack draws come from. Empty: SalePackRecommender (tools and tests may script it).
    inline static std::function<SalePackType()> recommendSalePack;
    // The most draws GetSalePackRandom makes to avoid a recent pack before it keeps the last.
    static constexpr int kMaxSalePackRedraws = 32;

    // The platform's post-install launch extra "tryLevel" (the level an instant trial was
    // playing); empty on platforms without instant trials.
    inline static std::string tryLevelExtra;

    // The equipped skin static of ship 1..10 (0 for any other ship).
    static int& IndexSkinSpaceship(int ship);
};
