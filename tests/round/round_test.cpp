// A campaign round in the real "Level" scene, driven frame by frame: the state machine, the wave
// sequence with its waits, the level loading fallbacks, adaptive difficulty and crystal drops.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/bundles/MGLoadBundle.h"
#include "enemies/rocks/Stone.h"
#include "enemies/spawners/BaseSpawner.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/GameContext.h"
#include "player/Player.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/lives/UISaveMe.h"
#include "round/LevelDifficultController.h"
#include "round/LevelManager.h"
#include "scenes/GameRegistry.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"
#include "support/Round.h"
#include "DrawnTexts.h"
#include "framework/localization/LanguageSetting.h"
#include "framework/localization/LocalizationManager.h"
#include "tools/MGBossTest.h"

namespace {

// A wave of our own: releases `count` still enemies when started and ends (destroys its object)
// once they are all gone, as the game's spawners do.
class TestSpawner : public BaseSpawner {
public:
    int count = 1;
    int wave = 0;
    bool started = false;
    std::vector<engine::Ref<Enemy>> released;
    static inline std::vector<std::pair<int, float>> starts;

    void StartSpawn() override {
        started = true;
        starts.emplace_back(wave, engine::Time::time());
        for (int i = 0; i < count; ++i) {
            auto* g = engine::GameObject::Create("TestEnemy");
            g->transform()->SetPosition({-2.0f + static_cast<float>(i), 3.0f, 0.0f});
            Enemy* e = g->AddComponent<Enemy>();
            e->hp = e->maxHp = 10.0f;
            released.push_back(e);
        }
    }
    void Update() override {
        if (!started) return;
        for (const auto& e : released) {
            if (e) return;
        }
        engine::Destroy(gameObject());
    }
};

constexpr int kWaves = 3;

// Our own small level under `n`, in place of the shipped one; level 1 keeps its authored content.
constexpr int kOwnLevel = 147;
void RegisterLevel(int n) {
    if (n != 1 || !engine::Resources::HasTemplate("Level1")) {
        engine::Resources::ReplaceTemplate("Level" + std::to_string(n), [n](engine::GameObject& root) {
            auto* lm = root.AddComponent<LevelManager>();
            lm->waveLength = kWaves;
            lm->level = n;
        });
        for (int w = 1; w <= kWaves; ++w) {
            engine::Resources::ReplaceTemplate(LevelManager::CampaignWavePath(n, w), [w](engine::GameObject& root) {
                auto* s = root.AddComponent<TestSpawner>();
                s->count = w + 1;
                s->wave = w;
            });
        }
    }
}

class RoundTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        RegisterLevel(1);
        RegisterLevel(kOwnLevel);
        TestSpawner::starts.clear();
        GameContext::Instance()->isTutorial = false;
        // Unlike a fresh start: a campaign round of level 1, not yet started.
        GameManager::levelScene = 1;
        GameManager::state = GameManager::State::StartGame;
        DecodeData::Set(GAMESTATE::LEVEL, 1);
        engine::Random::InitState(99);
    }
    void LoadRound() { ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level")); }
    GameManager* Round() const { return GameManager::Instance.get(); }
    // Steps up to `seconds`, running the pilot when asked, until the state is `until`.
    bool PlayUntil(GameManager::State until, float seconds, bool pilot) {
        // The test pilot runs each frame; our own test enemies are simply removed.
        return StepUntil([until] { return GameManager::state == until; }, static_cast<int>(seconds * 60.0f),
                         pilot ? std::function<void()>([] { testsupport::KillEverything("TestEnemy"); }) : nullptr);
    }
};

TEST_F(RoundTest, PilotThatKillsEverythingWinsLevelOne) {
    LoadRound();
    ASSERT_NE(Round(), nullptr);
    // The first frame sets the round up (StartGame) and its step moves it on to Playing.
    StepFrames(1);
    EXPECT_EQ(GameManager::state, GameManager::State::Playing);
    ASSERT_TRUE(PlayUntil(GameManager::State::WaitWin, 60.0f, true))
        << static_cast<int>(GameManager::state) << " " << Round()->levelError << " wave " << LevelManager::Instance()->GetWave();
    const float waitWinAt = engine::Time::time();
    ASSERT_TRUE(PlayUntil(GameManager::State::Win, 10.0f, true));
    EXPECT_NEAR(engine::Time::time() - waitWinAt, GameManager::kWinAt, 0.05f);
    EXPECT_EQ(Round()->winCount, 1);
    EXPECT_EQ(Round()->countMove == 3 || Round()->countMove >= 4, true) << Round()->countMove;

}

