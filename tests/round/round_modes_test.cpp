// The round's start by play mode: which level the controller puts into the scene, which wave
// templates the sequencer asks for (whole levels and the endless batches), the mode a scene's
// flags make, and the evolve-stone gate that opens at most once per round.
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <string>
#include <vector>

#include "enemies/TrapManager.h"
#include "enemies/bundles/MGLoadBundle.h"
#include "enemies/endless/EndlessLevelGenerator.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "framework/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/results/RoundResults.h"
#include "services/AnalysticManager.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"
#include "support/Round.h"
#include "tools/MGBossTest.h"

namespace {

using engine::GameObject;

// Common ground of the mode tests. The tutorial flag sits on a singleton and the round state in a
// static, so neither belongs to a controller that a test creates. Both are set here before each
// test body, and a test that wants the tutorial switches it on itself.
class RoundModes : public testsupport::EngineTest {
protected:
    // The base class runs first, so the two assignments after it have the last word on these
    // values.
    void SetUp() override {
        EngineTest::SetUp();
        GameContext::Instance()->isTutorial = false;
        // Unlike a fresh start: no round has started yet.
        GameManager::state = GameManager::State::StartGame;
    }
};

// ---- level loading by mode ----

struct LoadCase {
    const char* name;
    // Runs once the controller and its traps exist but before LoadLevel, so a case may set member
    // flags, statics, saved preferences or the context alike.
    std::function<void(GameManager&)> setup;
    // Runs after LoadLevel; `trapsOn` is the active flag of the traps object, read at that moment.
    std::function<void(const GameManager&, bool trapsOn)> check;
};

// The round asked the bundle loader for `name` from bundle `id`.
std::function<void(const GameManager&, bool)> FromBundle(const char* id, const char* name, bool local) {
    // The returned check ignores both arguments and reads what the loader singleton recorded about
    // its last request. It proves which level was asked for, not that one arrived. The lambda
    // copies the pointers, not the text, so pass string literals or other strings that outlive the
    // test.
    return [=](const GameManager&, bool) {
        EXPECT_EQ(MGLoadBundle::instance().lastBundleId, id);
        EXPECT_EQ(MGLoadBundle::instance().lastId, name);
        EXPECT_EQ(MGLoadBundle::instance().lastIsLocal, local);
    };
}

class LevelLoadByMode : public RoundModes, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LevelLoadByMode, PutsTheModesOwnLevelIntoTheScene) {
    const LoadCase& c = GetParam();
    testsupport::RegisterStandIns({"Level149", "Level148", "DataEvent/Level5"});
    GameManager* gm = testsupport::IdleRound();
    GameObject* traps = GameObject::Create("Traps");
    // The traps start switched off, so finding them active after LoadLevel means the load switched
    // them on.
    traps->SetActive(false);
    gm->trapManager = traps->AddComponent<TrapManager>();
    c.setup(*gm);
    gm->LoadLevel();
    c.check(*gm, traps->activeSelf());
}

