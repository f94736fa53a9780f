// Clan statuses as the player reads them, and the clan aid rules: what the player can give,
// and what giving and receiving change in their stock.
#include <gtest/gtest.h>

#include <string>

#include "backend/PeyroRequestBehaviour.h"
#include "engine/Prefs.h"
#include "framework/localization/LocalizationManager.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "support/EngineTest.h"

namespace {

// Checks the texts of clan statuses, the leader test and the clan aid rules by calling
// PeyroRequestBehaviour's static functions directly. This fixture loads the English texts first,
// so that a status can be followed from number to key to text. The aid tests use the second
// fixture and work on the static counts of ItemManager and GoldInapp and on the stored ship
// pieces. They compare absolute amounts, so they need those counts to start at zero.
class ClanStatusTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The language is set before the manager is asked for, so the language of the machine
        // running the test does not decide the texts.
        Localization::LocalizationManager::SetSystemLanguage(Localization::SystemLanguage::English);
        Localization::LocalizationManager::Instance();
        StepFrames(1);
    }
    static std::string Text(std::string_view key) {
        // Looks the key up without going through a status, which gives the tests an expected text
        // that does not depend on the conversion they check.
        return Localization::LocalizationManager::Instance()->GetLocalizedValue(key);
    }
};

TEST_F(ClanStatusTest, EveryStatusGetsItsText) {
    // Key numbers do not follow the status numbers (107 has res_stt11, 110 has res_stt23), so the
    // pairs are written out and not computed.
    const struct {
        int status;
        const char* key;
    } cases[] = {
        {1, "res_stt01"},    {100, "res_stt03"},  {101, "res_stt04"},  {102, "res_stt05"},  {103, "res_stt06"},
        {104, "res_stt07"},  {105, "res_stt08"},  {106, "res_stt09"},  {107, "res_stt11"},  {108, "res_stt12"},
        {110, "res_stt23"},  {111, "res_stt21"},  {112, "res_stt22"},  {113, "res_stt24"},  {114, "res_stt30"},
        {115, "res_stt29"},  {116, "res_stt25"},  {117, "res_stt26"},  {118, "res_stt27"},  {119, "res_stt28"},
        {122, "res_stt31"},  {1000, "res_stt13"}, {1001, "res_stt14"}, {1002, "res_stt15"}, {1003, "res_stt16"},
        {1004, "res_stt17"}, {1005, "res_stt18"}, {1006, "res_stt19"}, {1007, "res_stt20"},
        // Statuses without a text of their own, and numbers no status has.
        {0, "res_stt02"},    {109, "res_stt02"},  {120, "res_stt02"},  {121, "res_stt02"},  {888, "res_stt02"},
        {900, "res_stt02"},  {999, "res_stt02"},  {12345, "res_stt02"}, {-1, "res_stt02"},
    };
    for (const auto& c : cases) {
        // The key and the text are checked apart: a wrong row in the mapping fails here, a wrong
        // conversion fails at the text.
        EXPECT_EQ(PeyroRequestBehaviour::ClanSttKey(c.status), c.key) << c.status;
        const std::string text = PeyroRequestBehaviour::ConvertClanSttToString(c.status);
        EXPECT_EQ(text, Text(c.key)) << c.status;
        // The shipped English file has the text: the look-up does not fall back to the key.
        EXPECT_NE(text, c.key) << c.status;
        EXPECT_FALSE(text.empty()) << c.status;
    }
    // These lines are logged by the calls in the loop above, so the counts must be read after it.
    // At least one is asked for, not exactly one.
    EXPECT_GE(log.Count("NOT_TIME_TO_KICK"), 1);
    EXPECT_GE(log.Count("12345"), 1);
}

