/*
 * Holds the table that ties each cloud-save member to its JSON name, its place in SyncData and the
 * key of its stored counterpart. The builders Int, Text, Ints and Texts create the rows, setting
 * the kind and the matching member pointer together, and SyncFields keeps the finished list.
 * SyncData's ToJson and FromJson walk that list for names and pointers. EntryKey and ScalarKey
 * turn a row into the actual key text, the first for one entry of an array row, the second for a
 * single value.
 */
#include "profile/cloudsave/SyncDataFields.h"

#include "framework/StoredKeys.h"
#include "profile/SyncDataUtil.h"

namespace cloudsave {

namespace {

namespace K = stored_keys;
using Shape = KeyShape;
using Restore = RestoreCount;

// Builds the row of a single number. A suffix of -1 means the key is used as it stands; 0 or more
// is appended by ScalarKey. To give a fallback other than 0 a row has to spell out the suffix too,
// as gun10StateEndless does with -1, 1.
SyncField Int(const char* name, int SyncData::* m, const char* key, int suffix = -1, int fallback = 0) {
    // Only the name and the kind are given here; whatever the lines below don't assign keeps the
    // default from SyncField.
    SyncField f{name, FieldKind::Int};
    // The kind and the pointer set must agree. ReadField and ToJson pick the pointer by kind
    // alone, so a row of kind Int without integer would make them go through a pointer that was
    // never set.
    f.integer = m;
    // Just the pointer is kept, not a copy of the text, so a key must live as long as the table
    // does. Constants and literals do; the c_str of a temporary string would not.
    f.key = key;
    f.suffix = suffix;
    f.defaultInt = fallback;
    return f;
}

// Builds the row of a single text, with the same suffix rule as Int. The encoded values are rows
// of this kind as well: goldDC, CrystalDC and LevelDC carry their text unchanged, and it is
// decoded only where a number is needed, as in SavedGamePopup::CoventInt. The fallback is kept as
// a pointer, so it too must outlive the table.
SyncField Text(const char* name, std::string SyncData::* m, const char* key, int suffix = -1,
               const char* fallback = "") {
    SyncField f{name, FieldKind::Text};
    f.text = m;
    f.key = key;
    f.suffix = suffix;
    f.defaultText = fallback;
    return f;
}

// Fills in what number lists and text lists have in common. It takes the half-built row by value
// and returns it, so Ints and Texts only have to set their kind and member pointer first. None of
// the arguments has a default, which makes each array row state its numbering, sizes and restore
// rule in full.
SyncField Array(SyncField f, const char* key, int first, int count, int snapshotSize, Shape shape, Restore restore) {
    f.key = key;
    // The number of the first key, not an index into the list: with first 1, entry 0 of a Linear
    // row belongs to the key ending in 1. The ShipSkin, GroupLevel and ChestBoss shapes don't use
    // it in EntryKey.
    f.first = first;
    f.count = count;
    // Equal to count in every row but skills and skinDC, which have 50 here against 30 keys. Ten
    // ships with three skins each account for the 30, so keep the two numbers apart when changing
    // either.
    f.snapshotSize = snapshotSize;
    f.shape = shape;
    f.restore = restore;
    return f;
}

// Builds the row of a list of numbers. In JSON it is an array in which ReadInt must accept every
// element; a single bad one rejects the whole document.
SyncField Ints(const char* name, std::vector<int> SyncData::* m, const char* key, int first, int count,
               int snapshotSize, Shape shape, Restore restore) {
    // Starts the row with its kind, which has to be Ints because the next line sets the integers
    // pointer.
    SyncField f{name, FieldKind::Ints};
    f.integers = m;
    return Array(f, key, first, count, snapshotSize, shape, restore);
}

// Builds the row of a list of texts, mostly the encoded twins of number lists, such as
// PassCampaignDC beside passCampains. The twins have separate keys and separate JSON names, so a
// change to the range of one usually needs the same change in the other.
SyncField Texts(const char* name, std::vector<std::string> SyncData::* m, const char* key, int first, int count,
                int snapshotSize, Shape shape, Restore restore) {
    // Texts goes with the texts pointer set below, the pair that ReadField and ToJson rely on.
    SyncField f{name, FieldKind::Texts};
    f.texts = m;
    return Array(f, key, first, count, snapshotSize, shape, restore);
}

// The boss chest whose key does not follow its slot number.
constexpr int kOddChestSlot = 29;
// Entry 29 therefore ends in 1000 instead of 29, while its neighbours 28 and 30 keep their own
// numbers.
constexpr int kOddChestSuffix = 1000;
// Compared with the ship number, not the entry: with first 1, ship 9 is entry 8.
constexpr int kOddOwnedShip = 9;

}  // namespace

// Gives the one shared table. It is built on the first call and lives until the program ends, so
// callers may hold the reference, and pointers to its rows, without copying.
const std::vector<SyncField>& SyncFields() {
    // Row order is the member order in the written JSON and the order in which FromJson checks, so
    // the first bad row is the one reported. The names are the save format: after a rename, older
    // saves are read as if they lacked the member. Names must be unique, or ToJson would overwrite
    // the earlier value. Keys need not be: ticketMiniship and ticket both use K::TICKET and so
    // stand for the same stored text. A new row can go in freely, since older saves simply leave
    // its member at the default.
    static const std::vector<SyncField> fields = {
        Text("deviceId", &SyncData::deviceId, nullptr),
        Int("syncCounter", &SyncData::syncCounter, K::SYNC_COUNTER),
        Int("reinstallSyncCounter", &SyncData::reinstallSyncCounter, K::REINSTALL_SYNC_COUNTER),
        Int("level", &SyncData::level, K::LEVEL_PLAIN),
        Int("gold", &SyncData::gold, K::GOLD_PLAIN),
        Int("crystals", &SyncData::crystals, K::TOTAL_CRYSTAL),
        Int("firstTutorialPass", &SyncData::firstTutorialPass, K::FIRST_TUTORIAL_PASS),
        Int("eventCoins", &SyncData::eventCoins, K::CCOIN),
        Int("eventLevel", &SyncData::eventLevel, K::LEVEL_EVENT_C),
        Int("seeBossLevel", &SyncData::seeBossLevel, K::LEVEL_BOSS_SEE),
        Ints("highScores", &SyncData::highScores, K::HIGH_SCORE, 1, 160, 160, Shape::Linear, Restore::AsHeld),
        Ints("litmitPowers", &SyncData::litmitPowers, K::LIMIT_POWER_PLAIN, 1, 10, 10, Shape::Linear, Restore::AsHeld),
        Ints("numSpaceships", &SyncData::numSpaceships, K::NUM_SPACESHIP, 1, 10, 10, Shape::Linear, Restore::AsHeld),
        Ints("powerUpSpaceships", &SyncData::powerUpSpaceships, K::POWER_UP_SHIP_PLAIN, 1, 10, 10, Shape::Linear, Restore::AsHeld),
        Ints("x2Inapps", &SyncData::x2Inapps, K::X2_INAPP, 1, 6, 6, Shape::Linear, Restore::AsHeld),
        Ints("skills", &SyncData::skills, K::SKIN_PLAIN, 1, 30, 50, Shape::ShipSkin, Restore::AtMost),
        Ints("ownedShips", &SyncData::ownedShips, K::SPACE_SHIP_PLAIN, 1, 10, 10, Shape::OwnedShip, Restore::AsHeld),
        Ints("indexSkins", &SyncData::indexSkins, K::SKIN_ACTIVE, 1, 10, 10, Shape::Linear, Restore::AsHeld),
        Int("vipPoint", &SyncData::vipPoint, K::POINT_VIP),
        Ints("passCampains", &SyncData::passCampains, K::PASS_CAMPAIGN_PLAIN, 1, 160, 160, Shape::Linear, Restore::AsHeld),
        Int("superTimeCard", &SyncData::superTimeCard, K::CARD_TIME_SUPER),
        Int("damageCard", &SyncData::damageCard, K::CARD_DAMAGE_PLAIN),
        Int("powerCard", &SyncData::powerCard, K::CARD_POWER_PLAIN),
        Int("slowBulletCard", &SyncData::slowBulletCard, K::CARD_SNOW_BULLET),
        Int("slowEnemyCard", &SyncData::slowEnemyCard, K::CARD_SNOW_ENEMY),
        Int("sheildTimeCard", &SyncData::sheildTimeCard, K::CARD_SHEILD_TIME_PLAIN),
        Int("bomdamageCard", &SyncData::bomdamageCard, K::CARD_BOMB_DAMAGE),
        Int("luckyShipCard", &SyncData::luckyShipCard, K::CARD_LUCKY_SHIP_PLAIN),
        Text("userName", &SyncData::userName, K::NAME_USER, -1, "NoName"),
        Text("currentID", &SyncData::currentID, K::CURRENT_ID, -1, "empty"),
        Text("currentVRs", &SyncData::currentVRs, K::CURRENT_VRS, -1, "empty"),
        Int("activeCard", &SyncData::activeCard, K::ACTIVE_CARD),
        Int("activeDay", &SyncData::activeDay, K::ACTIVE_DAY),
        Int("activeBoomItem", &SyncData::activeBoomItem, K::ACTIVE_ITEM_BOOM),
        Int("activeInviItem", &SyncData::activeInviItem, K::ACTIVE_ITEM_INVI),
        Int("activeLife", &SyncData::activeLife, K::ACTIVE_LIFE),
        Int("allDayReturn", &SyncData::allDayReturn, K::ALL_DAY_RETURN),
        Ints("archiverment", &SyncData::archiverment, K::ARCHIVERMENT, 0, 28, 28, Shape::Linear, Restore::AsHeld),
        Int("begin", &SyncData::begin, K::BEGIN),
        Int("clickFour", &SyncData::clickFour, K::CLICK_FOUR),
        Int("clickOne", &SyncData::clickOne, K::CLICK_ONE),
        Int("clickThree", &SyncData::clickThree, K::CLICK_THREE),
        Int("clickTwo", &SyncData::clickTwo, K::CLICK_TWO),
        Int("combatPower", &SyncData::combatPower, K::COMBAT_POWER),
        Int("coutBoosterUse", &SyncData::coutBoosterUse, K::COUT_BOOSTER_USE),
        Int("coutChickenKill", &SyncData::coutChickenKill, K::COUT_CHICKEN_KILL),
        Int("coutMake", &SyncData::coutMake, K::COUT_MAKE),
        Int("crystalDrop14", &SyncData::crystalDrop14, K::CRYSTAL_DROP14),
        Int("day", &SyncData::day, K::DAY),
        Int("dayReturn", &SyncData::dayReturn, K::DAY_RETURN),
        Int("DTBoss", &SyncData::DTBoss, K::DT_BOSS),
        Int("DTCampaign", &SyncData::DTCampaign, K::DT_CAMPAIGN),
        Int("DTEndless", &SyncData::DTEndless, K::DT_ENDLESS),
        Int("DTPVP", &SyncData::DTPVP, K::DT_PVP),
        Int("firstLoginFB", &SyncData::firstLoginFB, K::FIRST_LOGIN_FB),
        Ints("goldInvites", &SyncData::goldInvites, K::GOLD_INVITE, 1, 4, 4, Shape::Linear, Restore::AsHeld),
        Int("mileStoneWave", &SyncData::mileStoneWave, K::MILE_STONE_WAVE),
        Int("highestEndlessWave", &SyncData::highestEndlessWave, K::HIGHEST_ENDLESS_WAVE),
        Int("isBottom", &SyncData::isBottom, K::IS_BOTTOM),
        Int("isTouch", &SyncData::isTouch, K::IS_TOUCH),
        Int("itemSale", &SyncData::itemSale, K::ITEM_SALE),
        Int("levelBoss", &SyncData::levelBoss, K::BOSS_LEVEL_WON),
        Int("levelBossCheck", &SyncData::levelBossCheck, K::LEVEL_BOSS_CHECK),
        Int("LoseMulti2Player", &SyncData::LoseMulti2Player, K::LOSE_MULTI2),
        Int("LoseMulti4Player", &SyncData::LoseMulti4Player, K::LOSE_MULTI4),
        Int("maxStagePassEndless", &SyncData::maxStagePassEndless, K::MAX_STAGE_PASS_ENDLESS),
        Int("music", &SyncData::music, K::MUSIC),
        Int("newGame", &SyncData::newGame, K::NEW_GAME),
        Int("numBoom", &SyncData::numBoom, K::NUM_BOOM),
        Int("numLife", &SyncData::numLife, K::NUM_LIFE),
        Int("numPower", &SyncData::numPower, K::NUM_POWER),
        Int("numShield", &SyncData::numShield, K::NUM_SHIELD),
        Int("numSpin", &SyncData::numSpin, K::NUM_SPIN),
        Int("numSuper", &SyncData::numSuper, K::NUM_SUPER),
        Int("rateGame", &SyncData::rateGame, K::RATE_GAME),
        Int("removeAdsNew", &SyncData::removeAdsNew, K::REMOVE_ADS_NEW),
        Int("saveGame", &SyncData::saveGame, K::SAVE_GAME_NEW),
        Int("saveLife", &SyncData::saveLife, K::SAVE_LIFE),
        Int("saveNumOfWave", &SyncData::saveNumOfWave, K::SAVE_NUM_OF_WAVE),
        Int("savePower", &SyncData::savePower, K::SAVE_POWER),
        Int("saveScore", &SyncData::saveScore, K::SAVE_SCORE),
        Int("saveTime", &SyncData::saveTime, K::SAVE_TIME),
        Int("saveTypeShip", &SyncData::saveTypeShip, K::SAVE_TYPE_SHIP),
        Int("endlessWaveIndex", &SyncData::endlessWaveIndex, K::ENDLESS_WAVE_INDEX),
        Int("sound", &SyncData::sound, K::SOUND),
        Ints("starBoss", &SyncData::starBoss, K::STAR_BOSS, 1, 160, 160, Shape::Linear, Restore::AsHeld),
        Ints("startPacks", &SyncData::startPacks, K::START_PACK_NEW, 1, 4, 4, Shape::Linear, Restore::AsHeld),
        Int("sumStar", &SyncData::sumStar, K::SUM_STAR),
        Int("timeSale", &SyncData::timeSale, K::TIME_SALE_SPACED),
        Int("timesKillboss", &SyncData::timesKillboss, K::TIMES_KILLBOSS),
        Int("timesPassWaveCampaign", &SyncData::timesPassWaveCampaign, K::TIMES_PASS_WAVE_CAMPAIGN),
        Int("timesPlayEndless", &SyncData::timesPlayEndless, K::TIMES_PLAY_ENDLESS),
        Int("timesPlayPVP", &SyncData::timesPlayPVP, K::TIMES_PLAY_PVP),
        Int("timesRollLuckySpin", &SyncData::timesRollLuckySpin, K::TIMES_ROLL_LUCKY_SPIN),
        Int("timesUpgradeSpaceship", &SyncData::timesUpgradeSpaceship, K::TIMES_UPGRADE_SPACESHIP),
        Int("timesVictoryCampaign", &SyncData::timesVictoryCampaign, K::TIMES_VICTORY_CAMPAIGN),
        Int("unityGraphicsQuality", &SyncData::unityGraphicsQuality, K::UNITY_GRAPHICS_QUALITY),
        Int("winMulti2Player", &SyncData::winMulti2Player, K::WIN_MULTI2),
        Int("winMulti4Player", &SyncData::winMulti4Player, K::WIN_MULTI4),
        Int("x2Crystal", &SyncData::x2Crystal, K::X2_CRYSTAL),
        Int("x2Gold", &SyncData::x2Gold, K::X2_GOLD),
        Int("year", &SyncData::year, K::YEAR),
        Int("checkEvent", &SyncData::checkEvent, K::CHECK_EVENT),
        Int("language", &SyncData::language, K::LANGUAGE),
        Int("vip", &SyncData::vip, K::VIP_PLAIN),
        Ints("collectVips", &SyncData::collectVips, K::COLLECT_VIP, 1, 12, 12, Shape::Linear, Restore::AsHeld),
        Ints("crystalDrops", &SyncData::crystalDrops, K::CRYSTAL_DROP, 1, 480, 480, Shape::GroupLevel, Restore::FillZero),
        Int("checkupdate_v2", &SyncData::checkupdate_v2, K::CHECKUPDATE_V2),
        Int("rankPoint", &SyncData::rankPoint, K::RANK_POINT),
        Int("wave", &SyncData::wave, K::WAVE),
        Int("claimLeague1", &SyncData::claimLeague1, K::CLAIM1),
        Int("claimLeague2", &SyncData::claimLeague2, K::CLAIM2),
        Int("claimLeague3", &SyncData::claimLeague3, K::CLAIM3),
        Int("claimLeague4", &SyncData::claimLeague4, K::CLAIM4),
        Int("claimLeague5", &SyncData::claimLeague5, K::CLAIM5),
        Int("tscore", &SyncData::tscore, K::TTSCORE),
        Int("mbscore", &SyncData::mbscore, K::MBSCORE),
        Int("playerOnTop", &SyncData::playerOnTop, K::PLAYER_ON_TOP),
        Int("checkAdShowFirstOpen", &SyncData::checkAdShowFirstOpen, K::CHECK_AD_SHOW_FIRST_OPEN),
        Int("highWaveTournament", &SyncData::highWaveTournament, K::HIGH_WAVE_TOURNAMENT),
        Int("loseMulti4Pvp", &SyncData::loseMulti4Pvp, K::LOSE_MULTI4_PVP),
        Int("winMulti4PvP", &SyncData::winMulti4PvP, K::WIN_MULTI4_PVP),
        Int("levelBossCheck_v2", &SyncData::levelBossCheck_v2, K::LEVEL_BOSS_CHECK_V2),
        Int("rankPvP", &SyncData::rankPvP, K::RANK_PVP),
        Int("claimVideo", &SyncData::claimVideo, K::CLAIM_VIDEO),
        Int("highScoreKey", &SyncData::highScoreKey, K::HIGH_SCORE_KEY),
        Int("coutSpinS8", &SyncData::coutSpinS8, K::COUT_SPIN_S8),
        Int("claimDailyQuest1", &SyncData::claimDailyQuest1, K::PREF_CLAIM_DAILY_QUEST, 1),
        Int("claimDailyQuest3", &SyncData::claimDailyQuest3, K::PREF_CLAIM_DAILY_QUEST, 3),
        Int("claimDailyQuest5", &SyncData::claimDailyQuest5, K::PREF_CLAIM_DAILY_QUEST, 5),
        Ints("claimItemDailyQuest", &SyncData::claimItemDailyQuest, K::PREF_CLAIM_ITEM_QUEST, 1, 6, 6, Shape::Linear, Restore::AsQuestClaims),
        Ints("progressItemDailyQuest", &SyncData::progressItemDailyQuest, K::PREF_ITEM_QUEST_PROGRESS, 1, 6, 6, Shape::Linear, Restore::AsQuestClaims),
        Ints("idItemDailyQuest", &SyncData::idItemDailyQuest, K::PREF_ITEM_QUEST_ID, 1, 6, 6, Shape::Linear, Restore::AsQuestClaims),
        Ints("listAchievementClaimed", &SyncData::listAchievementClaimed, K::ACHIEVE_CLAIMED, 0, 168, 168, Shape::Linear, Restore::FillZero),
        Int("timeJoinTournament", &SyncData::timeJoinTournament, K::TIME_JOIN_TOURNAMENT),
        Int("timeJoinEvent", &SyncData::timeJoinEvent, K::TIME_JOIN_EVENT),
        Int("timeWinPVPConsecutive", &SyncData::timeWinPVPConsecutive, K::TIME_WIN_PVP_CONSECUTIVE),
        Int("ownSkinSpaceship", &SyncData::ownSkinSpaceship, K::OWN_SKIN_SPACESHIP),
        Int("ownDrone", &SyncData::ownDrone, K::OWN_DRONE),
        Int("collectQuestItem", &SyncData::collectQuestItem, K::COLLECT_QUEST_ITEM),
        Int("playWorldBoss", &SyncData::playWorldBoss, K::PLAY_WORLD_BOSS),
        Int("getFBFriend", &SyncData::getFBFriend, K::GET_FB_FRIEND),
        Int("getPVPRankLevel", &SyncData::getPVPRankLevel, K::GET_PVP_RANK_LEVEL),
        Int("firstSwipShip", &SyncData::firstSwipShip, K::FIRST_SWIP_SHIP),
        Ints("claimChestBoss", &SyncData::claimChestBoss, K::CLAIM_CHEST_BOSS, 0, 37, 37, Shape::ChestBoss, Restore::AtMost),
        Text("normalChest", &SyncData::normalChest, K::NORMAL_CHEST),
        Text("epicChest", &SyncData::epicChest, K::EPIC_CHEST),
        Text("wingSuper", &SyncData::wingSuper, K::SUPER_WING, 6),
        Text("wingSuperUsing", &SyncData::wingSuperUsing, K::SUPER_WING_USING),
        Text("ticketMiniship", &SyncData::ticketMiniship, K::TICKET),
        Int("bestTimeEndless", &SyncData::bestTimeEndless, K::BEST_TIME_ENDLESS),
        Int("gun10StateEndless", &SyncData::gun10StateEndless, K::STATE_GUN10_ENDLESS, -1, 1),
        Text("piece", &SyncData::piece, K::PIECE),
        Text("ticket", &SyncData::ticket, K::TICKET),
        Ints("ownedMiniships", &SyncData::ownedMiniships, K::MINI_SHIP_PLAIN, 1, 8, 8, Shape::Linear, Restore::AsHeld),
        Ints("powerMiniships", &SyncData::powerMiniships, K::POWER_MINI_SHIP_PLAIN, 1, 8, 8, Shape::Linear, Restore::AsHeld),
        Int("goldSubscription", &SyncData::goldSubscription, K::GOLDEN_SUBSCRIPTION),
        Int("totalDayInGoldSubscription", &SyncData::totalDayInGoldSubscription, K::TOTAL_DAY_IN_GOLD_SUBSCRIPTION),
        Text("timeGetGoldSubscription", &SyncData::timeGetGoldSubscription, K::GOLDEN_SUBSCRIPTION_TIME),
        Text("typeSubGold", &SyncData::typeSubGold, K::TYPE_GOLD_SUB),
        Int("crystalSubscription", &SyncData::crystalSubscription, K::CRYSTAL_SUBCRIPTION),
        Int("totalDayInCrystalSubscription", &SyncData::totalDayInCrystalSubscription, K::TOTAL_DAY_IN_CRYSTAL_SUBSCRIPTION),
        Text("timeGetCrystalSubscription", &SyncData::timeGetCrystalSubscription, K::CRYSTAL_SUBCRIPTION_TIME),
        Text("typeSubCrystal", &SyncData::typeSubCrystal, K::TYPE_CRYSTAL_SUB),
        Int("legendarySubscription", &SyncData::legendarySubscription, K::LEGENDARY_SUBSCRIPTION),
        Int("totalDayInLegendarySubscription", &SyncData::totalDayInLegendarySubscription, K::TOTAL_DAY_IN_LEGENDARY_SUBSCRIPTION),
        Text("timeGetLegendarySubscription", &SyncData::timeGetLegendarySubscription, K::LEGENDARY_SUBSCRIPTION_TIME),
        Text("typeSubLegendary", &SyncData::typeSubLegendary, K::TYPE_LEGENDARY_SUB),
        Int("CheckClaimEndLess", &SyncData::CheckClaimEndLess, K::CHECK_CLAIM_END_LESS),
        Text("FriendListB", &SyncData::FriendListB, K::FRIEND_LIST_B),
        Ints("passLevelSpecial", &SyncData::passLevelSpecial, K::PASS_LEVEL_SPECIAL, 1, 10, 10, Shape::Linear, Restore::AtMost),
        Ints("passLevelSpecialSkin", &SyncData::passLevelSpecialSkin, K::PASS_SKIN_SPECIAL, 1, 10, 10, Shape::Linear, Restore::AtMost),
        Int("cardDroneTime", &SyncData::cardDroneTime, K::CARD_DRONE_TIME_PLAIN),
        Int("cardQuestDrop", &SyncData::cardQuestDrop, K::CARD_QUEST_DROP_PLAIN),
        Int("countViewRewardedVideo", &SyncData::countViewRewardedVideo, K::COUNT_VIEW_REWARDED_VIDEO),
        Int("countOpenRewardedVideo", &SyncData::countOpenRewardedVideo, K::COUNT_OPEN_REWARDED_VIDEO),
        Int("countClickRewardedVideo", &SyncData::countClickRewardedVideo, K::COUNT_CLICK_REWARDED_VIDEO),
        Int("secWeekyQuest", &SyncData::secWeekyQuest, K::SEC_WEEKY_QUEST),
        Ints("rewardPVPRank", &SyncData::rewardPVPRank, K::REWARD_PVP_RANK, 1, 15, 15, Shape::Linear, Restore::AsHeld),
        Text("goldDC", &SyncData::goldDC, K::GOLD),
        Text("CrystalDC", &SyncData::CrystalDC, K::CRYSTAl),
        Text("LevelDC", &SyncData::LevelDC, K::LEVEL),
        Texts("PassCampaignDC", &SyncData::PassCampaignDC, K::PASS_CAMPAIGN, 1, 160, 160, Shape::Linear, Restore::AsHeld),
        Text("vipPointDC", &SyncData::vipPointDC, K::VIP_POINT),
        Text("vipDC", &SyncData::vipDC, K::VIP),
        Texts("miniShipDC", &SyncData::miniShipDC, K::MINI_SHIP, 1, 8, 8, Shape::Linear, Restore::AsHeld),
        Texts("powerMiniShipDC", &SyncData::powerMiniShipDC, K::POWER_MINI_SHIP, 1, 8, 8, Shape::Linear, Restore::AsHeld),
        Texts("spaceShipDC", &SyncData::spaceShipDC, K::SPACE_SHIP, 1, 10, 10, Shape::Linear, Restore::AsHeld),
        Texts("limitPowerDC", &SyncData::limitPowerDC, K::LIMIT_POWER, 1, 10, 10, Shape::Linear, Restore::AsHeld),
        Texts("powerUpDC", &SyncData::powerUpDC, K::POWER_UP_SHIP, 1, 10, 10, Shape::Linear, Restore::AsHeld),
        Texts("skinDC", &SyncData::skinDC, K::SKIN, 1, 30, 50, Shape::ShipSkin, Restore::AtMost),
        Text("cardSuperTimeDC", &SyncData::cardSuperTimeDC, K::CARD_SUPER_TIME),
        Text("cardDamageDC", &SyncData::cardDamageDC, K::CARD_DAMAGE),
        Text("cardPowerDC", &SyncData::cardPowerDC, K::CARD_POWER),
        Text("cardSlowBulletDC", &SyncData::cardSlowBulletDC, K::CARD_SLOW_BULLET),
        Text("cardSlowEnemyDC", &SyncData::cardSlowEnemyDC, K::CARD_SLOW_ENEMY),
        Text("cardSheildTimeDC", &SyncData::cardSheildTimeDC, K::CARD_SHEILD_TIME),
        Text("cardBombDameDC", &SyncData::cardBombDameDC, K::CARD_BOMB_DAME),
        Text("cardDroneTimeDC", &SyncData::cardDroneTimeDC, K::CARD_DRONE_TIME),
        Text("cardQuesrDropDC", &SyncData::cardQuesrDropDC, K::CARD_QUEST_DROP),
        Text("cardLuckyShipDC", &SyncData::cardLuckyShipDC, K::CARD_LUCKY_SHIP),
        Text("pvpPointDC", &SyncData::pvpPointDC, K::PVP_POINT),
        Text("levelBossDC", &SyncData::levelBossDC, K::LEVEL_BOSS),
        Text("firsTimeSyncData", &SyncData::firsTimeSyncData, K::FIRS_TIME_SYNC_DATA).Late(),
        Text("firsTimeConvertData", &SyncData::firsTimeConvertData, K::FIRS_TIME_CONVERT_DATA).Late(),
        Texts("passDroneMission", &SyncData::passDroneMission, K::PASS_DRONE_MISSION, 1, 8, 8, Shape::Linear, Restore::AsHeld),
        Texts("claimStagePVPReward", &SyncData::claimStagePVPReward, K::CLAIM_STAGE_PVP_REWARD, 0, 15, 15, Shape::Linear, Restore::AsHeld),
        Int("pvpMatchCount", &SyncData::pvpMatchCount, K::PVP_MATCH_COUNT).Late(),
        Text("legendary30", &SyncData::legendary30, K::SUB_LENGEN30).Late(),
        Texts("evolveStone", &SyncData::evolveStone, K::EVOLVE_STONE, 1, 10, 10, Shape::Linear, Restore::AsHeld),
        Texts("shipEvolve", &SyncData::shipEvolve, K::SHIP_UNLOCK_EVOLVE, 1, 10, 10, Shape::Linear, Restore::AsHeld),
    };
    // The list is const, so no caller can alter a row that the others depend on.
    return fields;
}

// Gives the stored key of one entry of an array row. entry is the zero-based position in the list
// and isn't checked against count, so the caller must keep it in range; a Linear row with first 1
// and count 10 takes 0 to 9 and yields keys ending in 1 to 10.
std::string EntryKey(const SyncField& field, int entry) {
    // Needs a key that isn't null, since a string can't be built from a null pointer. All array
    // rows have one; deviceId, the row without a key, is a single text and belongs to ScalarKey.
    const std::string base = field.key;
    switch (field.shape) {
        // Plain numbering from first: highScores starts at 1, so entry 0 gives 1 and entry 159
        // gives 160. archiverment starts at 0, so there the entry and the number are the same.
        case KeyShape::Linear: return base + std::to_string(field.first + entry);
        // Three skins per ship, both numbers counted from 1 and joined without a separator. Entry
        // 0 gives 11, entry 4 gives 22 (ship 2, skin 2) and entry 29 gives 103 (ship 10, skin 3).
        // For skinDC these are the same keys that SwipPrefShip builds in SkinKey, so the two must
        // change together.
        case KeyShape::ShipSkin: return base + std::to_string(entry / 3 + 1) + std::to_string(entry % 3 + 1);
        // The same scheme with MAX_LEVEL levels to a group: entry 0 gives 11, and entry MAX_LEVEL
        // is the first of the next group and gives 21. A different MAX_LEVEL would tie the entries
        // of existing saves to other keys.
        case KeyShape::GroupLevel: return base + std::to_string(entry / SyncDataUtil::MAX_LEVEL + 1) +
                                             std::to_string(entry % SyncDataUtil::MAX_LEVEL + 1);
        case KeyShape::ChestBoss:
            // The entry itself is the number, without first being added; this works because the
            // claimChestBoss row starts at 0.
            return base + std::to_string(entry == kOddChestSlot ? kOddChestSuffix : entry);
        case KeyShape::OwnedShip: {
            // Turned into a ship number first, because the exception below is stated for a ship
            // and not for a position.
            const int ship = field.first + entry;
            // Ship 9's key is a whole key of its own that replaces the base, with no number added.
            // This holds for ownedShips alone; spaceShipDC is a Linear row, so its ship 9 is the
            // base followed by 9.
            return ship == kOddOwnedShip ? std::string(K::SPACE_SHIP_NEW9) : base + std::to_string(ship);
        }
    }
    // Reached only by a shape that none of the cases handles; the bare base would then be the same
    // for every entry, so a new shape needs its own case above.
    return base;
}

// Gives the stored key of a single-value row. Array rows need EntryKey instead, as this ignores
// first and shape and would return just their base.
std::string ScalarKey(const SyncField& field) {
    // A row without a key, such as deviceId, gives an empty text here instead of building a string
    // from null.
    std::string key = field.key ? field.key : "";
    // Zero counts as a real suffix; only a negative one means none. wingSuper gets its base
    // followed by 6, and the three claimDailyQuest rows share one base and differ only by 1, 3 and
    // 5.
    if (field.suffix >= 0) key += std::to_string(field.suffix);
    return key;
}

}  // namespace cloudsave