// The other shipped campaign levels play through to the win the same way.
class ShippedLevel : public RoundTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevel, PilotThatKillsEverythingWins) {
    const int n = GetParam();
    ASSERT_TRUE(engine::Resources::HasTemplate("Level" + std::to_string(n)));
    GameManager::levelScene = n;
    DecodeData::Set(GAMESTATE::LEVEL, n);
    LoadRound();
    StepFrames(1);
    ASSERT_TRUE(PlayUntil(GameManager::State::Win, 150.0f, true))
        << "level " << n << " state " << static_cast<int>(GameManager::state) << " " << Round()->levelError
        << " wave " << LevelManager::Instance()->GetWave();
    EXPECT_TRUE(Round()->levelError.empty());
}

INSTANTIATE_TEST_SUITE_P(LevelsTwoToFive, ShippedLevel, ::testing::Values(2, 3, 4, 5), testsupport::CaseName{});

TEST_F(RoundTest, WavesStartInOrderWithTheirWaits) {
    GameManager::levelScene = kOwnLevel;
    LoadRound();
    ASSERT_TRUE(PlayUntil(GameManager::State::Win, 60.0f, true));
    LevelManager* lm = LevelManager::Instance();
    ASSERT_EQ(TestSpawner::starts.size(), static_cast<size_t>(kWaves));
    // First wave: 2 s load-done, title, 2 s; later waves: cleared -> 1 s -> shown -> title -> 2 s.
    EXPECT_NEAR(TestSpawner::starts[0].second, 4.0f, 0.1f);
    for (int i = 0; i < kWaves; ++i) EXPECT_EQ(TestSpawner::starts[static_cast<size_t>(i)].first, i + 1);
    for (int i = 1; i < kWaves; ++i) {
        const float gap = TestSpawner::starts[static_cast<size_t>(i)].second - TestSpawner::starts[static_cast<size_t>(i - 1)].second;
        EXPECT_GE(gap, 3.0f - 0.05f);
        EXPECT_LE(gap, 3.2f);
    }
    EXPECT_EQ(lm->GetWave(), kWaves);
    // A win ends the round once, whatever follows.
    StepSeconds(2.0f);
    EXPECT_EQ(Round()->winCount, 1);
}

TEST_F(RoundTest, IdlePilotLosesItsShipAndTheRoundGoesToGameOver) {
    LoadRound();
    ASSERT_TRUE(PlayUntil(GameManager::State::Playing, 1.0f, false));
    StepSeconds(6.0f);
    Player* ship = Player::Instance.get();
    if (!ship) GTEST_SKIP() << "no player ship template";
    // An enemy bullet sitting on the ship, never dodged.
    auto* b = engine::GameObject::Create("EnemyBullet");
    b->SetTag("Ebull");
    b->transform()->SetPosition(ship->transform()->position());
    auto* c = b->AddComponent<engine::CircleCollider2D>();
    c->SetIsTrigger(true);
    c->SetRadius(1.0f);
    b->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    ASSERT_TRUE(PlayUntil(GameManager::State::GameOver, 10.0f, false));
    // The revive is offered first; the player declines it.
    StepSeconds(1.0f);
    ASSERT_TRUE(UISaveMe::instance) << "a lost ship is offered a revive";
    UISaveMe::instance->ClickSkip();
    StepSeconds(1.0f);
    EXPECT_EQ(Round()->gameOverCount, 1);
    EXPECT_TRUE(Round()->checkGameOver);
    // The frontier level on normal difficulty counted the loss.
    EXPECT_EQ(engine::Prefs::GetInt("loseCounter", 0), 1);
}

TEST_F(RoundTest, MissingLevelEverywhereEndsTheRoundWithItsError) {
    Localization::LocalizationManager::Instance();
    // Past the last campaign level.
    GameManager::levelScene = 161;
    LoadRound();
    StepSeconds(1.0f);
    EXPECT_EQ(MGLoadBundle::instance().lastBundleId, "levelboss84plus");
    EXPECT_EQ(MGLoadBundle::instance().lastId, "Level161");
    EXPECT_FALSE(MGLoadBundle::instance().lastIsLocal);
    EXPECT_EQ(Round()->levelError, "Level not available: Level161");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Round cannot start"));
    // The player reads the language file's words; the missing resource is named only in the log.
    const std::string words = Localization::LocalizationManager::Instance()->GetLocalizedValue(
        std::string_view(GameManager::kLevelNotAvailableKey));
    EXPECT_NE(words, GameManager::kLevelNotAvailableKey);
    EXPECT_TRUE(roundtest::DrawnTexts::Shows(words)) << [] {
        std::string all;
        for (const std::string& t : roundtest::DrawnTexts::Now()) all += "\n  " + t;
        return all;
    }();
    EXPECT_FALSE(roundtest::DrawnTexts::ShowsPart("Level161"));
    EXPECT_FALSE(roundtest::DrawnTexts::ShowsPart("not available"));
}