TEST_F(ClanStatusTest, TheLeaderIsThePlayerWhoseIdLeadsTheClan) {
    GAMESTATE::user_id = "u1";
    GAMESTATE::idLeader = "u2";
    // Two different ids are tried before the equal ones, so a function that returned true whenever
    // both are set would fail.
    EXPECT_FALSE(PeyroRequestBehaviour::CheckLeaderClan());
    GAMESTATE::idLeader = "u1";
    EXPECT_TRUE(PeyroRequestBehaviour::CheckLeaderClan());
}

class ClanAidTest : public testsupport::EngineTest {
protected:
    // Reads the stored count and not one in memory; ship 7 is kept under the prefix followed by 7,
    // and a missing key reads as 0.
    static int Pieces(int ship) { return engine::Prefs::GetInt(stored_keys::NUM_SPACESHIP + std::to_string(ship), 0); }
};

TEST_F(ClanAidTest, AHighVipLevelGivesBoostersAndShipPiecesNotOwned) {
    const struct {
        ClanAidType type;
        int vipNeeded;  // the lowest VIP level that allows giving one not owned
    } cases[] = {
        {ClanAidType::BOOSTER_SUPER, 9}, {ClanAidType::BOOSTER_SHIELD, 8}, {ClanAidType::BOOSTER_BOMB, 7},
        {ClanAidType::BOOSTER_HEART, 7}, {ClanAidType::SHIP_4, 6},         {ClanAidType::SHIP_7, 9},
        {ClanAidType::SHIP_10, 12},
    };
    for (const auto& c : cases) {
        // Each row is tried on both sides of its limit with nothing owned: SHIP_7 is refused at
        // level 8 and allowed at 9.
        ItemManager::vip = c.vipNeeded - 1;
        EXPECT_FALSE(PeyroRequestBehaviour::CheckValidAcceptClanAid(c.type)) << static_cast<int>(c.type);
        ItemManager::vip = c.vipNeeded;
        EXPECT_TRUE(PeyroRequestBehaviour::CheckValidAcceptClanAid(c.type)) << static_cast<int>(c.type);
    }
    // The power booster needs one owned whatever the VIP level.
    ItemManager::vip = 12;
    // Level 12 satisfies each limit in the table above, so this refusal can come just from having
    // no power booster.
    EXPECT_FALSE(PeyroRequestBehaviour::CheckValidAcceptClanAid(ClanAidType::BOOSTER_B));
    ItemManager::numPower = 1;
    EXPECT_TRUE(PeyroRequestBehaviour::CheckValidAcceptClanAid(ClanAidType::BOOSTER_B));
    // No row: false, and giving or receiving it changes nothing.
    EXPECT_FALSE(PeyroRequestBehaviour::CheckValidAcceptClanAid(ClanAidType::None));
    // 18 is cast to the enum to stand for a number that has no row, as a message could carry one.
    EXPECT_FALSE(PeyroRequestBehaviour::CheckValidAcceptClanAid(static_cast<ClanAidType>(18)));
}

