// Golden bodies of the data records the messages carry, each filled so that every member is
// written with a value other than its default where the kind allows.
#include "Golden.h"
#include "backend/messages/records/ContentRecords.h"
#include "backend/messages/records/EventRecords.h"
#include "backend/messages/records/LeaderboardRecords.h"
#include "backend/messages/records/PvPRecords.h"
#include "backend/messages/records/RewardRecords.h"
#include "backend/messages/records/TournamentRecords.h"

namespace {
using namespace VaskClientLib::Data;

// Registers one filled sample per data record. Each macro line defines a static bool whose
// initialiser appends a Case to the shared Cases() list before the tests run. The assignments
// become the body of a lambda that fills a fresh record on each encode, so their order here does
// not affect the wire order. The layout string does name the wire order, and it ends up in the
// sidecar file. The bool's name is built from the line number, so two registrations cannot start
// on the same line of one file.
VOIDRUSH_GOLDEN(Reward, "record_reward", "rewardType:int amount:float", m.rewardType = RewardType::PERCENT_GOLD,
                m.amount = 12.5f);
// The commas inside the braces split the macro arguments, but __VA_ARGS__ joins them again
// unchanged. The layout describes the outer map only, so the keys of the nested rewards are pinned
// by the golden bytes and not by the sidecar.
VOIDRUSH_GOLDEN(TournamentReward, "record_tournament_reward", "rewards:array",
                m.rewards = {Reward{RewardType::GOLD, 500.0f}, Reward{RewardType::EPIC_CHEST, 1.0f}});
VOIDRUSH_GOLDEN(EventAward, "record_event_award", "rewards:array", m.rewards = {Reward{RewardType::CRYSTAL, 20.0f}});
VOIDRUSH_GOLDEN(Giftcode, "record_giftcode",
                "code:str enable:bool type:int used:bool Tit:str Set1:str Set2:str Set3:str", m.code = "SPRING24",
                m.enable = true, m.type = GiftcodeType::MULTI_TIME, m.used = false, m.Tit = "Spring",
                m.Set1 = "1,100", m.Set2 = "2,5", m.Set3 = "");
// The timestamp is in milliseconds: 1768471200900 is 2026-01-15 10:00:00.900, far beyond 32 bits,
// so a member narrowed to int32 would fail the byte comparison.
VOIDRUSH_GOLDEN(PvPArenaRecord, "record_pvp_arena_record",
                "id:str nickname:str userId:str win:int lose:int timestamp:int countryCode:str", m.id = "a1",
                m.nickname = "Kai", m.userId = "u9", m.win = 14, m.lose = 3, m.timestamp = 1768471200900,
                m.countryCode = "vn");
VOIDRUSH_GOLDEN(PvPHistory, "record_pvp_history",
                "id:str opId:str bet:int betType:int playTime:int win:bool timestamp:int", m.id = "device-1",
                m.opId = "op7", m.bet = 5000, m.betType = BetType::Crystal, m.playTime = 95, m.win = true,
                m.timestamp = 1768471200900);
// The layout is one macro argument made of adjacent literals, so each piece but the last must end
// in a space. Without it "timestamp:int" and "pvpId:str" would fuse into one word, which Sidecar
// would split into the key "timestamp" and the kind "intpvpId:str". With 19 keys the record is
// also past the 15 entries that the one-byte MessagePack map header can hold. The negative change
// covers signed integers.
VOIDRUSH_GOLDEN(PvPUserHistory, "record_pvp_user_history",
                "id:str name:str opIds:array opNames:array bet:int betType:int playTime:int win:bool timestamp:int "
                "pvpId:str winIds:array pvpType:int cp:int bestSpaceShip:int countryCode:str opCp:array "
                "opBestSpaceShip:array opCountryCode:array change:int",
                m.id = "u1", m.name = "Ann", m.opIds = {"u2", "u3"}, m.opNames = {"Bo", "Cy"}, m.bet = 200,
                m.betType = BetType::Gold, m.playTime = 120, m.win = true, m.timestamp = 1768471200900,
                m.pvpId = "m77", m.winIds = {"u1"}, m.pvpType = PVPType::PvP1vs3, m.cp = 45000, m.bestSpaceShip = 7,
                m.countryCode = "vn", m.opCp = {41000, 39000}, m.opBestSpaceShip = {5, 6},
                m.opCountryCode = {"us", "fr"}, m.change = -12);
VOIDRUSH_GOLDEN(PvPUserScore, "record_pvp_user_score",
                "id:str nickname:str userId:str pvpPoint:int stars:int rank:int badge:int", m.id = "r1",
                m.nickname = "Kai", m.userId = "u9", m.pvpPoint = 1500, m.stars = 3, m.rank = 12,
                m.badge = PvPBadge::Diamond);
// The saved data is JSON text carried as one string. It is not unpacked into a nested map, so its
// quotes and braces must come through byte for byte.
VOIDRUSH_GOLDEN(SavedData, "record_saved_data", "id:str data:str", m.id = "u1", m.data = "{\"level\":12}");
VOIDRUSH_GOLDEN(TournamentAllScore, "record_tournament_all_score",
                "id:str nickname:str score:int userId:str countryCode:str", m.id = "t1", m.nickname = "Ann",
                m.score = 310, m.userId = "u1", m.countryCode = "vn");
// The date and start time travel as text, while the three durations and the tour count are plain
// integers.
VOIDRUSH_GOLDEN(TournamentConfig, "record_tournament_config",
                "level:array req:int bonusType:str date:str numTour:int startTime:str playDur:int rewardDur:int "
                "waitDur:int",
                m.level = {3, 17, 42}, m.req = 20, m.bonusType = "gold", m.date = "2026/01/15", m.numTour = 3,
                m.startTime = "10:00", m.playDur = 60, m.rewardDur = 10, m.waitDur = 20);
VOIDRUSH_GOLDEN(TournamentUserScore, "record_tournament_user_score", "id:str nickname:str wave:int maTime:str",
                m.id = "u1", m.nickname = "Ann", m.wave = 48, m.maTime = "10:42:07");
// The nested score is built by position, so its values must follow the member order id, nickname,
// wave, maTime. In this record `rewards` is an integer, unlike the array of the same name in
// TournamentReward.
VOIDRUSH_GOLDEN(TournamentDetail, "record_tournament_detail", "records:array players:int rewards:int",
                m.records = {TournamentUserScore{"u1", "Ann", 48, "10:42:07"}}, m.players = 87, m.rewards = 2);
// The whole-object assignment has to come first, because it would overwrite the clan fields and
// weight if they were set before it. The constructor's 18 arguments fill the first 18 keys in
// order, from n = "Ann" to vip = 5, and the last four keys are assigned separately. listCard is
// above 4294967295 and so needs a 64-bit integer, while 0.625 is exact in a 32-bit float.
VOIDRUSH_GOLDEN(UserScore, "record_user_score",
                "n:str a:int b:int c:int d:int e:int f:int g:int h:int winRate:float k:str idCountry:str "
                "timeSpan:int pvpPoint:int listSpaceShip:int listCard:int listMiniShip:int vip:int clanName:str "
                "clanAvatar:int clanAvatarVip:int weight:int",
                m = UserScore("Ann", 12000, 35, 80, 210, 45000, 1, 2, 3, 0.625f, "u1", "vn", 7, 1500, 1121340000LL,
                              78654321012LL, 3214, 5),
                m.clanName = "Wolves", m.clanAvatar = 4, m.clanAvatarVip = 1, m.weight = 9);
// The binary literal sets bits 0, 1 and 3, so `ships` goes out as the single integer 11, whereas
// skins and power are arrays with one number per entry.
VOIDRUSH_GOLDEN(UserShip, "record_user_ship", "userId:str ships:int skins:array power:array", m.userId = "u1",
                m.ships = 0b1011, m.skins = {0, 2, 0, 1}, m.power = {120, 0, 340, 90});
// startHp is above the unsigned 32-bit limit of 4294967295 and currHp is below it, so the sample
// covers both a 64-bit and a 32-bit encoding of hit points. The end time is 86400000 ms, one day,
// after the start.
VOIDRUSH_GOLDEN(WorldBossConfig, "record_world_boss_config",
                "id:int beginTime:int endTime:int bossType:int startHp:int currHp:int dead:bool userCount:int "
                "description:str luckyUser:str",
                m.id = 9, m.beginTime = 1768471200000, m.endTime = 1768557600000, m.bossType = 3,
                m.startHp = 5000000000LL, m.currHp = 1234567890LL, m.dead = false, m.userCount = 321,
                m.description = "The void titan", m.luckyUser = "u5");
// 3000000000 is too big for a signed 32-bit integer (2147483647) but fits an unsigned one, so it
// catches a decoder that reads the total as int32.
VOIDRUSH_GOLDEN(WorldBossUser, "record_world_boss_user", "id:str name:str bossId:int damage:int totalDamage:int",
                m.id = "u1", m.name = "Ann", m.bossId = 9, m.damage = 125000, m.totalDamage = 3000000000LL);
VOIDRUSH_GOLDEN(EventInfo, "record_event_info", "id:int beginTime:int endTime:int enable:bool", m.id = 4,
                m.beginTime = 1768471200000, m.endTime = 1769076000000, m.enable = true);
VOIDRUSH_GOLDEN(EventGame, "record_event_game", "a:int b:str c:str d:int e:int", m.a = 1500, m.b = "u1",
                m.c = "Ann", m.d = 3, m.e = 7);
VOIDRUSH_GOLDEN(LiveOps, "record_live_ops", "id:int reference:str referenceShip:str price:int", m.id = 2,
                m.reference = "pack_a", m.referenceShip = "ship_7", m.price = 199);
// The leading underscores are part of the wire keys, so tidying the member names would change the
// format.
VOIDRUSH_GOLDEN(Mini_RentPack, "record_mini_rent_pack", "_id:int index:int _reference:str _price1:int _price2:int",
                m._id = 3, m.index = 1, m._reference = "rent_3", m._price1 = 50, m._price2 = 90);
// Keys are case-sensitive: Content and Url start with a capital, type does not.
VOIDRUSH_GOLDEN(Message, "record_message", "Content:str Url:str type:int", m.Content = "Welcome back",
                m.Url = "", m.type = 1);
VOIDRUSH_GOLDEN(DataBestSale, "record_data_best_sale",
                "outOfDate:str type:int typeDevice:int totalDaySale:int typeCrystalBestSale:int",
                m.outOfDate = "2026/01/20", m.type = 2, m.typeDevice = 1, m.totalDaySale = 3,
                m.typeCrystalBestSale = 1);
// The switches are integers and not bools. The six that the sample leaves unassigned are still
// written, which is why the layout lists all ten keys.
VOIDRUSH_GOLDEN(ControlFirebaseDatabase, "record_control_firebase_database",
                "isEvent:int isListGive:int isMessage:int isGiveForAllUser:int isGiveByCheck:int isLiveOps:int "
                "isBossMode:int isBestSale:int isUseDataDecode:int isClan:int",
                m.isEvent = 1, m.isMessage = 1, m.isLiveOps = 1, m.isClan = 1);
}  // namespace