// A level of any mode that cannot be loaded says so in the player's language, in words of the
// language files that name nothing of the game's resources.
TEST_F(RoundTest, AMissingLevelOfAnyModeSaysSoInThePlayersLanguageNamingNothingInternal) {
    struct Case {
        const char* scene;
        int level;
        int bossDifficulty;
        Localization::LanguageSetting language;
        const char* internal;  // the resource it was
    };
    const Case cases[] = {
        {"Level", 161, 1, Localization::LanguageSetting::German, "Level161"},
        {"BossCampaign", 84, 9, Localization::LanguageSetting::Japanese, "LevelBoss84-9"},
        {"LevelEvent", 99, 1, Localization::LanguageSetting::English, "Level99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.internal);
        Localization::LocalizationManager* words = Localization::LocalizationManager::Instance();
        words->ChangeLaguage(c.language);
        GameManager::levelScene = c.level;
        GameManager::difficultLevelBoss = c.bossDifficulty;
        GameManager::state = GameManager::State::StartGame;
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(c.scene));
        StepSeconds(1.0f);
        ASSERT_TRUE(Round());
        EXPECT_NE(Round()->levelError.find(c.internal), std::string::npos) << "the log names it: " << Round()->levelError;
        const std::string said = words->GetLocalizedValue(std::string_view(GameManager::kLevelNotAvailableKey));
        EXPECT_NE(said, GameManager::kLevelNotAvailableKey);
        EXPECT_TRUE(roundtest::DrawnTexts::Shows(said)) << said;
        EXPECT_FALSE(roundtest::DrawnTexts::ShowsPart(c.internal));
        EXPECT_FALSE(roundtest::DrawnTexts::ShowsPart("not available"));
        if (c.language != Localization::LanguageSetting::English) {
            words->ChangeLaguage(Localization::LanguageSetting::English);
            EXPECT_NE(words->GetLocalizedValue(std::string_view(GameManager::kLevelNotAvailableKey)), said) << "its own language";
        }
    }
    Localization::LocalizationManager::Instance()->ChangeLaguage(Localization::LanguageSetting::English);
}

TEST_F(RoundTest, AHangarTrialFliesItsLentShipThroughItsWavesAndLeadsBack) {
    // "Try now" in the hangar: campaign level 0 with a lent ship.
    GameManager::levelScene = 0;
    ItemManager::shipTryNow = 5;
    LoadRound();
    StepFrames(2);
    EXPECT_TRUE(Round()->levelError.empty()) << Round()->levelError;
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Round cannot start"));
    // One trial level: no second set of its templates is refused.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "already registered"));
    ASSERT_TRUE(Player::Instance);
    EXPECT_EQ(Player::Instance->currentPlayerType, 4) << "the lent ship flies";
    LevelManager* lm = LevelManager::Instance();
    ASSERT_NE(lm, nullptr);
    EXPECT_GT(lm->waveLength, 0);
    ASSERT_TRUE(PlayUntil(GameManager::State::Win, 300.0f, true)) << "wave " << lm->GetWave() << " of " << lm->waveLength;
    EXPECT_EQ(lm->GetWave(), lm->waveLength);
    // The trial over, the player is back in the hangar.
    EXPECT_TRUE(StepUntil([] { return engine::SceneManager::GetActiveScene().name == "Upgrade"; }, 60 * 20));
}

// ---- the state machine as a table ----

struct Transition {
    const char* name;
    GameManager::State from;
    void (GameManager::*call)();
    GameManager::State to;
};

class StateTable : public testsupport::EngineTest, public ::testing::WithParamInterface<Transition> {};

TEST_P(StateTable, ResultCallsKeepTheFirstResult) {
    const Transition& t = GetParam();
    auto* gm = engine::GameObject::Create("GM")->AddComponent<GameManager>();
    GameManager::state = t.from;
    (gm->*t.call)();
    EXPECT_EQ(GameManager::state, t.to) << t.name;
}