// The campaign cases sit on both sides of the trap limit: 148 leaves the traps off, 149 turns them
// on.
INSTANTIATE_TEST_SUITE_P(Modes, LevelLoadByMode,
                         ::testing::Values(LoadCase{"campaign above 148 switches the traps on",
                                                    [](GameManager&) { GameManager::levelScene = 149; },
                                                    [](const GameManager& gm, bool traps) {
                                                        EXPECT_TRUE(gm.levelObject);
                                                        EXPECT_TRUE(traps);
                                                    }},
                                           LoadCase{"campaign 148 keeps them off",
                                                    [](GameManager&) { GameManager::levelScene = 148; },
                                                    [](const GameManager& gm, bool traps) {
                                                        EXPECT_TRUE(gm.levelObject);
                                                        EXPECT_FALSE(traps);
                                                    }},
                                           LoadCase{"the tutorial loads no level",
                                                    [](GameManager&) {
                                                        GameManager::levelScene = 148;
                                                        GameContext::Instance()->isTutorial = true;
                                                    },
                                                    [](const GameManager& gm, bool) { EXPECT_FALSE(gm.levelObject); }},
                                           LoadCase{"event level with traps",
                                                    [](GameManager& gm) {
                                                        gm.isEvent = true;
                                                        GameManager::levelScene = 5;
                                                    },
                                                    [](const GameManager& gm, bool traps) {
                                                        EXPECT_TRUE(gm.levelObject);
                                                        EXPECT_TRUE(traps);
                                                    }},
                                           LoadCase{"boss 80 from the first bundle",
                                                    [](GameManager& gm) {
                                                        gm.bossCampaign = true;
                                                        GameManager::levelScene = 80;
                                                        // The requested name joins level and difficulty: 80
                                                        // and 2 give "LevelBoss80-2".
                                                        GameManager::difficultLevelBoss = 2;
                                                    },
                                                    FromBundle("levelboss1plus", "LevelBoss80-2", true)},
                                           LoadCase{"boss 84 from the later bundle",
                                                    [](GameManager& gm) {
                                                        gm.bossCampaign = true;
                                                        // The difficulty is not set here, so the expected
                                                        // "LevelBoss84-1" relies on difficultLevelBoss being
                                                        // 1 when the case starts.
                                                        GameManager::levelScene = 84;
                                                    },
                                                    FromBundle("levelboss84plus", "LevelBoss84-1", false)},
                                           LoadCase{"a continued endless run keeps its lives and revives",
                                                    [](GameManager& gm) {
                                                        gm.endless = true;
                                                        engine::Prefs::SetInt("SaveGameNew", 1);
                                                        // The saved 2 lives and 1 revive differ from the 3
                                                        // and 0 that the tournament case expects, so a load
                                                        // that skipped the saved run would show.
                                                        engine::Prefs::SetInt("SaveLife", 2);
                                                        engine::Prefs::SetInt("CountSaveMe", 1);
                                                    },
                                                    [](const GameManager& gm, bool) {
                                                        EXPECT_EQ(gm.endlessLife, 2);
                                                        EXPECT_EQ(GameManager::countSave, 1);
                                                    }},
                                           LoadCase{"a tournament ignores the saved run",
                                                    [](GameManager& gm) {
                                                        // A tournament carries the endless flag too, so the
                                                        // saved run is within reach. The saved 1 and 2
                                                        // differ from the expected 3 and 0, and reading
                                                        // either by mistake fails the case.
                                                        gm.endless = gm.isTournament = true;
                                                        engine::Prefs::SetInt("SaveGameNew", 1);
                                                        engine::Prefs::SetInt("SaveLife", 1);
                                                        engine::Prefs::SetInt("CountSaveMe", 2);
                                                    },
                                                    [](const GameManager& gm, bool) {
                                                        EXPECT_EQ(gm.endlessLife, 3);
                                                        EXPECT_EQ(GameManager::countSave, 0);
                                                    }}),
                         testsupport::CaseName{});

// Type 0 shows the first boss and the other types tried, 1 and 2, show the second; exactly one is
// active each time.
TEST_F(RoundModes, WorldBossTypeChoosesWhichBossShows) {
    for (int type : {0, 1, 2}) {
        GameManager* gm = testsupport::IdleRound();
        gm->isBossWorld = true;
        gm->boss1 = GameObject::Create("Boss1");
        gm->boss2 = GameObject::Create("Boss2");
        // The start is already the picture for type 0, so types 1 and 2 pass only if LoadLevel
        // switches both objects over.
        gm->boss2->SetActive(false);
        GAMESTATE::bossWorld.bossType = type;
        gm->LoadLevel();
        EXPECT_EQ(gm->boss1->activeSelf(), type == 0) << type;
        EXPECT_EQ(gm->boss2->activeSelf(), type != 0) << type;
        // Removed at once, so the next pass does not build its controller beside this one.
        engine::DestroyImmediate(gm->gameObject());
    }
    // The boss type is a static and the loop leaves it at 2; put it back so that later tests do
    // not inherit it.
    GAMESTATE::bossWorld.bossType = 0;
}

// ---- the mode a scene's flags make ----

