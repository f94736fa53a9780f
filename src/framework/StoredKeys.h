#pragma once
// The names of every stored value: the keys of the preferences store and of the profile's
// encoded and counter-text forms. The spellings are a stored format, odd ones included: a profile
// written by one build must be read by the next, so a name here is never respelled. A caller that
// needs only a key includes this header, not GAMESTATE.h (whose key members are these texts).
//
// Stored forms: "encoded" keys go through DecodeData; "counter text" keys through
// ItemManager::WriteCode/ReadCode; "timestamp" keys hold the text of TimeFromToGoogle's
// WriteTimeStamp; the rest are plain integers, floats or texts of the preferences store. An
// indexed key is the key followed directly by the decimal index (two indices one after the other:
// SKIN + ship + skin); a "plain" key is the plain-integer twin DecodeData keeps of an encoded one.

namespace stored_keys {

// --- encoded keys ---
inline constexpr char GOLD[] = "GoldDC";
inline constexpr char CRYSTAl[] = "TotalCrystalDC";
inline constexpr char LEVEL[] = "LevelDC";
inline constexpr char PASS_CAMPAIGN[] = "PassCampaignDC";  // + level 1..160
inline constexpr char VIP_POINT[] = "PointVipDC";
inline constexpr char VIP[] = "VipDC";
inline constexpr char MINI_SHIP[] = "MiniShipDC";              // + drone 1..8
inline constexpr char POWER_MINI_SHIP[] = "PowerMiniShipDC";  // + drone 1..8
inline constexpr char CARD_SUPER_TIME[] = "CardTimeSuperDC";
inline constexpr char CARD_DAMAGE[] = "CardDamageDC";
inline constexpr char CARD_POWER[] = "CardPowerDC";
inline constexpr char CARD_SLOW_BULLET[] = "CardSlowBulletDC";
inline constexpr char CARD_SLOW_ENEMY[] = "CardSlowEnemyDC";
inline constexpr char CARD_SHEILD_TIME[] = "CardSheildTimeDC";
inline constexpr char CARD_BOMB_DAME[] = "CardBombDamageDC";
inline constexpr char CARD_DRONE_TIME[] = "CardDroneTimeDC";
inline constexpr char CARD_QUEST_DROP[] = "CardQuestDropDC";
inline constexpr char CARD_LUCKY_SHIP[] = "CardLuckyShipDC";
inline constexpr char CARD_DRONE_DAMAGE[] = "CardDroneDamage";  // no "DC" at its end
inline constexpr char SKIN[] = "SkinDC";                 // + ship 1..10 + skin 1..3
inline constexpr char SPACE_SHIP[] = "SpaceShipDC";      // + ship 1..10 (owned flag)
inline constexpr char LIMIT_POWER[] = "LimitPowerDC";    // + ship 1..10
inline constexpr char POWER_UP_SHIP[] = "PowerUpShipDC"; // + ship 1..10
inline constexpr char PVP_POINT[] = "RankPointDC";
inline constexpr char LEVEL_BOSS[] = "LevelBossSeeDC";
inline constexpr char PASS_DRONE_MISSION[] = "PassDroneSpecial";  // + level 1..10
inline constexpr char PVP_MATCH_X2[] = "PVPMatchX2";
inline constexpr char MAX_PVP_MATCH_X2[] = "MaxPVPMatchX2";
inline constexpr char ITEM_BOMB_THUNDER[] = "ItemBombThunder";
inline constexpr char ITEM_SHIELD_ICE[] = "ItemShieldIce";
inline constexpr char ITEM_SHIELD_FIRE[] = "ItemShieldFire";
inline constexpr char DAILY_VIDEO_WATCHED[] = "DailyVideoWatched";
inline constexpr char DAILY_VIDEO_CLAIMED[] = "DailyVideoClaimed";  // + stage
inline constexpr char EVOLVE_STONE[] = "EvolveStone";               // + ship
inline constexpr char SHIP_UNLOCK_EVOLVE[] = "Ship";                // + ship
inline constexpr char CLAIM_STAGE_PVP_REWARD[] = "ClaimStagePVPReward";  // + 0..14
inline constexpr char FIRST_BUY_INAPP[] = "FirstBuyInapp";
inline constexpr char EVENT_LEVEL[] = "Level";  // + event name: the event level reached

// --- counter-text keys ---
inline constexpr char NORMAL_CHEST[] = "NormalChest";
inline constexpr char EPIC_CHEST[] = "EpicChest";
inline constexpr char PIECE[] = "Piece";
inline constexpr char TICKET[] = "TicketMiniship";
inline constexpr char SUPER_WING[] = "SuperWing";  // + wing 1..6
inline constexpr char SUPER_WING_USING[] = "SuperWingUsing";

// --- plain-integer keys ---
inline constexpr char PREF_CLAIM_DAILY_QUEST[] = "ClaimDailyQuest";
inline constexpr char PREF_CLAIM_ITEM_QUEST[] = "ClaimItemQuest";
inline constexpr char PREF_ITEM_QUEST_PROGRESS[] = "ItemQuestProgress";
inline constexpr char PREF_ITEM_QUEST_ID[] = "ItemQuestId";
inline constexpr char CLAIM_CHEST_BOSS[] = "ClaimChestBoss";  // chest 29 under 1000
inline constexpr char STATE_GUN10_ENDLESS[] = "StateGun10Endless";
inline constexpr char FIRST_PLAY_PVP[] = "FirstPlayPVP";
inline constexpr char FIRST_PLAY_BOSSWORLD[] = "FirstPlayBossWorld";
inline constexpr char FIRST_PLAY_EVENT[] = "FirstPlayEvent";
inline constexpr char FIRST_PLAY_TOURNAMENT[] = "FirstPlayTournament";
inline constexpr char FIRST_PLAY_CLAN[] = "FirstPlayClan";
inline constexpr char STARTER_PACK_BUYED[] = "StarterPackBuyed";
inline constexpr char SESSION_ON_DAY[] = "SessionOnDay";  // + play day

// --- plain-integer keys of the rest of the game ---
inline constexpr char SERVER_TEST[] = "ServerTest";  // 1: the backend's requests go to its test server
inline constexpr char ACTIVE_DAY[] = "ActiveDay";
inline constexpr char ALL_DAY_RETURN[] = "AllDayReturn";
inline constexpr char ARENA_HEART_COUNT[] = "arenaHeartCount";
inline constexpr char ARENA_WIN_COUNT[] = "arenaWinCount";
inline constexpr char BUTTON_HAVE_NOTICE[] = "ButtonHaveNotice";  // + ship
inline constexpr char CHEAT_CP[] = "CheatCP";
inline constexpr char CHECK_SHIELD_ONLY_ONE[] = "CheckShieldOnlyOne";
inline constexpr char CLAIM_GRATEFUL1[] = "ClaimGrateful1";
inline constexpr char CLAIM_GRATEFUL2[] = "ClaimGrateful2";
inline constexpr char CLAIM_GRATEFUL3[] = "ClaimGrateful3";
inline constexpr char CLICK_SKIN_NOTI[] = "ClickSkinNoti";  // + ship
inline constexpr char CLICK_FUSION[] = "ClickFusion";  // 1 once the fusion entry has explained itself
inline constexpr char COLLECT_VIP[] = "CollectVip";  // + VIP level
inline constexpr char COMBAT_POWER[] = "CombatPower";
inline constexpr char COUNT_CLICK_REWARDED_VIDEO[] = "CountClickRewardedVideo";
inline constexpr char COUNT_NOT_SALE_SHOW[] = "CountNotSaleShow";  // + pack
inline constexpr char COUNT_OPEN_REWARDED_VIDEO[] = "CountOpenRewardedVideo";
inline constexpr char COUNT_SALE_SHOW[] = "CountSaleShow";  // + pack
inline constexpr char COUNT_SAVE_ME[] = "CountSaveMe";
inline constexpr char COUNT_SHOW_SUB[] = "CountShowSub";  // + type
inline constexpr char COUNT_VIEW_REWARDED_VIDEO[] = "CountViewRewardedVideo";
inline constexpr char CRYSTAL_SUBCRIPTION[] = "Crystal_Subcription";
inline constexpr char CRYSTAL_DROP[] = "CrystalDrop";  // + mode or difficulty + boss or level: crystals dropped there
inline constexpr char CURRENT_SALE_ITEM[] = "CurrentSaleItem";  // + day
inline constexpr char CURRENT_WEEK[] = "CurrentWeek";
inline constexpr char CURRENT_WEEKY_QUEST[] = "CurrentWeekyQuest";
inline constexpr char DAY_NEW[] = "DayNew";
inline constexpr char DAY_RETURN[] = "DayReturn";
inline constexpr char DAY_TOTAL_PLAY[] = "DayTotalPlay";
inline constexpr char DT_BOSS[] = "DTBoss";
inline constexpr char DT_CAMPAIGN[] = "DTCampaign";
inline constexpr char DT_ENDLESS[] = "DTEndless";
inline constexpr char DT_PVP[] = "DTPVP";
inline constexpr char ELUCY[] = "Elucy";
inline constexpr char ENDLESS_WAVE_INDEX[] = "EndlessWaveIndex";
inline constexpr char EVENT_FIRE[] = "eventFire";
inline constexpr char FIRST_LOGIN_FB[] = "FirstLoginFB";
inline constexpr char FIRST_TUTORIAL_PASS[] = "firstTutorialPass";
inline constexpr char GOLDEN_SUBSCRIPTION[] = "Golden_Subscription";
inline constexpr char HIGHEST_ENDLESS_WAVE[] = "highestEndlessWave";
inline constexpr char IS_BOTTOM[] = "IsBottom";
inline constexpr char IS_NEW_DAILY_QUEST1[] = "IsNewDailyQuest1";
inline constexpr char IS_TOUCH[] = "IsTouch";
inline constexpr char ITEM_SALE[] = "ItemSale";
inline constexpr char ITEM_WEEKY_QUEST[] = "ItemWeekyQuest";
inline constexpr char LANGUAGE[] = "Language";
inline constexpr char LAST_TIME_SPAM[] = "LastTimeSpam";
inline constexpr char LEVEL_PLAIN[] = "Level";  // the plain twin of LEVEL
inline constexpr char BOSS_LEVEL_WON[] = "LevelBoss";  // the last boss level won (LEVEL_BOSS is the one seen)
inline constexpr char LEVEL_BOSS_CHECK_V2[] = "LevelBossCheck_v2";
inline constexpr char LEVEL_STUCK[] = "LevelStuck";
inline constexpr char LOAD_ADS[] = "loadAds";
inline constexpr char LOSE_COUNTER[] = "loseCounter";
inline constexpr char LOSE_MULTI[] = "LoseMulti";  // + players (2 or 4)
inline constexpr char LOSE_MULTI2[] = "LoseMulti2";
inline constexpr char LOSE_MULTI4[] = "LoseMulti4";
inline constexpr char MILE_STONE_WAVE[] = "mileStoneWave";
inline constexpr char MUSIC[] = "Music";
inline constexpr char NEW_GAME[] = "NewGame";
inline constexpr char NUM_SPACESHIP[] = "NumSpaceship";  // + ship
inline constexpr char ONE_TIME_OFFER_CRYSTAL[] = "OneTimeOfferCrystal";  // + pack
inline constexpr char PACK_EVENTEVENT_J12000[] = "PackEventeventJ12000";
inline constexpr char PACK_EVENTEVENT_J25000[] = "PackEventeventJ25000";
inline constexpr char PACK_EVENTEVENT_J35000[] = "PackEventeventJ35000";
inline constexpr char PACK_SHIP_SHOWED[] = "PackShipShowed";  // + pack
inline constexpr char PASS3_DAYS[] = "Pass3Days";
inline constexpr char PASS_ALL[] = "PassAll";  // + event name: 1 once the event's last level is won
inline constexpr char PASS_CAMPAIGN_PLAIN[] = "PassCampaign";  // + level: the plain twin of PASS_CAMPAIGN
inline constexpr char PASS_LEVEL_SPECIAL[] = "PassLevelSpecial";  // + level
inline constexpr char PASS_SKIN_SPECIAL[] = "PassSkinSpecial";  // + level
inline constexpr char PUSH_PERMISSION[] = "PushPermission";
inline constexpr char RATE_GAME[] = "RateGame";
inline constexpr char RECORD_ITEM_ACTIVE_BOOM[] = "RecordItemActiveBoom";
inline constexpr char RECORD_ITEM_ACTIVE_INVI[] = "RecordItemActiveInvi";
inline constexpr char RECORD_ITEM_LIFE[] = "RecordItemLife";
inline constexpr char RECORD_ITEM_POWER_UP[] = "RecordItemPowerUp";
inline constexpr char RECORD_ITEM_START_SHIP[] = "RecordItemStartShip";
inline constexpr char RECORD_ITEM_SUPER_POWER[] = "RecordItemSuperPower";
inline constexpr char RESET_MILE_STONE_WAVE[] = "resetmileStoneWave";  // + number of endless stages
inline constexpr char RESET_TIME_FUK_USER2702[] = "ResetTimeFukUser2702";
inline constexpr char REWARD_PVP_RANK[] = "RewardPVPRank";  // + rank level
inline constexpr char SAVE_DATA_DURACTION[] = "SaveDataDuraction";
inline constexpr char SAVE_DAY_SALE[] = "SaveDaySale";  // + pack
inline constexpr char SAVE_GAME_NEW[] = "SaveGameNew";
inline constexpr char SAVE_LIFE[] = "SaveLife";
inline constexpr char SEC_FREE_SPIN_NEW2[] = "SecFreeSpinNew2";
inline constexpr char SEEN_NEW_MINI[] = "SeenNewMini";  // + drone
inline constexpr char SEEN_NEW_SHIP[] = "SeenNewShip";  // + ship
inline constexpr char SHIP_RECOMMEND_NEW[] = "ShipRecommendNew";  // + ship
inline constexpr char SHOW_CHAT[] = "ShowChat";
inline constexpr char SHOW_GRATEFUL[] = "ShowGrateful";
inline constexpr char SKIN_ACTIVE[] = "SkinActive";  // + ship
inline constexpr char SOUND[] = "Sound";
inline constexpr char SPACE_SHIP_PLAIN[] = "SpaceShip";  // + ship: the older owned flag (ship 9 is SPACE_SHIP_NEW9)
inline constexpr char SPACE_SHIP_NEW9[] = "SpaceShipNew9";
inline constexpr char START_COUNT_SPAM_INTER[] = "StartCountSpamInter";
inline constexpr char START_PACK_NEW[] = "StartPackNew";
inline constexpr char START_PACK_NEW2[] = "StartPackNew2";
inline constexpr char TIME_RECEIVE_CRYSTAL[] = "TimeReceiveCrystal";
inline constexpr char TIME_SALE[] = "TimeSale";
inline constexpr char TOTAL_TURN[] = "TotalTurn";
inline constexpr char TOTAL_TURN_PLAY_BOSS_MODE[] = "TotalTurnPlayBossMode";
inline constexpr char TRACK_LEVEL_WIN3[] = "TrackLevelWin3";
inline constexpr char TRY_NOW_USER[] = "tryNowUser";
inline constexpr char TURN_DONT_WATCH_VIDEO[] = "TurnDontWatchVideo";
inline constexpr char UPDATE_LV1148[] = "UpdateLV1148";
inline constexpr char VASKFISRT_OPEN[] = "vaskfisrtOpen";
inline constexpr char VIBRATE[] = "Vibrate";
inline constexpr char VIP_PLAIN[] = "Vip";  // the plain twin of VIP
inline constexpr char VIP_UPDATE1[] = "vipUpdate1";
inline constexpr char WAITING_QUEST[] = "WaitingQuest";
inline constexpr char WIN_MULTI[] = "WinMulti";  // + players (2 or 4)
inline constexpr char WIN_MULTI2[] = "WinMulti2";
inline constexpr char WIN_MULTI4[] = "WinMulti4";
inline constexpr char X2_CRYSTAL[] = "x2Crystal";
inline constexpr char X2_GOLD[] = "x2Gold";
inline constexpr char X2_INAPP[] = "x2Inapp";  // + pack 1..6
inline constexpr char YEAR_NEW[] = "YearNew";

// --- plain-integer keys of the daily play and rewards screens ---
// 1 once the social page of that quest was opened from the quest screen
inline constexpr char LIKE_FACEBOOK_FANPAGE[] = "LikeFacebookFanpage";
inline constexpr char FOLLOW_TWITTER[] = "FollowTwitter";
inline constexpr char JOIN_FACEBOOK_GROUP[] = "JoinFacebookGroup";
inline constexpr char SUBCRIBE_YOUTUBE[] = "SubcribeYoutube";
inline constexpr char RATE_GAME_STORE[] = "RateGameStore";
// the lucky spin's free and video cycles
inline constexpr char CLAIM_VIDEO_NEW[] = "ClaimVideoNew";
inline constexpr char CHECK_FREE_NEW[] = "CheckFreeNew";
inline constexpr char IS_COUNT_SPIN[] = "IsCountSpin";
inline constexpr char CHECK_OFFLINE_SPIN[] = "CheckOfflineSpin";
inline constexpr char SPIN_OFFLINE_AVAILABLE[] = "SpinOfflineAvailable";
// the daily gift's one-time attribution events
inline constexpr char TRACK_DAILY3[] = "TrackDaily3";
inline constexpr char TRACK_DAILY7[] = "TrackDaily7";
// 1 once the endless milestone was copied into the achievement counter
inline constexpr char FIRST_GET_STAGE[] = "FirstGetStage";

// --- achievement counters (plain integers), in the order they are written ---
inline constexpr char TIMES_VICTORY_CAMPAIGN[] = "timesVictoryCampaign";
inline constexpr char TIMES_PLAY_ENDLESS[] = "timesPlayEndless";
inline constexpr char TIMES_PLAY_PVP[] = "timesPlayPVP";
inline constexpr char TIMES_KILLBOSS[] = "timesKillboss";
inline constexpr char MAX_STAGE_PASS_ENDLESS[] = "maxStagePassEndless";
inline constexpr char TIMES_PASS_WAVE_CAMPAIGN[] = "timesPassWaveCampaign";
inline constexpr char COUT_CHICKEN_KILL[] = "coutChickenKill";
inline constexpr char COUT_BOOSTER_USE[] = "coutBoosterUse";
inline constexpr char TIMES_UPGRADE_SPACESHIP[] = "timesUpgradeSpaceship";
inline constexpr char TIMES_ROLL_LUCKY_SPIN[] = "timesRollLuckySpin";
inline constexpr char TIME_JOIN_TOURNAMENT[] = "timeJoinTournament";
inline constexpr char TIME_JOIN_EVENT[] = "timeJoinEvent";
inline constexpr char TIME_WIN_PVP_CONSECUTIVE[] = "timeWinPVPConsecutive";
inline constexpr char OWN_SKIN_SPACESHIP[] = "ownSkinSpaceship";
inline constexpr char OWN_DRONE[] = "ownDrone";
inline constexpr char COLLECT_QUEST_ITEM[] = "collectQuestItem";
inline constexpr char PLAY_WORLD_BOSS[] = "playWorldBoss";
inline constexpr char GET_FB_FRIEND[] = "getFBFriend";
inline constexpr char GET_PVP_RANK_LEVEL[] = "getPVPRankLevel";
inline constexpr char GET_CLAN_POINT[] = "getClanPoint";
inline constexpr char DONATE_TO_CLAN[] = "donateToClan";
inline constexpr char REWARD_CRYSTAL_ARENA[] = "rewardCrystalArena";

// --- plain-float keys ---
inline constexpr char DAMGE_IN_BOS_WOLRD[] = "DamgeInBosWolrd";
inline constexpr char DEFFER_TIME_GOOGLE_VS_UNBIASED_TIME[] = "DefferTimeGoogleVsUnbiasedTime";
inline constexpr char TARGET_LOAD[] = "targetLoad";

// --- text keys ---
// The backend identity of this install: its secret (never part of the cloud document) and the
// player id the server gave it.
inline constexpr char BACKEND_INSTALL_SECRET[] = "backendInstallSecret";
inline constexpr char BACKEND_PLAYER_ID[] = "backendPlayerId";
// The social network's login the device holds (kept across runs, never in the cloud document):
// the account the server bound to this install, and its granted permissions, comma-separated.
inline constexpr char SOCIAL_SDK_USER[] = "socialSdkUser";
inline constexpr char SOCIAL_SDK_PERMISSIONS[] = "socialSdkPermissions";
inline constexpr char BUILD_VERSION[] = "buildVersion";
inline constexpr char CLAN_NAME[] = "ClanName";
// The own clan as last read: its chat channel id (text), its id, its picture and picture set.
inline constexpr char CLAN_CHANNEL_ID[] = "clanId";
inline constexpr char ID_CLAN[] = "IdClan";
inline constexpr char CLAN_AVATAR[] = "ClanAvatar";
inline constexpr char CLAN_AVATAR_VIP[] = "ClanAvatarVip";
inline constexpr char COUNTRY_CODE[] = "countryCode";
inline constexpr char COUNTRY_IP_URL[] = "countryIpUrl";
inline constexpr char CURRENT_ID[] = "currentID";
inline constexpr char INPUT_NAME[] = "InputName";
inline constexpr char LINK_VALIDATE[] = "linkValidate";
inline constexpr char NAME_USER[] = "NameUser";
inline constexpr char PREVENT_ID[] = "preventId";

// --- timestamp keys ---
inline constexpr char COUNT_DOWN_DOUBLE_GOLD[] = "CountDownDoubleGold";
inline constexpr char COUNT_DOWN_GRATEFUL[] = "CountDownGrateful";
inline constexpr char COUNT_DOWN_WEEKY_QUEST[] = "CountDownWeekyQuest";
inline constexpr char SESSION_END[] = "SessionEnd";
inline constexpr char TIME_BEST_SALE[] = "TimeBestSale";  // + pack
inline constexpr char TIME_SHOW_AGAIN_SPIN[] = "TimeShowAgainSpin";
inline constexpr char TIME_SKIP_SPIN[] = "TimeSkipSpin";
inline constexpr char TIME_OFFLINE_FREE[] = "TimeOfflineFree";
inline constexpr char COUNT_DOWN_NORMAL_CHEST[] = "CountDownNormalChest";
inline constexpr char COUNT_DOWN_EPIC_CHEST[] = "CountDownEpicChest";
inline constexpr char COUNT_DOWN_FREE_GOLD[] = "CountDownFreeGold";
inline constexpr char TIME_SPAM_INTER[] = "TimeSpamInter";
inline constexpr char TIME_WAITTING_QUEST[] = "TimeWaittingQuest";
inline constexpr char TIME_WEEKY_QUEST[] = "TimeWeekyQuest";

// --- parts of keys built from another key or name ---
inline constexpr char DATE_SUFFIX[] = "date";  // after a caller's key: the stored date of DataTimeUtils::SetDate
inline constexpr char ID_SUFFIX[] = "id";  // after a sign-in provider's name: its account id
inline constexpr char IS_USED_PREFIX[] = "IsUsed";  // + booster item name: 1 once its hint was shown
inline constexpr char LOG_COLOR_PREFIX[] = "LogColor_";  // + developer name: the log colour as six hex digits
inline constexpr char LOG_ENABLED_PREFIX[] = "LogEnabled_";  // + developer name: 0 turns that developer's log off
inline constexpr char LOGIN_SUFFIX[] = "login";  // after a sign-in provider's name: 1 while signed in

// --- the cloud save's own bookkeeping (SyncUtils) ---
inline constexpr char SAVE_VERSION_PREFIX[] = "version";  // + save id: that id's local version (integer)
inline constexpr char LAST_SYNC_ID[] = "lastSyncId";       // text: the save id of the last save attempt or restore
inline constexpr char FORCE_REVERTING[] = "forceReverting";  // integer: 1 while a forced first save is pending
inline constexpr char LINK_FAILD[] = "linkFaild";          // text: an account whose device link failed
inline constexpr char REINSTALL[] = "reinstall";           // integer: 1 until this installation's first version check

// --- flags and counters of single screens ---
inline constexpr char PACK_EVENT[] = "PackEvent";                   // the event screen's pack
inline constexpr char COUNT_DOWN_FREE_EVENT[] = "CountDownFreeEvent";  // its free reward's clock
inline constexpr char PVP1_PLAYED[] = "PvP1Played";  // 1 once a one-against-one match was started
inline constexpr char JOIN_ARENA[] = "JoinArena";    // 1 while a paid arena run is unclaimed
// an event reward claimed and not yet answered: the event's id and the gold and crystals it pays
inline constexpr char EVENT_AWARD_PENDING_ID[] = "EventAwardPendingId";
inline constexpr char EVENT_AWARD_PENDING_GOLD[] = "EventAwardPendingGold";
inline constexpr char EVENT_AWARD_PENDING_CRYSTAL[] = "EventAwardPendingCrystal";
// the tournament round whose prize was claimed and not yet answered
inline constexpr char TOUR_PRIZE_PENDING[] = "TourPrizePending";
// the claims sent with no answer yet, and those paid, each a ';'-separated list
inline constexpr char CLAIMS_UNANSWERED[] = "ClaimsUnanswered";
inline constexpr char CLAIMS_PAID[] = "ClaimsPaid";

// --- settings ---
inline constexpr char RECIVE_NOTIFICATIONS[] = "ReciveNotifications";  // 0 local notifications on, 1 off

// --- keys the cloud-save document carries that nothing else reads or writes yet ---
// plain integers
inline constexpr char ACHIEVE_CLAIMED[] = "AchieveClaimed";  // + reward step 0..167
inline constexpr char ACTIVE_CARD[] = "ActiveCard";
inline constexpr char ACTIVE_ITEM_BOOM[] = "ActiveItemBoom";
inline constexpr char ACTIVE_ITEM_INVI[] = "ActiveItemInvi";
inline constexpr char ACTIVE_LIFE[] = "ActiveLife";
inline constexpr char ARCHIVERMENT[] = "Archiverment";  // + achievement 0..27
inline constexpr char BEGIN[] = "Begin";
inline constexpr char BEST_TIME_ENDLESS[] = "BestTimeEndless";
inline constexpr char CARD_BOMB_DAMAGE[] = "CardBombDamage";
inline constexpr char CARD_DAMAGE_PLAIN[] = "CardDamage";
inline constexpr char CARD_DRONE_TIME_PLAIN[] = "CardDroneTime";
inline constexpr char CARD_LUCKY_SHIP_PLAIN[] = "CardLuckyShip";
inline constexpr char CARD_POWER_PLAIN[] = "CardPower";
inline constexpr char CARD_QUEST_DROP_PLAIN[] = "CardQuestDrop";
inline constexpr char CARD_SHEILD_TIME_PLAIN[] = "CardSheildTime";
inline constexpr char CARD_SNOW_BULLET[] = "CardSnowBullet";
inline constexpr char CARD_SNOW_ENEMY[] = "CardSnowEnemy";
inline constexpr char CARD_TIME_SUPER[] = "CardTimeSuper";
inline constexpr char CCOIN[] = "Ccoin";
inline constexpr char CHECKUPDATE_V2[] = "checkupdate_v2";
inline constexpr char CHECK_AD_SHOW_FIRST_OPEN[] = "checkAdShowFirstOpen";
inline constexpr char CHECK_CLAIM_END_LESS[] = "CheckClaimEndLess";
inline constexpr char CHECK_EVENT[] = "CheckEvent";
inline constexpr char CLAIM1[] = "claim1";
inline constexpr char CLAIM2[] = "claim2";
inline constexpr char CLAIM3[] = "claim3";
inline constexpr char CLAIM4[] = "claim4";
inline constexpr char CLAIM5[] = "claim5";
inline constexpr char CLAIM_VIDEO[] = "ClaimVideo";
inline constexpr char CLICK_FOUR[] = "ClickFour";
inline constexpr char CLICK_ONE[] = "ClickOne";
inline constexpr char CLICK_THREE[] = "ClickThree";
inline constexpr char CLICK_TWO[] = "ClickTwo";
inline constexpr char COUT_MAKE[] = "CoutMake";
inline constexpr char COUT_SPIN_S8[] = "CoutSpinS8";
inline constexpr char CRYSTAL_DROP14[] = "CrystalDrop14";  // the same key as CRYSTAL_DROP + 1 + 4
inline constexpr char DAY[] = "Day";
inline constexpr char FIRST_SWIP_SHIP[] = "FirstSwipShip";
inline constexpr char GOLD_INVITE[] = "GoldInvite";  // + step 1..4
inline constexpr char GOLD_PLAIN[] = "Gold";  // the plain twin of GOLD
inline constexpr char HIGH_SCORE[] = "HighScore";  // + level
inline constexpr char HIGH_SCORE_KEY[] = "highScoreKey";
inline constexpr char HIGH_WAVE_TOURNAMENT[] = "HighWaveTournament";
inline constexpr char LEGENDARY_SUBSCRIPTION[] = "Legendary_Subscription";
inline constexpr char LEVEL_BOSS_CHECK[] = "LevelBossCheck";
inline constexpr char LEVEL_BOSS_SEE[] = "LevelBossSee";  // the plain twin of LEVEL_BOSS
inline constexpr char LEVEL_EVENT_C[] = "LevelEventC";
inline constexpr char LIMIT_POWER_PLAIN[] = "LimitPower";  // + ship: the plain twin of LIMIT_POWER
inline constexpr char LOSE_MULTI4_PVP[] = "LoseMulti4Pvp";
inline constexpr char MBSCORE[] = "mbscore";
inline constexpr char MINI_SHIP_PLAIN[] = "MiniShip";  // + drone: the plain twin of MINI_SHIP
inline constexpr char NUM_BOOM[] = "NumBoom";
inline constexpr char NUM_LIFE[] = "NumLife";
inline constexpr char NUM_POWER[] = "NumPower";
inline constexpr char NUM_SHIELD[] = "NumShield";
inline constexpr char NUM_SPIN[] = "NumSpin";
inline constexpr char NUM_SUPER[] = "NumSuper";
inline constexpr char PLAYER_ON_TOP[] = "playerOnTop";
inline constexpr char POINT_VIP[] = "PointVip";  // the plain twin of VIP_POINT
inline constexpr char POWER_MINI_SHIP_PLAIN[] = "PowerMiniShip";  // + drone: the plain twin of POWER_MINI_SHIP
inline constexpr char POWER_UP_SHIP_PLAIN[] = "PowerUpShip";  // + ship: the plain twin of POWER_UP_SHIP
inline constexpr char PVP_MATCH_COUNT[] = "pvpMatchCount";
inline constexpr char RANK_POINT[] = "RankPoint";  // the plain twin of PVP_POINT
inline constexpr char RANK_PVP[] = "RankPvP";
inline constexpr char REINSTALL_SYNC_COUNTER[] = "reinstallSyncCounter";
inline constexpr char REMOVE_ADS_NEW[] = "RemoveAdsNew";
inline constexpr char SAVE_NUM_OF_WAVE[] = "SaveNumOfWave";
inline constexpr char SAVE_POWER[] = "SavePower";
inline constexpr char SAVE_SCORE[] = "SaveScore";
inline constexpr char SAVE_TIME[] = "SaveTime";
inline constexpr char SAVE_TYPE_SHIP[] = "SaveTypeShip";
inline constexpr char SEC_WEEKY_QUEST[] = "SecWeekyQuest";
inline constexpr char SKIN_PLAIN[] = "Skin";  // + ship + skin: the plain twin of SKIN
inline constexpr char STAR_BOSS[] = "StarBoss";  // + level
inline constexpr char SUM_STAR[] = "SumStar";
inline constexpr char SYNC_COUNTER[] = "syncCounter";
inline constexpr char TIME_SALE_SPACED[] = "TimeSale ";  // the name ends in a space; TIME_SALE is another key
inline constexpr char TOTAL_CRYSTAL[] = "TotalCrystal";  // the plain twin of CRYSTAl
inline constexpr char TOTAL_DAY_IN_CRYSTAL_SUBSCRIPTION[] = "TotalDayInCrystalSubscription";
inline constexpr char TOTAL_DAY_IN_GOLD_SUBSCRIPTION[] = "TotalDayInGoldSubscription";
inline constexpr char TOTAL_DAY_IN_LEGENDARY_SUBSCRIPTION[] = "TotalDayInLegendarySubscription";
inline constexpr char TTSCORE[] = "ttscore";
inline constexpr char UNITY_GRAPHICS_QUALITY[] = "UnityGraphicsQuality";
inline constexpr char WAVE[] = "wave";
inline constexpr char WIN_MULTI4_PVP[] = "WinMulti4PvP";
inline constexpr char YEAR[] = "Year";
// texts
inline constexpr char CRYSTAL_SUBCRIPTION_TIME[] = "CrystalSubcription";  // when the crystal subscription was taken
inline constexpr char CURRENT_VRS[] = "currentVRs";
inline constexpr char FIRS_TIME_CONVERT_DATA[] = "FirsTimeConvertData";
inline constexpr char FIRS_TIME_SYNC_DATA[] = "FirsTimeSyncData";  // a restore leaves the encoded 1 here
inline constexpr char FRIEND_LIST_B[] = "FriendListB";
inline constexpr char GOLDEN_SUBSCRIPTION_TIME[] = "GoldenSubscription";  // when the gold subscription was taken
inline constexpr char LEGENDARY_SUBSCRIPTION_TIME[] = "LegendarySubscription";  // when the legendary subscription was taken
inline constexpr char TYPE_CRYSTAL_SUB[] = "TypeCrystalSub";
inline constexpr char TYPE_GOLD_SUB[] = "TypeGoldSub";
inline constexpr char TYPE_LEGENDARY_SUB[] = "TypeLegendarySub";
// encoded
inline constexpr char SUB_LENGEN30[] = "SubLengen30";
// Subscriptions: 1 = the tier is held through the store (encoded); the advertised tier's
// rotation; per-tier timestamps (base + the tier's member name).
inline constexpr char NEW_GOLD_SUB[] = "NewGoldSub";
inline constexpr char NEW_CRYSTAL_SUB[] = "NewCrystalSub";
inline constexpr char NEW_LEGENDARY_SUB[] = "NewLegendarySub";
inline constexpr char DAY_SHOW_SUB[] = "DayShowSub";
inline constexpr char SUB_LAST_DAY[] = "lastDay";
inline constexpr char SUB_PERIOD[] = "period";  // + tier
inline constexpr char SUB_FIRST_SHOW[] = "FirstShow";  // + member name
inline constexpr char SUB_TIME_GET[] = "TimeGet";  // + member name
inline constexpr char SUB_TIME_COLLECT_AWARD[] = "TimeCollectAward";  // + member name
inline constexpr char STORE_OWNED_SUBSCRIPTIONS[] = "storeOwnedSubscriptions";  // text: the sandbox's renewed subscriptions

// The store and its purchases.
inline constexpr char EVENT_COIN[] = "coin";                         // encoded, + GAMESTATE.nameEvent
inline constexpr char TIMES_PURCHASE[] = "TimesPurchase";
inline constexpr char STORE_PENDING_PURCHASE[] = "StorePendingPurchase";      // text: the sandbox's open purchase
inline constexpr char STORE_TRANSACTION_SEQ[] = "StoreTransactionSeq";        // the sandbox's last transaction number
inline constexpr char STORE_GRANTED_TRANSACTIONS[] = "StoreGrantedTransactions";  // text: recent granted ids
inline constexpr char STORE_UNVERIFIED_RECEIPTS[] = "StoreUnverifiedReceipts";  // text: receipts the server has not answered for
inline constexpr char DOUBLE_GOLD[] = "DoubleGold";  // 1 once the doubled gold offer was bought
inline constexpr char PHOTON_VERSION[] = "PhotonVersion";  // the rooms' game version when not 0 (developer switch)
inline constexpr char LAST_OPPONENT[] = "lastOpponent";  // text: JSON {"opponents": [ids]}, past one-against-one opponents
inline constexpr char IMPACT_WIN_POINT[] = "impactWinPoint";  // the hidden PvP win point
inline constexpr char WIN_PVP_COUNTER[] = "WinPVPCounter";  // + players (2 or 4): consecutive wins

// Remote gifts and the best-sale window.
inline constexpr char TIT_GIFT_ALL[] = "TitGiftAll";        // text: the last gift for all players granted
inline constexpr char TIT_GIFT_LIST[] = "TitGiftList";      // text: the last gift-list gift granted
inline constexpr char TIT_GIFT_CODE[] = "TitGiftCode";      // text: the last gift-code gift granted
inline constexpr char FIRST_TIME_GIFT_CODE[] = "FirtTimeGiftCode";  // 1: the promotional code was used on this device
inline constexpr char AF_DATA_GOT[] = "AFDataGotA";  // attribution data: 4 once a media source came, else a count
// The house ads' cache: the configuration file written, and when each cache last decided to reload
// (local time, "yyyy-MM-dd HH:mm:ss").
inline constexpr char CONFIG_EXIT[] = "configExit";
inline constexpr char LAST_CONFIG_LOAD[] = "LastConfigLoad";
inline constexpr char LAST_TEXTURE_LOAD[] = "LastTextureLoad";
inline constexpr char OUT_OF_DATE_TIME[] = "OutOfDateTime";  // timestamp: this device's best-sale window start
// Text: the remote configuration this device fetched and activated last, with its tag and time.
inline constexpr char REMOTE_CONFIG_CACHE[] = "RemoteConfigCache";
inline constexpr char TIME_POINT_CLAN_MARKET[] = "TimePointClanMarket";  // timestamp: the clan market's special pack resets

// The world boss's per-boss counters: the boss they belong to, turns played, the next damage
// target to claim, the video turn used, the next regained turn (timestamp) and the last lucky
// player announced.
inline constexpr char TYPE_BOSS_WORLD[] = "typeBossWorld";
inline constexpr char TIME_PLAY_BOSS_WORLD[] = "TimePlayBossWorld";
inline constexpr char CHECK_CLAIM_AWARD_BOSS_WORLD[] = "CheckClaimAwardBossWorld";
inline constexpr char FREE_TURN_BY_VIDEO[] = "FreeTurnByVideo";
inline constexpr char INTERVAL_TIME[] = "IntervalTime";
inline constexpr char ID_USER_LUCKY[] = "IdUserLucky";
// The tournament round in play.
inline constexpr char CURRENT_TOUR_ID[] = "currentTourId";  // text: the start of the round last found in play
inline constexpr char TOUR_MATCH_TIME[] = "matchTime";     // text MM:SS: the run time of the round's best wave
inline constexpr char TOUR_CLAIM[] = "claim";              // + league: the round's rank reward was claimed
inline constexpr char HIGH_WAVE_CURRENT_TOURNAMENT[] = "HighWaveCurrentTournament";
// Text: JSON list of the tournament results not yet answered by the server, oldest first.
inline constexpr char TOUR_UNSENT_RESULTS[] = "TourUnsentResults";
// The best board score this device has sent (int) and when it was first reached (date stamp).
inline constexpr char HIGHEST_SCORE[] = "HighestScore";
inline constexpr char TIME_OF_HIGHEST[] = "timeOfHighest";
// + package name (int): house interstitials of that advertised app shown on this install.
inline constexpr char CURRENT_SHOW_TIME_IN_GAME[] = "currentShowTimeInGame";

// Limited-time event results, each + GAMESTATE.nameEvent: 1 once a round of the event was played;
// after PASS_ALL, the level award shown once more (+ the bonus suffix) and paid once more (+ the
// total suffix).
inline constexpr char JOIN_EVENT[] = "JoinEvent";
inline constexpr char PASS_ALL_BONUS_SUFFIX[] = "FirstTimeBonus";
inline constexpr char PASS_ALL_TOTAL_SUFFIX[] = "FirstTime";

// Text: this install's chat id, drawn once.
inline constexpr char CHAT_ID[] = "chatId";
// Int: 1 shows the quick-chat emotions and short texts, 0 hides them.
inline constexpr char CHAT_SETTING[] = "chatSetting";
// Text: the chat sender id of the opponent the player agreed to chat with after a match.
inline constexpr char OPT_ID[] = "OptId";
// Prefix of the date key of the last hourly PvP board refresh.
inline constexpr char PVP_SYNC_USER[] = "pvpSyncUser";

// The grateful gift: the VIP points held when its window opened.
inline constexpr char SAVE_VIP_POINT[] = "SaveVipPoint";
// A ship rental: 2 while one runs, its end (timestamp text) and the rented offer (JSON).
inline constexpr char IS_RENT[] = "IS_RENT";
inline constexpr char TIME_FOR_RENT[] = "TimeForRent";
inline constexpr char INFOR_RENT_PACK[] = "INFOR_RENT_PACK";
// The rented ship's own limit and power levels, put back when the rental ends.
inline constexpr char RENT_LIMIT_BEFORE[] = "RentLimitBefore";
inline constexpr char RENT_POWER_BEFORE[] = "RentPowerBefore";

// Int: 1 when the chat panel last closed on the clan tab, so the next opening shows it again.
inline constexpr char SHOW_CLAN_TAB[] = "showClanTab";
// Text: the name the player last typed into the chat's name entry.
inline constexpr char CHAT_USERNAME[] = "chatUsername";
// Text: a stored friend list that could not be read, kept aside before the next save.
inline constexpr char FRIEND_LIST_UNREADABLE[] = "FriendListB.unreadable";
// The clan market's three packs, each CLAN_MARKET + pack 1..3 + suffix: the drawn type (Int, +
// "T") and price (Int, + "P"); IS_BUY_PACK + pack + CLAN_MARKET_BOUGHT_SUFFIX is 1 once bought.
inline constexpr char CLAN_MARKET[] = "ClanMarket";
inline constexpr char CLAN_MARKET_TYPE_SUFFIX[] = "T";
inline constexpr char CLAN_MARKET_PRICE_SUFFIX[] = "P";
inline constexpr char IS_BUY_PACK[] = "IsBuyPack";
inline constexpr char CLAN_MARKET_BOUGHT_SUFFIX[] = "ClanMarket";

// The developer tools' values (developer builds only). Plain: the set-up form's last piece count
// (Int); the overlay's chosen boss entry (Int, an index into its list), boss-name override
// (Text), hit box on (Int 0/1), evolve multipliers (Float) and the ship's collider on (Int 0/1).
inline constexpr char CHEAT_PIECE[] = "CheatPiece";
inline constexpr char DEV_BOSS_TO_LOAD[] = "lvBossToLoad";
inline constexpr char DEV_CUSTOM_BOSS[] = "customBossToLoad";
inline constexpr char DEV_ENABLE_HIT_BOX[] = "enableHitBox";
inline constexpr char DEV_EVOLVE_DURATION_MULT[] = "evolveDurationMult";
inline constexpr char DEV_EVOLVE_INTERVAL_MULT[] = "evolveIntervalMult";
inline constexpr char DEV_PLAYER_COL_ENABLED[] = "playerColEnabled";

}  // namespace stored_keys