using S = GameManager::State;
INSTANTIATE_TEST_SUITE_P(
    Results, StateTable,
    ::testing::Values(Transition{"win multi", S::Playing, &GameManager::ShowWinMulti, S::WinMulti},
                      Transition{"lose after win", S::WinMulti, &GameManager::ShowLoseMulti, S::WinMulti},
                      Transition{"win after lose", S::LoseMulti, &GameManager::ShowWinMulti, S::LoseMulti},
                      Transition{"win4", S::GameOver, &GameManager::ShowWin4Multi, S::Win4Pvp},
                      Transition{"lose4 after win4", S::Win4Pvp, &GameManager::ShowLose4Multi, S::Win4Pvp},
                      Transition{"survival lose", S::Playing, &GameManager::ShowLoseSurvival, S::LoseSurvival},
                      Transition{"survival win after lose", S::LoseSurvival, &GameManager::ShowWinSurvival,
                                 S::LoseSurvival},
                      Transition{"relife", S::GameOver, &GameManager::Relife, S::Playing}),
    testsupport::CaseName{});

class RoundUnit : public testsupport::EngineTest {};

// The ship's flight stage when the wait begins, and the stage it has from 2.8 s on: a ship
// still flying in keeps its stage, and the round is won at 4.2 s either way.
class WaitWinFlight : public RoundUnit, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(WaitWinFlight, FliesOutAtTwoPointEightAndWinsAtFourPointTwo) {
    const auto [stage, flyOut] = GetParam();
    // The boss-test marker keeps the controller from loading a level.
    engine::GameObject::Create("BossTest")->AddComponent<MGBossTest>();
    auto* gm = engine::GameObject::Create("GM")->AddComponent<GameManager>();
    gm->SetEnabled(true);
    StepFrames(2);  // StartGame -> Playing
    GameManager::state = S::WaitWin;
    gm->countMove = stage;
    StepSeconds(2.75f);
    EXPECT_EQ(gm->countMove, stage);
    StepSeconds(0.1f);
    EXPECT_EQ(gm->countMove, flyOut);
    StepSeconds(1.3f);
    EXPECT_EQ(GameManager::state, S::WaitWin);
    StepSeconds(0.1f);
    EXPECT_EQ(GameManager::state, S::Win);
    // Read at once: the win may lead on to another scene when the game's scenes are registered.
    EXPECT_EQ(gm->winCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Stages, WaitWinFlight, ::testing::Values(std::pair{2, 3}, std::pair{1, 1}),
                         testsupport::CaseName{});

TEST_F(RoundUnit, EnemyQueriesByRange) {
    auto* gm = engine::GameObject::Create("GM")->AddComponent<GameManager>();
    auto make = [](float x) {
        auto* g = engine::GameObject::Create("E");
        g->transform()->SetPosition({x, 0.0f, 0.0f});
        Enemy* e = g->AddComponent<Enemy>();
        e->hp = e->maxHp = 5.0f;
        return e;
    };
    Enemy* a = make(2.0f);
    Enemy* b = make(-2.0f);
    Enemy* far = make(9.0f);
    // Wave enemies join the list when they are set up; these three join in this order.
    GameManager::aliveEnemies = {a, b, far};
    EXPECT_EQ(gm->GetClosestEnemyInRange({}, -1.0f), a);  // tie: the earlier one
    std::vector<Enemy*> ex{a};
    EXPECT_EQ(gm->GetClosestEnemyInRange({}, -1.0f, &ex), b);
    EXPECT_EQ(gm->GetClosestEnemyInRange({}, 1.0f), nullptr);
    EXPECT_EQ(gm->GetRandomEnemyInRange({8.0f, 0.0f, 0.0f}, 1.5f), far);
    EXPECT_NE(gm->GetRandomEnemyInRange({}, 0.0f), nullptr);
}

// ---- adaptive difficulty ----

struct BonusCase {
    int level, waveIndex, losses;
    int lo, hi;  // expected kill number range (-1, -1: none)
};
void PrintTo(const BonusCase& c, std::ostream* os) {
    *os << "level " << c.level << " wave " << c.waveIndex << " losses " << c.losses;
}

class AdaptiveBonus : public testsupport::EngineTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(AdaptiveBonus, KillNumberForAStuckPlayer) {
    const BonusCase& c = GetParam();
    auto* ctrl = LevelDifficultController::Instance();
    ctrl->loseCount = c.losses;
    for (int i = 0; i < 20; ++i) {
        const int n = ctrl->GetEnemyNumberToAddPowerOrSuper(c.level, c.waveIndex, LevelManager::kMaxEnemyOfWave);
        EXPECT_GE(n, c.lo);
        EXPECT_LE(n, c.hi);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AdaptiveBonus,
                         ::testing::Values(BonusCase{3, 0, 1, 1, 1}, BonusCase{3, 0, 0, -1, -1},
                                           BonusCase{20, 2, 6, 1, 14}, BonusCase{20, 2, 5, -1, -1},
                                           BonusCase{20, 1, 99, -1, -1}, BonusCase{20, 5, 99, -1, -1},
                                           BonusCase{200, 4, 25, -1, -1}, BonusCase{200, 4, 26, 1, 14},
                                           BonusCase{0, 0, 99, -1, -1}),
                         testsupport::CaseName{});

TEST_F(RoundUnit, WinResetsAndLossCountsTheStoredCounter) {
    auto* ctrl = LevelDifficultController::Instance();
    ctrl->Lose();
    ctrl->Lose();
    EXPECT_EQ(engine::Prefs::GetInt("loseCounter", 0), 2);
    ctrl->Win();
    EXPECT_EQ(engine::Prefs::GetInt("loseCounter", -1), 0);
    ctrl->Lose();
    EXPECT_EQ(LevelDifficultController::GetPref(), 1);
}

// ---- boss crystal drops ----

TEST_F(RoundUnit, CampaignBossCrystalChanceAndCap) {
    auto* gm = engine::GameObject::Create("GM")->AddComponent<GameManager>();
    gm->isCampaign = true;
    GameManager::levelScene = 40;
    GameManager::difficultLevelCampaign = 0;
    gm->percentDrop = 19;
    EXPECT_EQ(gm->CrystalDropKey(), "CrystalDrop140");
    EXPECT_TRUE(gm->CheckDropCrystal());
    gm->percentDrop = 20;
    EXPECT_FALSE(gm->CheckDropCrystal());
    // The cap of boss 10 reached: no more crystals from it.
    gm->percentDrop = 0;
    engine::Prefs::SetInt("CrystalDrop140", 4);
    EXPECT_FALSE(gm->CheckDropCrystal());
    // A level that is not a boss level only has the chance.
    GameManager::levelScene = 41;
    EXPECT_TRUE(gm->CheckDropCrystal());
    // The drop pays, counts and re-rolls.
    GameManager::levelScene = 8;
    const int before = engine::Prefs::GetInt("CrystalDrop18", 0);
    gm->DropCrystal();
    EXPECT_EQ(engine::Prefs::GetInt("CrystalDrop18", 0), before + 1);
    GameManager::levelScene = 0;
    gm->percentDrop = 0;
    gm->DropCrystal();  // the trial round never pays
    EXPECT_EQ(engine::Prefs::GetInt("CrystalDrop10", 0), 0);
}

TEST_F(RoundUnit, EndlessCapEntries) {
    EXPECT_EQ(GameManager::EndlessCrystalCapEntry(72), 29);
    EXPECT_EQ(GameManager::EndlessCrystalCapEntry(76), 17);
    EXPECT_EQ(GameManager::EndlessCrystalCapEntry(124), 30);
    EXPECT_EQ(GameManager::EndlessCrystalCapEntry(68), 16);
}

TEST_F(RoundUnit, WavePathsAndLevelNumbers) {
    EXPECT_EQ(LevelManager::EventBossPath(48), "DataBossCampaign/LevelBoss48-3");
    EXPECT_EQ(LevelManager::EventBossPath(100), "DataBossCampaign/LevelBoss100-1");
    EXPECT_EQ(LevelManager::EventBossPath(20), "DataBossCampaign/LevelBoss20-2");
    EXPECT_EQ(LevelManager::LevelNumberInPath("Level85-3"), 85);
    EXPECT_EQ(LevelManager::LevelNumberInPath("DataBossCampaign/LevelBoss40-2"), 40);
    EXPECT_EQ(LevelManager::LevelNumberInPath("LevelSpecial3-1"), -1);
    EXPECT_EQ(LevelManager::LevelNumberInPath("LevelTutorial-1"), -1);
    EXPECT_EQ(GameManager::BundleIdForLevel(80), "levelboss1plus");
    EXPECT_EQ(GameManager::BundleIdForLevel(84), "levelboss84plus");
}

}  // namespace
