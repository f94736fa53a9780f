#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/Prefs.h"
#include "profile/DecodeData.h"
#include "profile/ItemManager.h"
#include "ProfileTest.h"

namespace profiletest {
namespace {

using engine::Prefs;

// Stored profiles and cloud copies depend on these texts byte for byte.
struct Golden {
    int value;
    const char* text;
    int readsBack;  // what Get returns after the text is stored
};

constexpr const char* kOnes64 = "1111111111111111111111111111111111111111111111111111111111111111";

const Golden kGolden[] = {
    {0, "1111011101111", 0},
    {1, "1111011110100", 1},
    {7, "1111100010010", 7},
    {100, "10000011100011", 100},
    {1000000, "10011000110101000101111", 1000000},
    // The largest value whose product stays within 32 bits.
    {429495145, "1111111111111111111111111111100", 429495145},
    // One more wraps to a negative E, written as 64 two's-complement digits.
    {429495146, "1111111111111111111111111111111110000000000000000000000000000001", 0},
    {INT_MAX, "1111111111111111111111111111111110000000000000000001111011101010", 0},
    {INT_MIN, "1111111111111111111111111111111110000000000000000001111011101111", 0},
    // Negative values read back as 0.
    {-5, "1111011010110", 0},
    {-1583, "100", 0},
    {-1584, kOnes64, 0},
    {-1585, "1111111111111111111111111111111111111111111111111111111111111010", 0},
    {-100000000, "1111111111111111111111111111111111100010001100101011100111101111", 0},
    // Just below the smallest storable value the wrap turns a debt into a huge balance.
    {-429498314, "1111111111111111111111111111101", 429495145},
};

TEST(DecodeDataForm, GoldenTextsAndWhatTheyReadAs) {
    for (const Golden& g : kGolden) {
        SCOPED_TRACE(g.value);
        EXPECT_EQ(DecodeData::Encode(g.value), g.text);
        EXPECT_EQ(DecodeData::TryDecode(g.text), g.readsBack);
    }
    EXPECT_EQ(DecodeData::MaxStorable(), 429495145);
    EXPECT_EQ(DecodeData::MinStorable(), -429498313);
}

TEST(DecodeDataForm, PlainKeys) {
    const std::pair<const char*, const char*> cases[] = {
        {"GoldDC", "Gold"},
        {"TotalCrystalDC", "TotalCrystal"},
        {"PassCampaignDC140", "PassCampaign140"},
        {"PassCampaignDC14", "PassCampaign14"},
        {"SkinDC32", "Skin32"},
        {"SkinDC102", "Skin102"},
        {"SpaceShipDC10", "SpaceShip10"},
        {"CardDroneDamage", "CardDroneDama"},
        {"PVPMatchX2", "PVPMatch"},
        {"Ship4", "Sh4"},
        {"PassDroneSpecial3", "PassDroneSpeci3"},
        {"ClaimStagePVPReward14", "ClaimStagePVPRewa14"},
        {"LeveleventJ", "Leveleven"},  // an event key: not an indexed base
        {"ab", ""},
        {"a", ""},
    };
    for (auto [key, plain] : cases) EXPECT_EQ(DecodeData::PlainKey(key), plain) << key;
}

class DecodeDataTest : public ProfileTest {};

TEST_F(DecodeDataTest, DefaultsWritesAndNegatives) {
    EXPECT_EQ(DecodeData::Get("GoldDC", 7), 7);
    DecodeData::Set("GoldDC", 0);
    EXPECT_EQ(DecodeData::Get("GoldDC", 7), 0);
    EXPECT_EQ(Prefs::GetString("GoldDC"), "1111011101111");
    DecodeData::Set("GoldDC", -5);
    EXPECT_EQ(DecodeData::Get("GoldDC", 7), 0);
    DecodeData::Set("GoldDC", 123456);
    EXPECT_EQ(DecodeData::Get("GoldDC", 7), 123456);
    // Nothing plain is written while the switch is off.
    EXPECT_FALSE(Prefs::HasKey("Gold"));
}

TEST_F(DecodeDataTest, UnreadableStoredValuesReadAsTheDefaultAndAreLogged) {
    const char* garbled[] = {"10201", "abc", " 101", "-101",
                             "11111111111111111111111111111111111111111111111111111111111111111"};  // 65 digits
    for (const char* text : garbled) {
        SCOPED_TRACE(text);
        log.Clear();
        Prefs::SetString("GoldDC", text);
        EXPECT_EQ(DecodeData::Get("GoldDC", 7), 7);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "GoldDC"));
        EXPECT_EQ(ItemManager::ReadCode("GoldDC"), 0);
    }
    log.Clear();
    Prefs::SetInt("LevelDC", 55);  // a number where a text belongs
    EXPECT_EQ(DecodeData::Get("LevelDC", 1), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "LevelDC"));
    // An empty text is simply "no value".
    log.Clear();
    Prefs::SetString("LevelDC", "");
    EXPECT_EQ(DecodeData::Get("LevelDC", 1), 1);
    EXPECT_EQ(ItemManager::ReadCode("LevelDC"), 0);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "LevelDC"));
    // The stored text is left as it was.
    Prefs::SetString("GoldDC", "10201");
    DecodeData::Get("GoldDC", 0);
    EXPECT_EQ(Prefs::GetString("GoldDC"), "10201");
}