TEST_F(ClanAidTest, GivingAndReceivingMoveTheStock) {
    GoldInapp::UpdateGold(12000, CollectGold::Cho);
    GoldInapp::UpdateCrystal(1, CollectCrystal::Cho);
    EXPECT_TRUE(PeyroRequestBehaviour::CheckValidAcceptClanAid(ClanAidType::_10000_GOLD));
    PeyroRequestBehaviour::MinusClanAid(ClanAidType::_10000_GOLD);
    // 12000 less the 10000 given leaves 2000, which is why the same aid is refused on the next
    // line.
    EXPECT_EQ(GoldInapp::gold, 2000);
    EXPECT_FALSE(PeyroRequestBehaviour::CheckValidAcceptClanAid(ClanAidType::_10000_GOLD));
    // Owning exactly the amount is enough: 2000 gold allows an aid of 2000.
    EXPECT_TRUE(PeyroRequestBehaviour::CheckValidAcceptClanAid(ClanAidType::_2000_GOLD));
    PeyroRequestBehaviour::AddItemClanAid(ClanAidType::_2000_GOLD);
    EXPECT_EQ(GoldInapp::gold, 4000);
    PeyroRequestBehaviour::MinusClanAid(ClanAidType::_1_CRYSTAL);
    EXPECT_EQ(GoldInapp::crystal, 0);
    EXPECT_FALSE(PeyroRequestBehaviour::CheckValidAcceptClanAid(ClanAidType::_1_CRYSTAL));

    // The epic chest is refused at a count of 0 and allowed once one has been received, with the
    // same VIP level both times.
    EXPECT_FALSE(PeyroRequestBehaviour::CheckValidAcceptClanAid(ClanAidType::CHEST_EPIC));
    PeyroRequestBehaviour::AddItemClanAid(ClanAidType::CHEST_EPIC);
    EXPECT_EQ(ItemManager::GetEpicChest(), 1);
    EXPECT_TRUE(PeyroRequestBehaviour::CheckValidAcceptClanAid(ClanAidType::CHEST_EPIC));
    PeyroRequestBehaviour::AddItemClanAid(ClanAidType::CHEST_NORMAL);
    PeyroRequestBehaviour::MinusClanAid(ClanAidType::CHEST_NORMAL);
    EXPECT_EQ(ItemManager::GetNormalChest(), 0);

    // A booster count is stored as it changes.
    PeyroRequestBehaviour::AddItemClanAid(ClanAidType::BOOSTER_B);
    EXPECT_EQ(ItemManager::numPower, 1);
    // The count in memory is cleared on purpose, so the 1 that comes back after the update can
    // come just from the store.
    ItemManager::numPower = 0;
    ItemManager::UpdateNumPower(true);
    EXPECT_EQ(ItemManager::numPower, 1) << "the received booster was not stored";

    // A ship piece given on a VIP level's strength goes below 0.
    ItemManager::vip = 9;
    // No piece of ship 7 is owned here, so the level alone allows the gift and the count goes from
    // 0 to -1.
    ASSERT_TRUE(PeyroRequestBehaviour::CheckValidAcceptClanAid(ClanAidType::SHIP_7));
    PeyroRequestBehaviour::MinusClanAid(ClanAidType::SHIP_7);
    EXPECT_EQ(Pieces(7), -1);
    PeyroRequestBehaviour::AddItemClanAid(ClanAidType::SHIP_7);
    PeyroRequestBehaviour::AddItemClanAid(ClanAidType::SHIP_7);
    // The first piece received brings -1 back to 0 and the second makes it 1, so a negative count
    // is paid off before anything is owned.
    EXPECT_EQ(Pieces(7), 1);
    // A neighbouring ship stays at 0, which shows that the ship number is not off by one in the
    // key.
    EXPECT_EQ(Pieces(6), 0);
}

TEST_F(ClanAidTest, AidDataCopiesEveryMember) {
    // The two ids, the two names and the two times all differ, so a copy that swapped the giver's
    // fields with the asker's would fail.
    ClanAid aid;
    aid.aidId = "a1";
    aid.clanId = 7;
    aid.userId = "u1";
    aid.name = "Ann";
    aid.aidType = ClanAidType::SHIP_9;
    aid.time = 123;
    aid.approved = true;
    aid.aidedUserId = "u2";
    aid.aidedName = "Bo";
    aid.aidedTime = 456;
    const ClanAidData data = PeyroRequestBehaviour::ConvertToClanAidData(aid);
    EXPECT_EQ(data.aidId, "a1");
    EXPECT_EQ(data.clanId, 7);
    EXPECT_EQ(data.userId, "u1");
    EXPECT_EQ(data.name, "Ann");
    EXPECT_EQ(data.aidType, ClanAidType::SHIP_9);
    EXPECT_EQ(data.time, 123);
    EXPECT_TRUE(data.approved);
    EXPECT_EQ(data.aidedUserId, "u2");
    EXPECT_EQ(data.aidedName, "Bo");
    EXPECT_EQ(data.aidedTime, 456);
}

}  // namespace