TEST_F(RoundModes, SceneFlagsMakeTheirPlayMode) {
    struct Case {
        const char* name;
        std::function<void(GameManager&)> flags;
        GamePlayMode mode;
    };
    // Several cases set two flags together to pin which one wins: survival beats multiPlayer, and
    // isTournament beats endless. The last two pin a pair of similar names: isBossWorld makes the
    // world-boss mode, while bossWorld alone leaves the round a campaign.
    const std::vector<Case> cases{
        {"team match (flagged four-player too)", [](GameManager& g) { g.fourPvP = g.pvpTeam = true; }, GamePlayMode::PVP},
        {"survival before PvP", [](GameManager& g) { g.isSurvival = g.multiPlayer = true; }, GamePlayMode::Survival},
        {"tournament is endless-typed", [](GameManager& g) { g.endless = g.isTournament = true; },
         GamePlayMode::Tournament},
        {"world-boss drop flag alone", [](GameManager& g) { g.bossWorld = true; }, GamePlayMode::Campaign},
        {"world-boss scene", [](GameManager& g) { g.isBossWorld = true; }, GamePlayMode::BossWorld},
    };
    for (const Case& c : cases) {
        GameManager* gm = testsupport::IdleRound();
        c.flags(*gm);
        EXPECT_EQ(gm->GetGameMode(), c.mode) << c.name;
        engine::DestroyImmediate(gm->gameObject());
    }
}

// ---- wave templates asked for ----

struct PreloadCase {
    const char* name;
    bool event, tutorial;
    int level, waves, difficulty;
    // Used by the event cases, one entry per wave: "7-2" leads to "Level7-2", while a bare number
    // such as "48" leads to a boss level.
    std::vector<std::string> levelEvent;
    std::vector<std::string> paths;
};

class WavePreload : public RoundModes, public ::testing::WithParamInterface<PreloadCase> {};

TEST_P(WavePreload, AsksForEveryWaveOfTheLevelInOrder) {
    const PreloadCase& c = GetParam();
    GameContext::Instance()->isTutorial = c.tutorial;
    GameManager::difficultLevelCampaign = c.difficulty;
    GameManager* gm = testsupport::IdleRound();
    gm->isCampaign = !c.event;
    gm->isEvent = c.event;
    // Captures the whole case by value, so the registered template holds no reference into the
    // running test. The level's numbers are filled in while the object is built, before the frames
    // below run.
    engine::Resources::RegisterTemplate("TestLevelObject", [c](GameObject& root) {
        auto* lm = root.AddComponent<LevelManager>();
        lm->level = c.level;
        lm->waveLength = c.waves;
        lm->levelEvent = c.levelEvent;
    });
    GameObject* levelObject = engine::Instantiate("TestLevelObject");
    ASSERT_NE(levelObject, nullptr);
    StepFrames(2);
    const LevelManager* lm = levelObject->GetComponent<LevelManager>();
    EXPECT_EQ(lm->slotPaths, c.paths);
    // Every wave owns its place in both lists, whether or not its template arrived.
    EXPECT_EQ(lm->levelWaveObjs.size(), c.paths.size());
    EXPECT_EQ(lm->spawnEnemys.size(), c.paths.size());
}

// On boss level 8 the last of six waves becomes the boss, its suffix one above the difficulty: 1
// gives "LevelBoss8-2". Level 9 has no boss and keeps "Level9-6". Event paths come from levelEvent
// and not from the level number, which is why level 3 can ask for "Level7-2". The tutorial's third
// and last wave is its own boss.
INSTANTIATE_TEST_SUITE_P(
    ByMode, WavePreload,
    ::testing::Values(
        PreloadCase{"hardBossLevel",
                    false,
                    false,
                    8,
                    6,
                    1,
                    {},
                    {"Level8-1", "Level8-2", "Level8-3", "Level8-4", "Level8-5", "DataBossCampaign/LevelBoss8-2"}},
        PreloadCase{"levelWithoutBoss",
                    false,
                    false,
                    9,
                    6,
                    0,
                    {},
                    {"Level9-1", "Level9-2", "Level9-3", "Level9-4", "Level9-5", "Level9-6"}},
        PreloadCase{"eventBossOfTheHardRange",
                    true,
                    false,
                    3,
                    3,
                    0,
                    {"3-1", "7-2", "48"},
                    {"Level3-1", "Level7-2", "DataBossCampaign/LevelBoss48-3"}},
        PreloadCase{"eventBossPastTheCampaign",
                    true,
                    false,
                    3,
                    2,
                    0,
                    {"5-4", "100"},
                    {"Level5-4", "DataBossCampaign/LevelBoss100-1"}},
        PreloadCase{"tutorial",
                    false,
                    true,
                    1,
                    3,
                    0,
                    {},
                    {"LevelTutorial-1", "LevelTutorial-2", "DataBossCampaign/TutorialBoss1/LevelBossTutorial"}}),
    testsupport::CaseName{});

// ---- endless batches ----