TEST_F(DecodeDataTest, ValuesBeyondTheEncodedRangeAreClampedNotWrapped) {
    DecodeData::Set("GoldDC", INT_MAX);
    EXPECT_EQ(DecodeData::Get("GoldDC", 0), DecodeData::MaxStorable());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "beyond the encoded range"));
    DecodeData::Set("GoldDC", -429498314);
    EXPECT_EQ(DecodeData::Get("GoldDC", 0), 0);
    ItemManager::WriteCode(INT_MAX, "Piece");
    EXPECT_EQ(ItemManager::ReadCode("Piece"), DecodeData::MaxStorable());
}

TEST_F(DecodeDataTest, SwitchOnWritesPlainIntegersUnderThePlainKey) {
    GAMESTATE::isUseDataDecode = true;
    DecodeData::Set("GoldDC", 100);
    EXPECT_EQ(Prefs::Get("Gold"), engine::PrefValue(100));
    EXPECT_EQ(DecodeData::Get("GoldDC", 0), 100);
    DecodeData::Set("PassCampaignDC140", 3);
    DecodeData::Set("PassCampaignDC14", 1);
    EXPECT_EQ(Prefs::GetInt("PassCampaign140"), 3);
    EXPECT_EQ(DecodeData::Get("PassCampaignDC140", 0), 3);
    EXPECT_EQ(DecodeData::Get("PassCampaignDC14", 0), 1);
    // Plain integers keep their sign, as the plain store always did.
    DecodeData::Set("RankPointDC", -5);
    EXPECT_EQ(DecodeData::Get("RankPointDC", 7), -5);
    // Counter text ignores the switch.
    ItemManager::WriteCode(4, "NormalChest");
    EXPECT_EQ(Prefs::GetString("NormalChest"), DecodeData::Encode(4));
    EXPECT_FALSE(Prefs::HasKey("NormalCh"));
}

// The switch starts off on every launch and turns on when the realtime database answers, so one
// run reads both ways: a value must survive the flip in either direction.
TEST_F(DecodeDataTest, AValueSurvivesTheSwitchFlippingEitherWay) {
    DecodeData::Set("GoldDC", 500);
    GAMESTATE::isUseDataDecode = true;
    EXPECT_EQ(DecodeData::Get("GoldDC", 0), 500);
    DecodeData::Set("GoldDC", 800);
    GAMESTATE::isUseDataDecode = false;  // the next launch, before the database answers
    EXPECT_EQ(DecodeData::Get("GoldDC", 0), 800);
    DecodeData::Set("GoldDC", 900);
    GAMESTATE::isUseDataDecode = true;
    EXPECT_EQ(DecodeData::Get("GoldDC", 0), 900);
    // The encoded text, which the cloud copy carries, is current in every mode.
    EXPECT_EQ(Prefs::GetString("GoldDC"), DecodeData::Encode(900));
}

TEST_F(DecodeDataTest, LegacyPlainValuesAreRead) {
    Prefs::SetInt("Skin32", 1);  // written by a build that stored plain integers only
    EXPECT_EQ(DecodeData::Get("SkinDC32", 0), 1);
    GAMESTATE::isUseDataDecode = true;
    EXPECT_EQ(DecodeData::Get("SkinDC32", 0), 1);
    Prefs::SetString("Skin33", "1");  // a plain key of the wrong type
    EXPECT_EQ(DecodeData::Get("SkinDC33", 0), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Skin33"));
}

TEST_F(DecodeDataTest, CounterTextReadsAbsentAsZero) {
    EXPECT_EQ(ItemManager::ReadCode("EpicChest"), 0);
    ItemManager::WriteCode(12, "EpicChest");
    EXPECT_EQ(Prefs::GetString("EpicChest"), DecodeData::Encode(12));
    EXPECT_EQ(ItemManager::ReadCode("EpicChest"), 12);
}

}  // namespace
}  // namespace profiletest
