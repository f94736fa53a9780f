// The level-data readers: value rules, clamps, presence groups, and the authored campaign files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "enemies/leveldata/CampaignLevels.h"
#include "enemies/leveldata/LevelDataReader.h"
#include "enemies/leveldata/LevelPlan.h"
#include "engine/Resources.h"

using nlohmann::json;
namespace ld = leveldata;

namespace {

// Feeds the level-data readers small JSON records built in place, then the campaign's own files.
// EnemyRec and PathRec return a fresh valid record on each call, so a test can change or erase a
// key and trace the outcome to that change. Record readers refuse by returning no value and
// filling a ReadError, while file readers return the records read so far along with the error. The
// campaign test calls RegisterLevelTemplates first because it looks templates up by name.
json EnemyRec() {
    return json::parse(R"({"Hp":5,"point":10,"isDrop":true,"percentDrop":5,"isFire":false,"isLoop":false,
                           "timeLoop":2,"delayStartFire":1,"speedBullet":4})");
}
// Holds exactly one point, matching totalPaths of 1. A test that raises the count must add the
// further x and y keys itself.
json PathRec() {
    return json::parse(R"({"isCuver":true,"loopPath":false,"delayTimeStart":0.5,"durationMove":2,"hitToFly":false,
                           "durationHit":1,"jumpToChar":false,"delayJump":0,"moveToChar":false,"durationMoveToChar":0,
                           "newType":false,"totalPaths":1,"x0":0,"y0":4})");
}

}  // namespace

TEST(LevelDataValues, TextRulesOfEachType) {
    // The two value columns matter only where the matching Ok flag is true; elsewhere they are
    // fillers.
    struct Case {
        const char* json;
        bool intOk;
        int intValue;
        bool floatOk;
        bool boolOk;
        bool boolValue;
    };
    // A whole number such as 12.0 reads as an int, but the string "12.0" does not. 2147483648 is
    // one past the largest 32-bit int yet still a valid float, while 1e300 is beyond float's
    // range. The numbers 0 and 1 are not accepted as bools.
    const Case cases[] = {
        {"12", true, 12, true, false, false},         {"12.0", true, 12, true, false, false},
        {"12.5", false, 0, true, false, false},       {"\"12\"", true, 12, true, false, false},
        {"\"-7\"", true, -7, true, false, false},     {"\"12.0\"", false, 0, true, false, false},
        {"\"1e2\"", false, 0, true, false, false},    {"2147483648", false, 0, true, false, false},
        {"\"abc\"", false, 0, false, false, false},   {"\"TRUE\"", false, 0, false, true, true},
        {"\"False\"", false, 0, false, true, false},  {"true", false, 0, false, true, true},
        {"1", true, 1, true, false, false},           {"0", true, 0, true, false, false},
        {"null", false, 0, false, false, false},      {"[1]", false, 0, false, false, false},
        {"\"nan\"", false, 0, false, false, false},   {"1e300", false, 0, false, false, false},
        {"\" 3\"", false, 0, false, false, false},    {"\"+3\"", true, 3, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const json v = json::parse(c.json);
        auto i = ld::ReadInt(v);
        EXPECT_EQ(i.has_value(), c.intOk);
        // Both conditions are needed: a wrong has_value() was reported above without stopping, so
        // the optional may be empty here.
        if (i && c.intOk) {
            EXPECT_EQ(*i, c.intValue);
        }
        EXPECT_EQ(ld::ReadFloat(v).has_value(), c.floatOk);
        auto b = ld::ReadBool(v);
        EXPECT_EQ(b.has_value(), c.boolOk);
        if (b && c.boolOk) {
            EXPECT_EQ(*b, c.boolValue);
        }
    }
}

TEST(LevelDataRecords, ClampsDefaultsAndGroups) {
    ld::ReadError err;
    // Speeds are clamped to 2 through 13: 20 becomes 13, 0.5 becomes 2, and the two limits stay as
    // they are.
    for (auto [in, out] : {std::pair{20.0f, 13.0f}, {0.5f, 2.0f}, {13.0f, 13.0f}, {2.0f, 2.0f}}) {
        json r = EnemyRec();
        r["speedBullet"] = in;
        auto e = ld::ReadEnemy(r, err);
        ASSERT_TRUE(e);
        EXPECT_FLOAT_EQ(e->speedBullet, out);
    }
    // The shield flag and its delay form a group led by the flag: the flag without a delay is
    // refused, and the error names the absent key.
    json shieldOnly = EnemyRec();
    shieldOnly["isShield"] = true;
    EXPECT_FALSE(ld::ReadEnemy(shieldOnly, err));
    EXPECT_EQ(err.key, "timeDelayShield");
    // The other way round is accepted, but the delay is dropped: the 3 comes back as 0 because the
    // flag is not set.
    json delayOnly = EnemyRec();
    delayOnly["timeDelayShield"] = 3;
    auto e = ld::ReadEnemy(delayOnly, err);
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->isShield);
    EXPECT_EQ(e->timeDelayShield, 0.0f);

    auto rock = ld::ReadRock(json::parse(R"({"x":1,"isDrop":true,"point":5,"type":2,"percentDrop":10,"hp":3,
                                               "speed":2,"delayTime":0})"),
                             err);
    ASSERT_TRUE(rock);
    // The reader adds 3 per type to the percent: 10 + 3 * 2 = 16.
    EXPECT_EQ(rock->percentDrop, 16);

    json p = PathRec();
    p["totalPaths"] = 3;
    // Writes four points, (0,0), (1,2), (2,4) and (3,6), while totalPaths says 3, so the last must
    // be ignored.
    for (int i = 0; i < 4; ++i) p["x" + std::to_string(i)] = i, p["y" + std::to_string(i)] = 2 * i;
    // With both flags set, hitToFly wins and the reader clears jumpToChar.
    p["hitToFly"] = true;
    p["jumpToChar"] = true;
    auto f = ld::ReadPath(p, err);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->paths.size(), 3u);
    EXPECT_FALSE(f->jumpToChar);
    // The record has no keys by the names of these five fields, so the checks pin down what the
    // reader fills in.
    EXPECT_EQ(f->durationTransit, 1.0f);
    EXPECT_EQ(f->durationMove2, 2.0f);
    EXPECT_EQ(f->speedMove2, 2.0f);
    EXPECT_EQ(f->durationNextPointV2, 1.0f);
    EXPECT_EQ(f->nextSwad, 1.0f);
    // Point 2 lies within the count of 3, so losing its y must refuse the whole flight.
    p.erase("y2");
    EXPECT_FALSE(ld::ReadPath(p, err));
    EXPECT_EQ(err.key, "y2");
    json noPoint = PathRec();
    // Refused although x0 and y0 are still there: the count decides, not the keys present.
    noPoint["totalPaths"] = 0;
    EXPECT_FALSE(ld::ReadPath(noPoint, err)) << "a flight needs a first point";
}