class EndlessBatches : public RoundModes {
protected:
    // A generated run of `count` records whose saved wave index is `savedIndex`.
    LevelManager* EndlessRound(int count, int savedIndex) {
        EndlessLevelGenerator* gen = EndlessLevelGenerator::Instance();
        gen->levels.clear();
        // The first field cycles through 1 to 5 while the second keeps growing, so no two records
        // are equal: record 0 is {1, 10} and record 7 is {3, 17}.
        for (int i = 0; i < count; ++i) gen->levels.push_back(EndlessWave{i % 5 + 1, 10 + i, false});
        gen->isGenerated = true;  // keeps our records
        gen->waveIndex = savedIndex;
        GameManager* gm = testsupport::IdleRound();
        // Set before the level manager exists, so its first frames already see an endless round.
        gm->endless = true;
        auto* lm = GameObject::Create("Level")->AddComponent<LevelManager>();
        StepFrames(2);
        return lm;
    }
    // Takes the expected path from the record itself, so these tests check order and position, not
    // how a name is spelled. The index is unchecked and must be below the record count.
    static std::string PathOf(int record) { return EndlessLevelGenerator::Instance()->levels[record].LevelName(); }
};

TEST_F(EndlessBatches, NewRunLoadsTwentyAtATimeAndPreloadsOnce) {
    LevelManager* lm = EndlessRound(30, 0);
    EXPECT_TRUE(lm->slotPaths.empty());  // the endless preload waits for the run's start
    lm->StartEndless();
    // The second start must add nothing: the list stays at 20 paths instead of growing to 40.
    lm->StartEndless();
    ASSERT_EQ(lm->slotPaths.size(), 20u);
    // One more than the 30 generated records.
    EXPECT_EQ(lm->waveLength, 31);
    EXPECT_EQ(lm->slotPaths.front(), PathOf(0));
    EXPECT_EQ(lm->slotPaths.back(), PathOf(19));
    EXPECT_FALSE(lm->preloadCompleted);
    StepSeconds(2.1f);
    EXPECT_TRUE(lm->preloadCompleted);
    // The next batch is appended behind the first. Only 10 of the 30 records are left, so it fills
    // places 20 to 29 and stops short of a full twenty, and the completed flag drops again until
    // this batch is done.
    lm->PreloadEndlessLevel(GamePlayMode::Endless, false, nullptr);
    ASSERT_EQ(lm->slotPaths.size(), 30u);
    EXPECT_EQ(lm->slotPaths[20], PathOf(20));
    EXPECT_EQ(lm->slotPaths.back(), PathOf(29));
    EXPECT_FALSE(lm->preloadCompleted);
}

TEST_F(EndlessBatches, ResumedRunKeepsTheIndexOfItsSavedWave) {
    LevelManager* lm = EndlessRound(40, 7);
    lm->StartLastEndless();
    EXPECT_EQ(lm->waveIndex, 7);
    // Seven empty places for the waves before the saved one, then a batch of twenty: 7 + 20 = 27.
    // The padding keeps a wave's place equal to its record index, so waveIndex can serve for both.
    ASSERT_EQ(lm->levelWaveObjs.size(), 27u);
    ASSERT_EQ(lm->spawnEnemys.size(), 27u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(lm->levelWaveObjs[i]) << i;
        EXPECT_FALSE(lm->spawnEnemys[i]) << i;
    }
    EXPECT_EQ(lm->slotPaths[7], PathOf(7));
    // The last place of the batch: 7 + 20 - 1 = 26.
    EXPECT_EQ(lm->slotPaths[26], PathOf(26));
}

// ---- endless stage win ----

