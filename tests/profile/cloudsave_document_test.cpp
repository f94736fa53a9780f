// The cloud-save document: what a snapshot of the store holds, how a document reads and writes
// as JSON, and what a restore writes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "profile/DecodeData.h"
#include "profile/cloudsave/SyncData.h"
#include "profile/cloudsave/SyncDataFields.h"
#include "ProfileTest.h"

namespace {

using engine::Prefs;

// Adds nothing to the profile fixture; it gives the document cases a suite name of their own.
class CloudSaveDocumentTest : public profiletest::ProfileTest {};

// Every stored value of the store, by key.
engine::PrefsMap Store() {
    // Values keep their stored type, so comparing two of these maps also catches a number that
    // came back as text.
    engine::PrefsMap out;
    for (const std::string& k : Prefs::Keys()) out.emplace(k, *Prefs::Get(k));
    return out;
}

// A snapshot of an empty store is not the same as the empty document read from "{}": some arrays
// have other lengths, and text members such as userName hold placeholders.
TEST_F(CloudSaveDocumentTest, AnEmptyStoreSnapshotsToTheDefaults) {
    engine::Device::SetDeviceUniqueIdentifier("device-1");
    const SyncData doc = SyncDataUtil::GetAllPlayerPrefData();
    EXPECT_EQ(doc.deviceId, "device-1");
    EXPECT_EQ(doc.level, 0);
    EXPECT_EQ(doc.userName, "NoName");
    EXPECT_EQ(doc.currentID, "empty");
    EXPECT_EQ(doc.currentVRs, "empty");
    EXPECT_EQ(doc.gun10StateEndless, 1);
    // The snapshot makes this array 4 long and powerMiniships 8 long, whereas the document read
    // from "{}" has 6 and 10 entries there.
    EXPECT_EQ(doc.startPacks, std::vector<int>(4, 0));
    EXPECT_EQ(doc.powerMiniships, std::vector<int>(8, 0));
    EXPECT_EQ(doc.skills, std::vector<int>(50, 0));
    EXPECT_EQ(doc.skinDC, std::vector<std::string>(50));
    // Every other member: 0 or empty.
    const nlohmann::json j = nlohmann::json::parse(doc.ToJson());
    // Members whose value on an empty store is neither 0 nor empty; they are checked by name above
    // and skipped in the sweep. A new member with such a default has to be added here.
    const std::set<std::string> named = {"deviceId", "userName", "currentID", "currentVRs", "gun10StateEndless"};
    for (const auto& [name, value] : j.items()) {
        if (named.contains(name)) continue;
        SCOPED_TRACE(name);
        if (value.is_number()) EXPECT_EQ(value, 0);
        else if (value.is_string()) EXPECT_EQ(value, "");
        else for (const auto& e : value) EXPECT_TRUE(e == 0 || e == "");
    }
    EXPECT_TRUE(Prefs::Keys().empty()) << "a snapshot writes nothing";
}

// Array lengths and member order are fixed by this table and the counts below it, so adding,
// removing or resizing a member means changing both the document and this case.
TEST_F(CloudSaveDocumentTest, TheEmptyDocumentHasItsFixedArraySizes) {
    const std::map<std::string, size_t> sizes = {
        {"highScores", 160}, {"starBoss", 160}, {"passCampains", 160}, {"PassCampaignDC", 160},
        {"crystalDrops", 480}, {"skills", 50}, {"skinDC", 50}, {"archiverment", 28},
        {"listAchievementClaimed", 168}, {"claimChestBoss", 37}, {"ownedMiniships", 8}, {"miniShipDC", 8},
        {"powerMiniShipDC", 8}, {"passDroneMission", 8}, {"passLevelSpecial", 10}, {"passLevelSpecialSkin", 10},
        {"rewardPVPRank", 15}, {"claimStagePVPReward", 15}, {"collectVips", 12}, {"x2Inapps", 6},
        {"startPacks", 6}, {"claimItemDailyQuest", 6}, {"progressItemDailyQuest", 6}, {"idItemDailyQuest", 6},
        {"goldInvites", 4}, {"litmitPowers", 10}, {"numSpaceships", 10}, {"powerUpSpaceships", 10},
        {"ownedShips", 10}, {"indexSkins", 10}, {"powerMiniships", 10}, {"spaceShipDC", 10},
        {"limitPowerDC", 10}, {"powerUpDC", 10}, {"evolveStone", 10}, {"shipEvolve", 10},
    };
    // Read from "{}" the document is the empty one; written out it has all 211 members in order.
    std::string error;
    const auto doc = SyncData::FromJson("{}", &error);
    ASSERT_TRUE(doc) << error;
    // ordered_json keeps the members in the order of the text. Plain nlohmann::json sorts them by
    // name, and the first and last member checks would then say nothing about the writer.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(doc->ToJson());
    ASSERT_EQ(j.size(), 211u);
    EXPECT_EQ(j.begin().key(), "deviceId");
    EXPECT_EQ((--j.end()).key(), "shipEvolve");
    size_t arrays = 0;
    for (const auto& [name, value] : j.items()) {
        if (!value.is_array()) continue;
        ++arrays;
        SCOPED_TRACE(name);
        // Stops on an array the table does not list, before sizes.at would throw for it.
        ASSERT_TRUE(sizes.contains(name));
        EXPECT_EQ(value.size(), sizes.at(name));
    }
    // The other direction: a table entry that no longer appears as an array in the document makes
    // the counts differ.
    EXPECT_EQ(arrays, sizes.size());
}

// Keys whose spelling does not follow their neighbours': each goes into its member and comes
// back to the same key, and no key with the neighbours' spelling is touched.
TEST_F(CloudSaveDocumentTest, OddKeysTravelUnderTheirOwnSpelling) {
    // The entry is the index in the JSON array, which often differs from the number in the key.
    // Skins are laid out ten ships per slot, so ship 10, slot 3 is 2 * 10 + 9 = 29. Crystal drops
    // have 160 levels per group, so group 3, level 160 is 2 * 160 + 159 = 479.
    struct Case {
        const char* name;
        const char* key;
        int value;
        const char* member;
        int entry;  // -1 for a plain member
        const char* notTouched;
    };
    const Case cases[] = {
        {"time sale ends in a space", "TimeSale ", 5, "timeSale", -1, "TimeSale"},
        {"boss chest 29 is 1000", "ClaimChestBoss1000", 6, "claimChestBoss", 29, "ClaimChestBoss29"},
        {"ship 9's owned flag", "SpaceShipNew9", 7, "ownedShips", 8, "SpaceShip9"},
        {"achievements count from 0", "Archiverment0", 8, "archiverment", 0, "Archiverment28"},
        {"claimed rewards count from 0", "AchieveClaimed0", 9, "listAchievementClaimed", 0, "AchieveClaimed168"},
        {"skin of ship 10, slot 3", "Skin103", 10, "skills", 29, "Skin1011"},
        {"crystal drop group 3 level 160", "CrystalDrop3160", 11, "crystalDrops", 479, "CrystalDrop4"},
        {"daily quest 3", "ClaimDailyQuest3", 12, "claimDailyQuest3", -1, "ClaimDailyQuest"},
        {"event coins", "Ccoin", 13, "eventCoins", -1, "EventCoins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a store holding its one key, so the value found in the member can
        // only have come from that key.
        Prefs::DeleteAll();
        Prefs::SetInt(c.key, c.value);
        const nlohmann::json j = nlohmann::json::parse(SyncDataUtil::GetAllPlayerPrefData().ToJson());
        EXPECT_EQ(c.entry < 0 ? j[c.member] : j[c.member][static_cast<size_t>(c.entry)], c.value);
        const auto doc = SyncData::FromJson(j.dump());
        ASSERT_TRUE(doc);
        // Wiped again, so that the value read afterwards was written by the restore and not left
        // over from the seeding.
        Prefs::DeleteAll();
        SyncDataUtil::SetAllPlayerPrefData(*doc);
        EXPECT_EQ(Prefs::GetInt(c.key, -1), c.value);
        // A restore also writes keys for members that are 0, so an absent key here means that no
        // member of the document uses this spelling.
        EXPECT_FALSE(Prefs::HasKey(c.notTouched));
    }
}

// A store with a distinct value under every key the document carries: snapshot, JSON, a wiped
// store and a restore give every key back, but for the restore marker and the super wings.
TEST_F(CloudSaveDocumentTest, EveryCarriedKeyRoundTripsThroughTheJsonText) {
    // Counts up with each value, so two keys that swap places on the way through are noticed.
    int next = 1;
    engine::PrefsMap before;
    for (const cloudsave::SyncField& f : cloudsave::SyncFields()) {
        // A field without a key has no stored value to seed.
        if (!f.key) continue;
        auto put = [&](const std::string& key, bool text) {
            // Counter and encoded texts are written raw; any text will do.
            const engine::PrefValue v = text ? engine::PrefValue(std::string("t") + std::to_string(next))
                                             : engine::PrefValue(next);
            ++next;
            if (text) Prefs::SetString(key, std::get<std::string>(v));
            else Prefs::SetInt(key, std::get<int>(v));
        };
        // Scalars have one key, arrays one per entry. Two members may share a key, as
        // crystalDrop14 and entry 3 of crystalDrops do. The later put then wins, and the snapshot
        // reads that one value into both members, so the round trip still holds.
        switch (f.kind) {
            case cloudsave::FieldKind::Int: put(cloudsave::ScalarKey(f), false); break;
            case cloudsave::FieldKind::Text: put(cloudsave::ScalarKey(f), true); break;
            case cloudsave::FieldKind::Ints:
                for (int i = 0; i < f.count; ++i) put(cloudsave::EntryKey(f, i), false);
                break;
            case cloudsave::FieldKind::Texts:
                for (int i = 0; i < f.count; ++i) put(cloudsave::EntryKey(f, i), true);
                break;
        }
    }
    // Two keys that the restore does not write. They are put back by hand after the wipe, so the
    // final comparison also shows that the restore left them alone.
    Prefs::SetString("SuperWing1", "w1");
    Prefs::SetInt("NotCarried", 77);
    before = Store();
    // Guards against an empty or shortened field table, with which the loop would seed little and
    // the comparisons would pass without proving anything.
    ASSERT_GT(before.size(), 1500u);

    const std::string text = SyncDataUtil::GetAllPlayerPrefData().ToJson();
    EXPECT_EQ(Store(), before) << "a snapshot writes nothing";
    std::string error;
    const auto doc = SyncData::FromJson(text, &error);
    ASSERT_TRUE(doc) << error;
    // Comparing the texts catches a member that the reader drops or the writer puts in another
    // order, even where the store would look the same.
    EXPECT_EQ(doc->ToJson(), text) << "the reader keeps every member the writer wrote";

    Prefs::DeleteAll();
    Prefs::SetInt("NotCarried", 77);
    Prefs::SetString("SuperWing1", "w1");
    SyncDataUtil::SetAllPlayerPrefData(*doc);
    engine::PrefsMap after = Store();
    EXPECT_EQ(DecodeData::TryDecode(Prefs::GetString("FirsTimeSyncData")), 1) << "a restore marks the store";
    EXPECT_EQ(Prefs::GetString("SuperWing1"), "w1") << "only wing 6 takes the document's one wing text";
    // The marker is taken out of both maps because the restore writes its own encoded 1 there
    // instead of the seeded text.
    for (auto* m : {&before, &after}) m->erase("FirsTimeSyncData");
    EXPECT_EQ(after, before);
}

// The arrays are deliberately shorter or longer than their usual lengths, to show which ones the
// restore pads, cuts, extends or ties to another array.
TEST_F(CloudSaveDocumentTest, RestoreWritesArraysByTheirOwnRules) {
    SyncData doc;
    doc.crystalDrops.assign(100, 4);
    doc.skills.assign(60, 1);
    doc.highScores.assign(162, 2);
    doc.claimItemDailyQuest.assign(2, 3);
    doc.progressItemDailyQuest.assign(6, 5);
    doc.passLevelSpecial.assign(12, 6);
    // This member and entry 3 of crystalDrops both go to the key CrystalDrop14, which is group 1,
    // level 4. Different values, 50 and 51, show which write comes last.
    doc.crystalDrop14 = 50;
    doc.crystalDrops[3] = 51;
    doc.ticketMiniship = "old";
    doc.ticket = "new";
    doc.firsTimeSyncData = "anything";
    doc.deviceId = "someone-else";
    // Old values of 9 across group 3, which lies wholly beyond the 100 entries given. They tell a
    // key overwritten with 0 from one that was left alone.
    for (int l = 1; l <= 160; ++l) Prefs::SetInt("CrystalDrop3" + std::to_string(l), 9);
    Prefs::SetInt("ItemQuestProgress3", 9);
    SyncDataUtil::SetAllPlayerPrefData(doc);

    // Group 1, level 100 is index 99, the last entry given; level 101 is index 100, the first one
    // past the end.
    EXPECT_EQ(Prefs::GetInt("CrystalDrop1100", -1), 4) << "entry 99";
    EXPECT_EQ(Prefs::GetInt("CrystalDrop1101", -1), 0) << "beyond the 100 entries: 0";
    EXPECT_EQ(Prefs::GetInt("CrystalDrop3160", -1), 0);
    EXPECT_EQ(Prefs::GetInt("CrystalDrop14", -1), 51) << "the drop array writes the shared key last";
    EXPECT_EQ(Prefs::GetString("TicketMiniship"), "new") << "ticket writes the shared key last";
    EXPECT_EQ(Prefs::GetInt("Skin103", -1), 1);
    EXPECT_FALSE(Prefs::HasKey("Skin111")) << "skins write ships 1 to 10 only";
    // The array has 162 entries against the usual 160, and this key is its last entry, index 161.
    EXPECT_EQ(Prefs::GetInt("HighScore162", -1), 2) << "a longer plain array writes further keys";
    EXPECT_EQ(Prefs::GetInt("ItemQuestProgress2", -1), 5);
    // The claims array holds 2 entries, so only progress 1 and 2 are written. Key 3 keeps its old
    // 9 although the document has a 5 for it.
    EXPECT_EQ(Prefs::GetInt("ItemQuestProgress3", -1), 9) << "quest arrays write as many as the claims hold";
    EXPECT_FALSE(Prefs::HasKey("ClaimItemQuest3"));
    EXPECT_FALSE(Prefs::HasKey("PassLevelSpecial11")) << "special missions write their 10 keys";
    EXPECT_EQ(DecodeData::TryDecode(Prefs::GetString("FirsTimeSyncData")), 1);
    // The device id in the document neither replaces this device's own nor shows up at the start
    // of a stored key.
    EXPECT_NE(engine::Device::deviceUniqueIdentifier(), "someone-else");
    for (const std::string& k : Prefs::Keys()) EXPECT_NE(k.find("someone-else"), 0u);
}

// FromJson returns no document for a text it cannot take, and the error names the member at fault.
// One bad member refuses the whole text, so there is no half-filled document to restore from.
TEST_F(CloudSaveDocumentTest, UnreadableTextIsRefusedWithItsReason) {
    struct Case {
        const char* name;
        const char* text;
        const char* reason;
    };
    // 2147483648 is one above the largest 32-bit signed value, and 1.5 is refused instead of being
    // rounded. A single wrong entry is enough to refuse an array.
    const Case cases[] = {
        {"not JSON", "{\"level\": ", "not JSON"},
        {"an array", "[1, 2]", "not a JSON object"},
        {"text for a number", R"({"level": "3"})", "level"},
        {"beyond 32 bits", R"({"gold": 2147483648})", "gold"},
        {"a fraction", R"({"gold": 1.5})", "gold"},
        {"a number in a text array", R"({"skinDC": ["1", 2]})", "skinDC"},
        {"an object for an array", R"({"highScores": {"a": 1}})", "highScores"},
        {"null text", R"({"userName": null})", "userName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(SyncData::FromJson(c.text, &error));
        // Looks for the reason anywhere in the message, so the wording around it may change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // Unknown members and missing ones are no error: the empty document's values stand.
    const auto doc = SyncData::FromJson(R"({"level": 12, "futureMember": [1], "skinDC": ["a"]})");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->level, 12);
    // An array given in the text replaces the default one whole: one entry, not padded to 50.
    // startPacks is absent from the text and keeps its 6.
    EXPECT_EQ(doc->skinDC, std::vector<std::string>{"a"});
    EXPECT_EQ(doc->startPacks.size(), 6u);
}

}  // namespace