TEST(LevelDataFiles, ReadingStopsAtTheFirstFaultyRecord) {
    json doc = json::array({EnemyRec(), EnemyRec(), EnemyRec()});
    // Hp must be whole, so record 1 is faulty. Record 0 is kept, record 2 is not read, and the
    // error carries the zero-based index 1.
    doc[1]["Hp"] = 12.5;
    auto r = ld::ReadEnemyFile(doc);
    EXPECT_EQ(r.records.size(), 1u);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->record, 1u);
    EXPECT_EQ(r.error->key, "Hp");
    // The top level must be an array. An empty one is fine for the design table, as the next check
    // shows.
    EXPECT_FALSE(ld::ReadEnemyFile(json::object()).ok());
    EXPECT_TRUE(ld::ReadLevelDesignFile(json::array()).ok());
    // Stems are joined into resource paths such as "DataEnemy/" + stem, so one holding a separator
    // could point into another folder.
    EXPECT_FALSE(ld::IsSafeStem("../x"));
    EXPECT_FALSE(ld::IsSafeStem("a/b"));
    EXPECT_TRUE(ld::IsSafeStem("L1W2"));
}

TEST(CampaignContent, EveryAuthoredFilePassesTheReaders) {
    RegisterLevelTemplates();
    for (const auto& l : ld::CampaignLevels()) {
        SCOPED_TRACE("level " + std::to_string(l.level));
        EXPECT_TRUE(engine::Resources::HasTemplate("Level" + std::to_string(l.level)));
        EXPECT_EQ(l.waves.back().kind, ld::CampaignWave::Kind::Boss);
        int rockWaves = 0;
        for (const auto& w : l.waves) {
            if (w.kind == ld::CampaignWave::Kind::Enemies) {
                auto e = ld::LoadDocument("DataEnemy/" + w.data);
                auto p = ld::LoadDocument("DataEnemy/Paths/" + w.data);
                // Stops before the dereferences below, which need both documents.
                ASSERT_TRUE(e && p) << w.data;
                auto er = ld::ReadEnemyFile(*e);
                auto pr = ld::ReadPathFile(*p);
                EXPECT_TRUE(er.ok() && pr.ok()) << w.data;
                // A wave needs as many flights as enemies.
                EXPECT_EQ(er.records.size(), pr.records.size()) << w.data;
                // A mini-boss brings only a small escort.
                EXPECT_GE(er.records.size(), w.special.empty() ? 8u : 4u) << w.data;
            } else if (w.kind == ld::CampaignWave::Kind::Rocks) {
                ++rockWaves;
                auto r = ld::LoadDocument("DataRockWave/" + w.data);
                ASSERT_TRUE(r) << w.data;
                EXPECT_TRUE(ld::ReadRockFile(*r).ok()) << w.data;
            }
        }
        // An authored level has one rock field, a generated one two.
        EXPECT_EQ(rockWaves, ld::IsAuthoredLevel(l.level) ? 1 : 2);
        // Template paths depend on the difficulty as well, so all three values, 0 to 2, are tried.
        for (int d = 0; d < 3; ++d) {
            for (const auto& path : ld::WaveTemplatePaths(l, d)) EXPECT_TRUE(engine::Resources::HasTemplate(path)) << path;
        }
    }
    auto design = ld::LoadDocument("01 LumisJson/LevelDesign");
    ASSERT_TRUE(design);
    auto table = ld::ReadLevelDesignFile(*design);
    EXPECT_TRUE(table.ok());
    // The table must have as many rows as the campaign has levels.
    EXPECT_EQ(table.records.size(), ld::CampaignLevels().size());
}