TEST_F(RoundModes, EndlessStageWinPaysEndlessGoldOnceAndLeavesTheCampaignAlone) {
    GameObject::Create("BossTest")->AddComponent<MGBossTest>();
    // Stored progress equals the level being played, so a win wrongly counted for the campaign
    // would show as a change from 5.
    DecodeData::Set(GAMESTATE::LEVEL, 5);
    GameManager::levelScene = 5;
    auto* gm = GameObject::Create("GM")->AddComponent<GameManager>();
    gm->endless = true;
    auto* results = gm->gameObject()->AddComponent<RoundResults>();
    // Fixed wave and boss results stand in for a played run, so none has to be simulated.
    results->waveSource = [] { return 12; };
    results->passedBossesSource = [] { return std::vector<EndlessWave>{}; };
    StepFrames(2);
    gm->countMove = 2;
    const int goldBefore = GoldInapp::gold;
    gm->ShowEndLessStageWin();
    // The repeated call must be ignored: the flight stage goes from 2 to 3 and not to 4, and a
    // single victory event is logged.
    gm->ShowEndLessStageWin();
    EXPECT_EQ(gm->countMove, 3);  // the ship flies out at once
    const auto& events = AnalysticManager::Instance()->events();
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const AnalyticsEvent& e) { return e.name == "StateVictory"; }),
              1);
    // Win and payout are delayed together. Nothing has happened after 1.1 s, and both are there
    // after 1.3 s.
    StepSeconds(1.1f);
    EXPECT_NE(GameManager::state, GameManager::State::Win);
    EXPECT_EQ(GoldInapp::gold, goldBefore);
    StepSeconds(0.2f);
    EXPECT_EQ(GameManager::state, GameManager::State::Win);
    // Without this, the gold comparison that follows would also hold for a payout of zero.
    EXPECT_GT(GameManager::goldMake, 0);
    EXPECT_EQ(GoldInapp::gold, goldBefore + GameManager::goldMake);
    EXPECT_TRUE(gm->checkGameOver);
    // Neither a later game over nor a win pays again or moves the campaign on.
    GameManager::state = GameManager::State::GameOver;
    StepSeconds(5.0f);
    EXPECT_EQ(GoldInapp::gold, goldBefore + GameManager::goldMake);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::LEVEL, 0), 5);
    EXPECT_EQ(gm->gameOverCount, 0);
}

// ---- evolve-stone gate ----

struct GateCase {
    const char* name;
    bool pvp;
    // `progress` is the stored campaign level, separate from the level being played; `wave` is
    // applied to campaign cases only.
    int levelScene, progress, wave;
    float seconds;
    int open;  // stateDropStone afterwards
};

class EvolveGate : public RoundModes, public ::testing::WithParamInterface<GateCase> {};

TEST_P(EvolveGate, OpensOnlyPastLevelElevenAndOnce) {
    const GateCase& c = GetParam();
    // The boss-test marker keeps the controller from loading a level.
    GameObject::Create("BossTest")->AddComponent<MGBossTest>();
    GameManager::levelScene = c.levelScene;
    DecodeData::Set(GAMESTATE::LEVEL, c.progress);
    auto* gm = GameObject::Create("GM")->AddComponent<GameManager>();
    gm->isCampaign = !c.pvp;
    // Exactly one of the two mode flags is set, so each case takes either the campaign rule or the
    // PvP rule.
    gm->multiPlayer = c.pvp;
    if (!c.pvp) LevelManager::Instance()->coutWave = c.wave;
    StepSeconds(c.seconds);
    EXPECT_EQ(gm->stateDropStone, c.open);
    // Cases that stay closed end here; the once-per-round rule can only be tried on a gate that
    // has opened.
    if (c.open != 1) return;
    // A stone has dropped: later waves and checks never open the gate again.
    gm->stateDropStone = 2;
    if (!c.pvp) LevelManager::Instance()->coutWave = c.wave + 1;
    // Longer than the 30 s a PvP gate waits, so a gate that merely restarted its wait would be
    // caught.
    StepSeconds(31.0f);
    EXPECT_EQ(gm->stateDropStone, 2);
}

// In the campaign the level played decides: 11 stays closed even with progress 40, and 12 opens
// once wave 1 is reached. In PvP the stored progress decides, so level 5 does not matter: 11 is
// still closed after 95 s, while 12 opens between 29 and 30.5 s.
INSTANTIATE_TEST_SUITE_P(Table, EvolveGate,
                         ::testing::Values(GateCase{"campaignBelowTwelve", false, 11, 40, 1, 0.5f, 0},
                                           GateCase{"campaignTwelveBeforeTheFirstWave", false, 12, 40, 0, 0.5f, 0},
                                           GateCase{"campaignTwelveAtTheFirstWave", false, 12, 40, 1, 0.5f, 1},
                                           GateCase{"pvpWithEarlyProgressNeverOpens", true, 5, 11, 0, 95.0f, 0},
                                           GateCase{"pvpBeforeThirtySeconds", true, 5, 12, 0, 29.0f, 0},
                                           GateCase{"pvpAfterThirtySeconds", true, 5, 12, 0, 30.5f, 1}),
                         testsupport::CaseName{});

}  // namespace
