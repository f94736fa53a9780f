// The backend's data records on the wire: every record is one map keyed by its member names in
// declaration order, enumerations travel as numbers, and what a peer leaves out keeps its
// default.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/messages/DeviceType.h"
#include "backend/messages/records/ContentRecords.h"
#include "backend/messages/records/EventRecords.h"
#include "backend/messages/records/LeaderboardRecords.h"
#include "backend/messages/records/PvPRecords.h"
#include "backend/messages/records/RewardRecords.h"
#include "backend/messages/records/TournamentRecords.h"
#include "engine/input/Device.h"
#include "engine/net/MsgPack.h"
#include "support/EngineTest.h"

namespace {

using namespace VaskClientLib::Data;

// The keys of the map a record packs to, in the order written.
template <typename T>
std::vector<std::string> KeysOf(const T& record) {
    // The bytes are unpacked as a plain MessagePack object and not as T, because decoding into the
    // record would hide the order of the keys. Each key is copied into a string, since the
    // unpacked object belongs to the handle and goes away with it.
    const auto bytes = engine::net::Pack(record);
    msgpack::object_handle handle = msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<std::string> keys;
    const msgpack::object& map = handle.get();
    EXPECT_EQ(map.type, msgpack::type::MAP);
    for (uint32_t i = 0; i < map.via.map.size; ++i) keys.push_back(map.via.map.ptr[i].key.as<std::string>());
    return keys;
}

template <typename T>
T RoundTrip(const T& record) {
    // ASSERT macros cannot be used in a function that returns a value, so a failed decode is
    // reported with EXPECT and a default record is returned, which lets the caller's checks carry
    // on.
    auto decoded = engine::net::TryUnpack<T>(engine::net::Pack(record));
    EXPECT_TRUE(decoded.ok()) << decoded.error;
    return decoded.ok() ? *decoded : T{};
}

using Keys = std::vector<std::string>;

// Default records are enough here, because members are written whether or not they were set.
// Renaming, adding or reordering a member changes the keys and fails this test.
TEST(BackendRecordsTest, EveryRecordIsAMapOfItsMemberNamesInOrder) {
    EXPECT_EQ(KeysOf(Reward{}), (Keys{"rewardType", "amount"}));
    EXPECT_EQ(KeysOf(TournamentReward{}), (Keys{"rewards"}));
    EXPECT_EQ(KeysOf(EventAward{}), (Keys{"rewards"}));
    EXPECT_EQ(KeysOf(Giftcode{}), (Keys{"code", "enable", "type", "used", "Tit", "Set1", "Set2", "Set3"}));
    EXPECT_EQ(KeysOf(PvPArenaRecord{}), (Keys{"id", "nickname", "userId", "win", "lose", "timestamp", "countryCode"}));
    EXPECT_EQ(KeysOf(PvPHistory{}), (Keys{"id", "opId", "bet", "betType", "playTime", "win", "timestamp"}));
    // The expected list must stay in step with the layout of this record's golden registration,
    // which names the same 19 keys.
    EXPECT_EQ(KeysOf(PvPUserHistory{}),
              (Keys{"id", "name", "opIds", "opNames", "bet", "betType", "playTime", "win", "timestamp", "pvpId",
                    "winIds", "pvpType", "cp", "bestSpaceShip", "countryCode", "opCp", "opBestSpaceShip",
                    "opCountryCode", "change"}));
    EXPECT_EQ(KeysOf(PvPUserScore{}), (Keys{"id", "nickname", "userId", "pvpPoint", "stars", "rank", "badge"}));
    EXPECT_EQ(KeysOf(SavedData{}), (Keys{"id", "data"}));
    EXPECT_EQ(KeysOf(TournamentAllScore{}), (Keys{"id", "nickname", "score", "userId", "countryCode"}));
    EXPECT_EQ(KeysOf(TournamentConfig{}), (Keys{"level", "req", "bonusType", "date", "numTour", "startTime", "playDur",
                                                "rewardDur", "waitDur"}));
    EXPECT_EQ(KeysOf(TournamentUserScore{}), (Keys{"id", "nickname", "wave", "maTime"}));
    EXPECT_EQ(KeysOf(TournamentDetail{}), (Keys{"records", "players", "rewards"}));
    // The one-letter keys are the literal member names, so giving a member a longer name would
    // break peers that still use the short one.
    EXPECT_EQ(KeysOf(UserScore{}),
              (Keys{"n", "a", "b", "c", "d", "e", "f", "g", "h", "winRate", "k", "idCountry", "timeSpan", "pvpPoint",
                    "listSpaceShip", "listCard", "listMiniShip", "vip", "clanName", "clanAvatar", "clanAvatarVip",
                    "weight"}));
    EXPECT_EQ(KeysOf(UserShip{}), (Keys{"userId", "ships", "skins", "power"}));
    EXPECT_EQ(KeysOf(WorldBossConfig{}), (Keys{"id", "beginTime", "endTime", "bossType", "startHp", "currHp", "dead",
                                               "userCount", "description", "luckyUser"}));
    EXPECT_EQ(KeysOf(WorldBossUser{}), (Keys{"id", "name", "bossId", "damage", "totalDamage"}));
    EXPECT_EQ(KeysOf(EventInfo{}), (Keys{"id", "beginTime", "endTime", "enable"}));
    EXPECT_EQ(KeysOf(EventGame{}), (Keys{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(KeysOf(LiveOps{}), (Keys{"id", "reference", "referenceShip", "price"}));
    EXPECT_EQ(KeysOf(Mini_RentPack{}), (Keys{"_id", "index", "_reference", "_price1", "_price2"}));
    EXPECT_EQ(KeysOf(Message{}), (Keys{"Content", "Url", "type"}));
    EXPECT_EQ(KeysOf(DataBestSale{}), (Keys{"outOfDate", "type", "typeDevice", "totalDaySale", "typeCrystalBestSale"}));
    EXPECT_EQ(KeysOf(ControlFirebaseDatabase{}),
              (Keys{"isEvent", "isListGive", "isMessage", "isGiveForAllUser", "isGiveByCheck", "isLiveOps",
                    "isBossMode", "isBestSale", "isUseDataDecode", "isClan"}));
}

TEST(BackendRecordsTest, FilledRecordsComeBackWhole) {
    // Only some members are filled: text and number arrays, two enumerations, a timestamp beyond
    // 32 bits and a negative number.
    PvPUserHistory history;
    history.id = "p1";
    history.opIds = {"p2", "p3"};
    history.opCp = {1200, 3400};
    history.betType = BetType::Crystal;
    history.pvpType = PVPType::PVP1vs1ClanTour;
    history.timestamp = 1'700'000'000'123;
    history.change = -12;
    const PvPUserHistory back = RoundTrip(history);
    EXPECT_EQ(back.opIds, history.opIds);
    EXPECT_EQ(back.opCp, history.opCp);
    EXPECT_EQ(back.betType, BetType::Crystal);
    EXPECT_EQ(back.pvpType, PVPType::PVP1vs1ClanTour);
    EXPECT_EQ(back.timestamp, history.timestamp);
    EXPECT_EQ(back.change, -12);

    TournamentReward band;
    // The rewards are records inside an array, so this covers decoding a list of nested maps.
    band.rewards = {Reward{RewardType::PERCENT_GOLD, 12.5f}, Reward{RewardType::EPIC_CHEST, 1.0f}};
    const TournamentReward bandBack = RoundTrip(band);
    // The size check stops the test before the elements are indexed, in case the list came back
    // short.
    ASSERT_EQ(bandBack.rewards.size(), 2u);
    EXPECT_EQ(bandBack.rewards[0].rewardType, RewardType::PERCENT_GOLD);
    EXPECT_FLOAT_EQ(bandBack.rewards[0].amount, 12.5f);

    // 64-bit members keep values beyond 32 bits.
    UserScore score("Ann", 1, 2, 3, 4, 5, 6, 7, 8, 0.75f, "u1", "vn", 9, 10, 1234567890123LL, 98765432101LL, 12345, 11);
    const UserScore scoreBack = RoundTrip(score);
    EXPECT_EQ(scoreBack.listSpaceShip, 1234567890123LL);
    EXPECT_EQ(scoreBack.listCard, 98765432101LL);
    EXPECT_FLOAT_EQ(scoreBack.winRate, 0.75f);
    // Comparing the text forms checks many members at once. The win rate is not part of that text,
    // which is why it has its own check above.
    EXPECT_EQ(scoreBack.ToString(), score.ToString());
}

TEST(BackendRecordsTest, EnumerationsTravelAsTheirNumbers) {
    PvPUserScore score;
    score.badge = PvPBadge::Platinum;
    const auto bytes = engine::net::Pack(score);
    msgpack::object_handle handle = msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const auto& map = handle.get().via.map;
    // badge is the last member declared, so it is the last entry of the map.
    const auto& badge = map.ptr[map.size - 1];
    EXPECT_EQ(badge.key.as<std::string>(), "badge");
    // The type is checked before the value, so an enumeration written by name would fail here.
    EXPECT_EQ(badge.val.type, msgpack::type::POSITIVE_INTEGER);
    EXPECT_EQ(badge.val.as<int>(), 4);

    // These numbers are shared with the peer and may have gaps or be negative, so inserting an
    // enumerator must not shift them.
    EXPECT_EQ(static_cast<int>(EventStt::TIME_OUT_OF_RANGE), -2);
    EXPECT_EQ(static_cast<int>(DeviceType::FACEBOOK), 3);
    EXPECT_EQ(static_cast<int>(GiftcodeType::MULTI_TIME), 1);
}

TEST(BackendRecordsTest, AUserScoreWithoutWinRateOrWeightKeepsZero) {
    // A peer's map with only the name and score.
    std::vector<uint8_t> bytes;
    {
        msgpack::sbuffer buffer;
        msgpack::packer<msgpack::sbuffer> pk(buffer);
        // The header promises two entries, so exactly two key and value pairs must follow: n with
        // "Bo", and a with 77.
        pk.pack_map(2);
        pk.pack(std::string("n"));
        pk.pack(std::string("Bo"));
        pk.pack(std::string("a"));
        pk.pack(77);
        // The bytes are copied out because the buffer is destroyed at the end of this block.
        bytes.assign(buffer.data(), buffer.data() + buffer.size());
    }
    // The decoder accepts a map that lacks most of the record's keys and leaves the missing
    // members at their defaults.
    const auto decoded = engine::net::TryUnpack<UserScore>(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded->n, "Bo");
    EXPECT_EQ(decoded->a, 77);
    EXPECT_EQ(decoded->winRate, 0.0f);
    EXPECT_EQ(decoded->weight, 0);
}

TEST(BackendRecordsTest, TextForms) {
    // In text the badge appears by name, here None, while on the wire it is a number.
    EXPECT_EQ(PvPUserScore{}.ToString(),
              "PvPUserScore [id=, nickname=, userId=, pvpPoint=0, stars=0, rank=0, badge=None]");
    // The values are given in member order, so moving a member would change what they fill.
    PvPUserScore score{"r1", "Kai", "u9", 1500, 3, 12, PvPBadge::Diamond};
    EXPECT_EQ(score.ToString(),
              "PvPUserScore [id=r1, nickname=Kai, userId=u9, pvpPoint=1500, stars=3, rank=12, badge=Diamond]");

    // The text uses other labels than the wire keys: n is printed as username, a = 100 as score, b
    // = 25 as highwave and k as id. winRate, passed as 0.5, does not appear in the text at all.
    UserScore user("Ann", 100, 25, 40, 90, 5000, 1, 2, 3, 0.5f, "u1", "vn", 7, 1200, 1100000000LL, 12345678901LL,
                   11111111, 4);
    user.clanName = "Wolves";  // not in the text form
    EXPECT_EQ(user.ToString(),
              "UserScore [username=Ann, score=100, highwave=25, level=40, sumstar=90, powercombat=5000, limit=1, "
              "power=2, space=3, id=u1, idCountry=vn, timeSpan=7, pvpPoint=1200, listSpaceShip=1100000000, "
              "listCard=12345678901, listMiniShip=11111111, vip=4]");
    // The id has no member of its own; SetId and GetId work on k, the key it travels under.
    user.SetId("u2");
    EXPECT_EQ(user.GetId(), "u2");
    EXPECT_EQ(user.k, "u2");
}

TEST(BackendRecordsTest, AGiftcodeAwardCopiesTheTitleAndSets) {
    Giftcode code;
    code.code = "SPRING24";
    // The title and the first two sets hold different texts, so a copy that mixed them up would be
    // noticed.
    code.Tit = "Spring";
    code.Set1 = "1,100";
    code.Set2 = "2,5";
    code.Set3 = "";
    const Award award = code.getAward();
    EXPECT_EQ(award.Tit, "Spring");
    EXPECT_EQ(award.Set1, "1,100");
    EXPECT_EQ(award.Set2, "2,5");
    EXPECT_EQ(award.Set3, "");
}

class PvPHistoryParseTest : public testsupport::EngineTest {};

TEST_F(PvPHistoryParseTest, TwoDevicesGiveRecordsThatDifferOnlyInTheirId) {
    // Parse takes no id argument: the record's id comes from the device identifier in force at the
    // time of the call.
    const PvPHistory first = PvPHistory::Parse("op7", BetType::Crystal, 50, true);
    // The identifier has to change between the two calls, otherwise both records would carry the
    // same id.
    engine::Device::SetDeviceUniqueIdentifier("second-device");
    const PvPHistory second = PvPHistory::Parse("op7", BetType::Crystal, 50, true);
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(second.id, "second-device");
    PvPHistory same = second;
    // With the id made equal, identical packed bytes prove that no other written member differs,
    // without comparing the members one by one.
    same.id = first.id;
    EXPECT_EQ(engine::net::Pack(same), engine::net::Pack(first));
    EXPECT_EQ(first.opId, "op7");
    EXPECT_EQ(first.bet, 50);
    EXPECT_TRUE(first.win);
    EXPECT_EQ(first.betType, BetType::Crystal);
    // Parse leaves the play time and the timestamp at zero, so a caller that needs them must fill
    // them in itself.
    EXPECT_EQ(first.playTime, 0);
    EXPECT_EQ(first.timestamp, 0);
}

}  // namespace
