// Golden bodies of the tournament, PvP, event and world-boss, leaderboard, profile and content
// messages. Members that may hold no object are left empty where that is what a sender or an
// answer carries, so the files show them as nil.
#include "Golden.h"
#include "backend/messages/EventMessages.h"
#include "backend/messages/ExtMessages.h"
#include "backend/messages/LeaderboardMessages.h"
#include "backend/messages/PvPMessages.h"
#include "backend/messages/TournamentMessages.h"

namespace {
using namespace VaskClientLib::Message::Impl;
using namespace VaskClientLib::Message::Impl::Tournament;
using namespace VaskClientLib::Message::Impl::PvPBalance;
using namespace VaskClientLib::Message::Impl::WorldBoss;
using namespace VaskClientLib::Message::Impl::Event;
using namespace VaskClientLib::Message::Impl::Ext;
namespace Data = VaskClientLib::Data;

// --- tournament ---
VOIDRUSH_GOLDEN(ReadTournamentConfigRequest, "tournament_read_config_request", "type:int date:str league:int version:int",
                m.date = "2026/01/15", m.league = 2, m.version = 1);
// The config must be assigned before numTour is set through the arrow, because until then there is
// no object to reach into. One default reward is enough to make rankRewards an array.
VOIDRUSH_GOLDEN(ReadTournamentConfigResponse, "tournament_read_config_response",
                "status:int config:map league:int rankRewards:array", m.config = Data::TournamentConfig{},
                m.config->numTour = 3, m.league = 2,
                m.rankRewards = std::vector<Data::TournamentReward>{Data::TournamentReward{}});
// Same type as the case above, but refused: config and rankRewards are never assigned and become
// nil, while league, a plain number, is still written.
VOIDRUSH_GOLDEN(ReadTournamentConfigResponse, "tournament_read_config_refused",
                "status:int config:nil league:int rankRewards:nil", m.status = 501);
VOIDRUSH_GOLDEN(PlayTournamentRequest, "tournament_play_request", "type:int date:str start:str gold:int league:int",
                m.date = "2026/01/15", m.start = "10:00", m.gold = 500, m.league = 1);
// Despite its plural name, rewards is a count here, as players is, and so an int rather than an
// array.
VOIDRUSH_GOLDEN(PlayTournamentResponse, "tournament_play_response", "status:int players:int rewards:int fee:int",
                m.players = 40, m.rewards = 3, m.fee = 500);
// Braces do not protect commas from the preprocessor, so the score initializer reaches the macro
// in pieces. It works only because the macro accepts a variable number of arguments and puts them
// back together.
VOIDRUSH_GOLDEN(UpdateTopTournamentRequest, "tournament_update_top_request",
                "type:int score:map date:str start:str size:int league:int",
                m.score = Data::TournamentUserScore{"u1", "Ann", 48, "10:42:07"}, m.date = "2026/01/15",
                m.start = "10:00", m.size = 10, m.league = 1);
// A default detail is still an object and gives a map; the read answer below leaves it unset and
// gives nil.
VOIDRUSH_GOLDEN(UpdateTopTournamentResponse, "tournament_update_top_response", "status:int detail:map",
                m.detail = Data::TournamentDetail{});
// No league is assigned, yet the shape still expects an int for it.
VOIDRUSH_GOLDEN(ReadTournamentDetailRequest, "tournament_read_detail_request",
                "type:int date:str start:str size:int league:int", m.date = "2026/01/15", m.start = "10:00",
                m.size = 10);
VOIDRUSH_GOLDEN(ReadTournamentDetailResponse, "tournament_read_detail_response", "status:int detail:nil");
// The start time has seconds here, unlike the "10:00" of the other tournament requests. Both are
// str in the shape, so only the body shows the difference. The score is filled by position, and
// "u1" comes fourth, not first as in TournamentUserScore.
VOIDRUSH_GOLDEN(UpdateTopAllTournamentRequest, "tournament_update_top_all_request",
                "type:int score:map date:str start:str league:int",
                m.score = Data::TournamentAllScore{"t1", "Ann", 310, "u1", "vn"}, m.date = "2026/01/15",
                m.start = "10:00:00", m.league = 1);
// The two reward kinds differ on the wire: bonusType is text, chestType a number.
VOIDRUSH_GOLDEN(UpdateTopAllTournamentResponse, "tournament_update_top_all_response",
                "status:int prizeState:int rank:int prize:int bonusType:str chestType:int chests:int", m.prizeState = 1,
                m.rank = 2, m.prize = 500, m.bonusType = "Gold", m.chestType = 1, m.chests = 1);
VOIDRUSH_GOLDEN(ReadTopAllTournamentRequest, "tournament_read_top_all_request", "type:int userId:str size:int",
                m.userId = "u1", m.size = 100);
// An assigned but empty vector is an array, not nil. The rank is text and can be present with no
// records.
VOIDRUSH_GOLDEN(ReadTopAllTournamentResponse, "tournament_read_top_all_response", "status:int records:array rank:str",
                m.records = std::vector<Data::TournamentAllScore>{}, m.rank = "17");

// --- PvP ---
VOIDRUSH_GOLDEN(UpdatePvPLeaderboardRequest, "pvp_update_leaderboard_request", "type:int score:map",
                m.score = Data::PvPUserScore{});
// The user is under userId here, while several other PvP requests use id. The badge enum is
// written as a number.
VOIDRUSH_GOLDEN(QueryPvPLeaderboardRequest, "pvp_query_leaderboard_request",
                "type:int userId:str global:bool badge:int size:int", m.userId = "u1", m.global = true,
                m.badge = PvPBadge::Gold, m.size = 50);
// Nothing is assigned: records becomes nil, but rank is still a str, so its default is a text and
// not an absent value.
VOIDRUSH_GOLDEN(QueryPvPLeaderboardResponse, "pvp_query_leaderboard_response", "status:int records:nil rank:str");
// The platform is not assigned and keeps its default, which is still written as an int.
VOIDRUSH_GOLDEN(PvPBalanceTrafficRequest, "pvp_balance_traffic_request",
                "type:int id:str cp:int mode:int bet:int betType:int winCount:int loseCount:int lang:str pvpPoint:int "
                "photonVersion:int platform:int",
                m.id = "u1", m.cp = 45000, m.mode = 5, m.bet = 1000, m.betType = BetType::Crystal, m.winCount = 4,
                m.loseCount = 2, m.lang = "English", m.pvpPoint = 1500, m.photonVersion = 25);
// Only idx is set. The three texts are expected as str even so, unlike opId in
// ValidatePvPPrivilegeRequest, which is nil when unset.
VOIDRUSH_GOLDEN(PvPBalanceTrafficResponse, "pvp_balance_traffic_response",
                "status:int idx:int msg:str msgCode:str actionLink:str", m.idx = 3);
// The counters are called win and lose here, but winCount and loseCount in
// PvPBalanceTrafficRequest; the keys are not interchangeable.
VOIDRUSH_GOLDEN(PvPArenaMatchingRequest, "pvp_arena_matching_request", "type:int id:str win:int lose:int cp:int",
                m.id = "u1", m.win = 4, m.lose = 1, m.cp = 45000);
// A refusal keeps the same fields as a success, so idx is still there, here as a negative number.
VOIDRUSH_GOLDEN(PvPArenaMatchingResponse, "pvp_arena_matching_response",
                "status:int idx:int msg:str msgCode:str actionLink:str", m.idx = -1, m.status = 501);
VOIDRUSH_GOLDEN(PushPvPArenaRequest, "pvp_push_arena_request", "type:int record:map", m.record = Data::PvPArenaRecord{});
VOIDRUSH_GOLDEN(ReadTopPvPArenaRequest, "pvp_read_top_arena_request", "type:int userId:str size:int",
                m.userId = "u1", m.size = 40);
// The shape says only that records is an array; what is inside the default record shows in the
// body alone.
VOIDRUSH_GOLDEN(ReadTopPvPArenaResponse, "pvp_read_top_arena_response", "status:int records:array rank:str",
                m.records = std::vector<Data::PvPArenaRecord>{Data::PvPArenaRecord{}}, m.rank = "3");
VOIDRUSH_GOLDEN(StorePvPHistoryRequest, "pvp_store_history_request", "type:int record:map",
                m.record = Data::PvPHistory{});
// Leaving opId unset is the point of this case: the key stays in the body with nil as its value.
VOIDRUSH_GOLDEN(ValidatePvPPrivilegeRequest, "pvp_validate_privilege_request", "type:int id:str opId:nil",
                m.id = "u1");
VOIDRUSH_GOLDEN(ValidatePvPPrivilegeResponse, "pvp_validate_privilege_response",
                "status:int ok:bool releaseTime:int msg:str msgCode:str", m.ok = false, m.releaseTime = 1768471200900,
                m.msg = "Banned until tomorrow", m.msgCode = "msg_pvp_banned");
VOIDRUSH_GOLDEN(StorePvPUserHistoryRequest, "pvp_store_user_history_request", "type:int record:map",
                m.record = Data::PvPUserHistory{});
// Skipping 20 with a limit of 10 passes over two full pages and asks for the third.
VOIDRUSH_GOLDEN(ReadPvPUserHistoryRequest, "pvp_read_user_history_request", "type:int id:str skip:int limit:int",
                m.id = "u1", m.skip = 20, m.limit = 10);
// An empty history is an empty array with a total of 0, so the two agree.
VOIDRUSH_GOLDEN(ReadPvPUserHistoryResponse, "pvp_read_user_history_response", "status:int records:array total:int",
                m.records = std::vector<Data::PvPUserHistory>{}, m.total = 0);
VOIDRUSH_GOLDEN(ReadPvPRandomInfoRequest, "pvp_read_random_info_request", "type:int");
// Both times are in milliseconds: 5000 is five seconds and 86400000 is 24 hours, which still fits
// a signed 32-bit integer.
VOIDRUSH_GOLDEN(ReadPvPRandomInfoResponse, "pvp_read_random_info_response",
                "status:int enable:bool ontime:bool tillEndMs:int tillNextMs:int", m.enable = true, m.ontime = true,
                m.tillEndMs = 5000, m.tillNextMs = 86400000);
VOIDRUSH_GOLDEN(PvPRandomTrafficRequest, "pvp_random_traffic_request", "type:int data:map", m.data = UserShip{});
// Has the fields of PvPBalanceTrafficResponse in the same order, then adds shipId and skinId at
// the end.
VOIDRUSH_GOLDEN(PvPRandomTrafficResponse, "pvp_random_traffic_response",
                "status:int idx:int msg:str msgCode:str actionLink:str shipId:int skinId:int", m.idx = 2, m.shipId = 7,
                m.skinId = 1);

// --- world boss and event ---
VOIDRUSH_GOLDEN(ReadWorldBossConfigRequest, "boss_read_config_request", "type:int timestamp:int",
                m.timestamp = 1768471200900);
VOIDRUSH_GOLDEN(ReadWorldBossConfigResponse, "boss_read_config_response", "status:int boss:map",
                m.boss = WorldBossConfig{});
// The purchase fields are not assigned, but buyPrice and buyId are still expected as int and str.
VOIDRUSH_GOLDEN(JoinWorldBossRequest, "boss_join_request", "type:int bossId:int left:bool buyPrice:int buyId:str",
                m.bossId = 9, m.left = true);
// Second case for the same type, told apart by its case name. It fills the purchase fields and
// leaves the left flag at its default; the shape is the same.
VOIDRUSH_GOLDEN(JoinWorldBossRequest, "boss_join_buy_request", "type:int bossId:int left:bool buyPrice:int buyId:str",
                m.bossId = 9, m.buyPrice = 12000, m.buyId = "a1b2c3d4e5f60718");
VOIDRUSH_GOLDEN(JoinWorldBossResponse, "boss_join_response", "status:int boss:nil boughtPrice:int");
// The boughtPrice of 12000 matches the buyPrice in the buying request, and the boss is now a map
// where the plain join answer has nil.
VOIDRUSH_GOLDEN(JoinWorldBossResponse, "boss_join_bought_response", "status:int boss:map boughtPrice:int",
                m.boss = WorldBossConfig{}, m.boughtPrice = 12000);
// The last number, 3000000000, is above the signed 32-bit limit of 2147483647, so this case needs
// a 64-bit field. The 9 inside the user is the boss id used by the join requests.
VOIDRUSH_GOLDEN(DamageWorldBossRequest, "boss_damage_request", "type:int user:map size:int",
                m.user = WorldBossUser{"u1", "Ann", 9, 125000, 3000000000LL}, m.size = 20);
VOIDRUSH_GOLDEN(DamageWorldBossResponse, "boss_damage_response", "status:int records:array rank:str boss:map",
                m.records = std::vector<WorldBossUser>{}, m.rank = "5", m.boss = WorldBossConfig{});
VOIDRUSH_GOLDEN(ReadTopWorldBossRequest, "boss_read_top_request", "type:int id:str bossId:int size:int", m.id = "u1",
                m.bossId = 9, m.size = 20);
VOIDRUSH_GOLDEN(ReadTopWorldBossResponse, "boss_read_top_response", "status:int records:nil rank:str");
VOIDRUSH_GOLDEN(GetEventInfoRequest, "event_get_info_request",
                "type:int id:str eventId:int size:int timestamp:int version:int", m.id = "u1", m.eventId = 4,
                m.size = 50, m.timestamp = 1768471200900, m.version = 3);
// One array holds a default record and the other is empty; the shape shows both simply as array.
VOIDRUSH_GOLDEN(GetEventInfoResponse, "event_get_info_response",
                "status:int records:array rank:str info:map rankRewards:array",
                m.records = std::vector<EventGame>{EventGame{}}, m.rank = "2", m.info = EventInfo{},
                m.rankRewards = std::vector<Data::EventAward>{});
// The initializer starts with the number 1500 and has the id second, whereas WorldBossUser starts
// with the id. The eventId travels beside evt, not inside it.
VOIDRUSH_GOLDEN(PushEventRequest, "event_push_request", "type:int eventId:int evt:map", m.eventId = 4,
                m.evt = EventGame{1500, "u1", "Ann", 3, 7});
VOIDRUSH_GOLDEN(GetTopEventRequest, "event_get_top_request", "type:int id:str eventId:int size:int", m.id = "u1",
                m.eventId = 4, m.size = 50);
VOIDRUSH_GOLDEN(GetTopEventResponse, "event_get_top_response", "status:int records:nil rank:str");
// Carries the same fields and values as GetTopEventRequest, so only the type can tell the two
// bodies apart.
VOIDRUSH_GOLDEN(GetAwardEventRequest, "event_get_award_request", "type:int id:str eventId:int size:int", m.id = "u1",
                m.eventId = 4, m.size = 50);
VOIDRUSH_GOLDEN(GetAwardEventResponse, "event_get_award_response", "status:int award:map",
                m.award = Data::EventAward{});
// Without an award the field is nil, not a default object, and the status is 403.
VOIDRUSH_GOLDEN(GetAwardEventResponse, "event_get_award_had_rewarded", "status:int award:nil", m.status = 403);
VOIDRUSH_GOLDEN(ClaimAwardEventRequest, "event_claim_award_request", "type:int id:str eventId:int", m.id = "u1",
                m.eventId = 4);
// The answer to a claim holds no award; that object is carried by GetAwardEventResponse.
VOIDRUSH_GOLDEN(ClaimAwardEventResponse, "event_claim_award_response", "status:int");

// --- leaderboards, profile, content ---
VOIDRUSH_GOLDEN(UpdateLeaderboardRequest, "leaderboard_update_request", "type:int score:map",
                m.score = Data::UserScore{});
// The country is sent along with global set to false.
VOIDRUSH_GOLDEN(QueryLeaderboardRequest, "leaderboard_query_request", "type:int id:str global:bool idCountry:str size:int",
                m.id = "u1", m.global = false, m.idCountry = "vn", m.size = 100);
// The caller's own score in mine is separate from records, so it can be present while the list is
// empty.
VOIDRUSH_GOLDEN(QueryLeaderboardResponse, "leaderboard_query_response", "status:int records:array rank:str mine:map",
                m.records = std::vector<Data::UserScore>{}, m.rank = "120", m.mine = Data::UserScore{});
// The friend ids go as a list of texts under the key fId.
VOIDRUSH_GOLDEN(QueryLeaderboardFriendRequest, "leaderboard_query_friend_request", "type:int id:str fId:array",
                m.id = "u1", m.fId = std::vector<std::string>{"f1", "f2"});
VOIDRUSH_GOLDEN(ReadTopEndlessRequest, "leaderboard_read_top_endless_request", "type:int id:str size:int", m.id = "u1",
                m.size = 100);
VOIDRUSH_GOLDEN(GetUserScoreRequest, "profile_get_user_score_request", "type:int id:str", m.id = "fb123");
VOIDRUSH_GOLDEN(GetUserScoreResponse, "profile_get_user_score_response",
                "status:int user:map rankGlobal:str rankCountry:str", m.user = Data::UserScore{}, m.rankGlobal = "1200",
                m.rankCountry = "45");
// The second value of SavedData is the two-character text {} and not a nested object. The device
// type sits next to data, outside the map, and is written as a number.
VOIDRUSH_GOLDEN(SaveGameRequest, "ext_save_game_request", "type:int data:map deviceType:int",
                m.data = Data::SavedData{"u1", "{}"}, m.deviceType = Data::DeviceType::ANDROID);
VOIDRUSH_GOLDEN(LoadGameRequest, "ext_load_game_request", "type:int id:str deviceType:int", m.id = "u1",
                m.deviceType = Data::DeviceType::ANDROID);
// An answer without a saved game still has the data key, with nil as its value.
VOIDRUSH_GOLDEN(LoadGameResponse, "ext_load_game_response", "status:int data:nil");
VOIDRUSH_GOLDEN(GetLiveOpsRequest, "ext_get_live_ops_request", "type:int");
VOIDRUSH_GOLDEN(GetLiveOpsResponse, "ext_get_live_ops_response", "status:int data:map", m.data = LiveOps{});
VOIDRUSH_GOLDEN(GetRentRequest, "ext_get_rent_request", "type:int");
VOIDRUSH_GOLDEN(GetRentResponse, "ext_get_rent_response", "status:int data:nil");
VOIDRUSH_GOLDEN(GetMessageRequest, "ext_get_message_request", "type:int");
// The leading :: selects the type Message at global scope instead of the namespace
// VaskClientLib::Message.
VOIDRUSH_GOLDEN(GetMessageResponse, "ext_get_message_response", "status:int data:map",
                m.data = ::Message{"Welcome back", "", 1});
VOIDRUSH_GOLDEN(GetTutorialRequest, "ext_get_tutorial_request", "type:int");
// The JSON stays one text with its quotes inside, so the shape has str here and not map.
VOIDRUSH_GOLDEN(GetTutorialResponse, "ext_get_tutorial_response", "status:int json:str", m.json = "{\"links\":[]}");
VOIDRUSH_GOLDEN(GetGiftcodeAwardRequest, "ext_get_giftcode_award_request", "type:int code:str claimId:str", m.code = "SPRING24",
                m.claimId = "c0ffee-1");
VOIDRUSH_GOLDEN(GetGiftcodeAwardResponse, "ext_get_giftcode_award_response", "status:int data:map",
                m.data = Data::Giftcode{});
VOIDRUSH_GOLDEN(GetDataBestSaleRequest, "ext_get_data_best_sale_request", "type:int");
VOIDRUSH_GOLDEN(GetDataBestSaleResponse, "ext_get_data_best_sale_response", "status:int data:map",
                m.data = DataBestSale{});
VOIDRUSH_GOLDEN(GetControlFirebaseRequest, "ext_get_control_firebase_request", "type:int");
// Assigning even a default object is what makes data a map; GetRentResponse leaves it unset and
// gets nil.
VOIDRUSH_GOLDEN(GetControlFirebaseResponse, "ext_get_control_firebase_response", "status:int data:map",
                m.data = ControlFirebaseDatabase{});
}  // namespace
