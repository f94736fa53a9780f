// The round screen in the real "Level" scene: pausing and resuming, the back key, the app going
// to the background, the resume dialog after a revive, the round music and every way out of a
// finished round.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/AudioListener.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "enemies/Enemy.h"
#include "enemies/spawners/BaseSpawner.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/screenkit/ScreenKit.h"
#include "hangar/TournamentHandler.h"
#include "framework/popups/PopupManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/GameContext.h"
#include "hangar/UICustomItem.h"
#include "liveops/HomeOffers.h"
#include "framework/StoredKeys.h"
#include "round/actions/ButtonActions.h"
#include "liveops/UIPVPSale.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "profile/SyncDataUtil.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/RoundScreens.h"
#include "round/results/UIDoubleGold.h"
#include "round/hud/DialogPauseAds.h"
#include "round/hud/UIPause.h"
#include "round/lives/RevivePurchase.h"
#include "round/lives/UISaveMe.h"
#include "scenes/GameRegistry.h"
#include "services/AnalysticManager.h"
#include "services/FBRemoteConfigManager.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"
#include "support/VoidrushServer.h"

namespace {

// A wave that releases one still enemy and ends once it is gone.
class HudTestSpawner : public BaseSpawner {
public:
    // Reads as empty once the enemy is destroyed, which is how Update learns that the wave is
    // over.
    engine::Ref<Enemy> released;
    // Without this flag, the reference that is still empty before StartSpawn would look like a
    // beaten wave, and the first Update would destroy the spawner.
    bool started = false;
    void StartSpawn() override {
        started = true;
        // KillTestEnemies finds its targets by this exact name, so the two must change together.
        auto* g = engine::GameObject::Create("HudTestEnemy");
        g->transform()->SetPosition({0.0f, 3.0f, 0.0f});
        Enemy* e = g->AddComponent<Enemy>();
        e->hp = e->maxHp = 10.0f;
        released = e;
    }
    void Update() override {
        if (started && !released) engine::Destroy(gameObject());
    }
};

// Our own campaign level of `waves` one-enemy waves.
constexpr int kQuietLevel = 148;
// A level without traps whose shipped templates this test replaces, so that it owns its waves.
constexpr int kLongLevel = 146;
// Replaces the templates of level n: a root with a LevelManager, and one spawner template for each
// wave, counted from 1. RegisterLevel(148, 3) registers the level and the paths of waves 1, 2 and
// 3. waveLength and the loop use the same number, so no wave is announced without a template.
void RegisterLevel(int n, int waves) {
    engine::Resources::ReplaceTemplate("Level" + std::to_string(n), [n, waves](engine::GameObject& root) {
        auto* lm = root.AddComponent<LevelManager>();
        lm->waveLength = waves;
        lm->level = n;
    });
    for (int w = 1; w <= waves; ++w) {
        engine::Resources::ReplaceTemplate(LevelManager::CampaignWavePath(n, w),
                                           [](engine::GameObject& root) { root.AddComponent<HudTestSpawner>(); });
    }
}

// Destroys the living test enemies directly, without dealing damage. That empties the spawner's
// reference, and the spawner ends its wave in its next Update. Enemies with other names are left
// alone.
void KillTestEnemies() {
    for (const auto& e : GameManager::aliveEnemies) {
        if (e && e->gameObject()->name() == "HudTestEnemy") engine::Destroy(e->gameObject());
    }
}

// Every scene loaded, in order (the listener outlives worlds, so it is added once).
std::vector<std::string>& Loaded() {
    // Both statics last for the whole test process, so names from earlier tests stay in the list
    // until StartRound clears it.
    static std::vector<std::string> loaded;
    static bool listening = false;
    if (!listening) {
        listening = true;
        engine::SceneManager::AddSceneLoadedListener([](const engine::Scene& s) { loaded.push_back(s.name); });
    }
    return loaded;
}

// Fixture for tests that play the "Level" scene. SetUp registers the scenes and the two test
// levels and chooses the quiet one, StartRound loads it and waits for play, and the test then
// changes the state it needs. Round() and Hud() are only valid after StartRound, and pointers
// taken from them do not outlive Fresh().
class HudTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        RegisterLevel(kQuietLevel, 3);
        // 22 waves reach just past the second music change, which comes at wave 21.
        RegisterLevel(kLongLevel, 22);
        GameContext::Instance()->isTutorial = false;
        // Unlike a fresh start: a campaign round of the quiet level, not yet started.
        GameManager::levelScene = kQuietLevel;
        GameManager::state = GameManager::State::StartGame;
        DecodeData::Set(GAMESTATE::LEVEL, kQuietLevel);
        // A fixed seed makes the random draws of a round repeat from run to run.
        engine::Random::InitState(7);
        // Called for its side effect: the listener has to be in place before the first scene
        // loads.
        Loaded();
    }
    void TearDown() override {
        // A test may end while paused, with the global time scale at 0.
        engine::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }

    // A fresh engine and fixture for the next case of a table.
    void Fresh() {
        // The engine is reset first, then the fixture's own TearDown and SetUp run by hand, so a
        // table case starts as a separate test would. Changes made to the game by the case before,
        // and templates or scenes replaced after SetUp, have to be made again.
        testsupport::ResetEngine();
        TearDown();
        SetUp();
    }

    // The round loaded and played until the ship has flown in.
    void StartRound() {
        // A failed ASSERT in here returns from this helper only; the calling test goes on.
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
        // countMove reaches 2 when the ship has flown in, and pausing is refused before that. The
        // wait gives up after 600 frames, and the two checks below then tell which condition was
        // not met.
        StepUntil([] { return GameManager::state == GameManager::State::Playing && Round()->countMove >= 2; }, 600);
        ASSERT_EQ(GameManager::state, GameManager::State::Playing);
        ASSERT_GE(Round()->countMove, 2);
        // Forgets the load of "Level" itself, so that the front of the list is the first scene
        // reached after the round began.
        Loaded().clear();
    }
    // Looked up on each call, because Fresh() and every scene load replace the controller.
    static GameManager* Round() { return GameManager::Instance.get(); }
    static UIGameplay* Hud() { return UIGameplay::instance.get(); }
    // Asks for all the signs of a pause together: stopped time, the pause flag and a visible
    // popup. The popup may not exist yet, so the pointer is tested before it is used.
    static bool Paused() {
        UIPause* p = UIPause::Current();
        return engine::Time::timeScale() == 0.0f && ItemManager::isPause && p && p->IsShowed();
    }
    // Not the plain opposite of Paused(): a half-paused round, say with time running but the flag
    // still set, fails both. A popup that is absent counts the same as a hidden one.
    static bool Running() {
        UIPause* p = UIPause::Current();
        return engine::Time::timeScale() == 1.0f && !ItemManager::isPause && !(p && p->IsShowed());
    }
    // A press and release of the back key (the release lands in the second frame).
    void BackKey() {
        engine::Input::InjectKey(engine::KeyCode::Escape);
        StepFrames(2);
    }
};

TEST_F(HudTest, PauseButtonFreezesTheRoundAndResumeRestoresIt) {
    StartRound();
    engine::Button* pause = testsupport::FindButton(Hud()->gameObject(), "HUD/BtnPause");
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(testsupport::Click(pause));
    EXPECT_TRUE(Paused());
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    // Frozen: game time stands still while frames pass.
    const float at = engine::Time::time();
    StepFrames(30);
    EXPECT_EQ(engine::Time::time(), at);
    EXPECT_EQ(GameManager::state, GameManager::State::Playing);

    engine::Button* resume = testsupport::FindButton(UIPause::Current()->gameObject(), "BtnResume");
    ASSERT_NE(resume, nullptr);
    // The popup must undo everything the pause button did: time scale, pause flag and sound
    // volume.
    ASSERT_TRUE(testsupport::Click(resume));
    EXPECT_TRUE(Running());
    EXPECT_EQ(engine::AudioListener::volume(), SoundManager::MAX_VOLUME);
    StepFrames(30);
    EXPECT_GT(engine::Time::time(), at);
    EXPECT_FALSE(UIPause::Current());  // the hidden popup is gone once its clip ends
}

TEST_F(HudTest, RunningWeeklyQuestShowsItsProgressPastLevelTen) {
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running);
        ItemManager::isQuestAvaiable = running;
        ItemManager::SetItemWeekyQuest(3);  // adds to the stored count
        // The expected text is built from the count read back, not from 3, because the call above
        // adds to whatever was stored already.
        const std::string collected = std::to_string(ItemManager::GetItemWeekyQuest()) + "/";
        StartRound();
        engine::GameObject* quest = Hud()->uiQuest.get();
        ASSERT_NE(quest, nullptr);
        // The same HUD object is there in both passes; only its active flag follows the quest.
        EXPECT_EQ(quest->activeSelf(), running);
        auto* text = quest->GetComponentInChildren<engine::Text>(true);
        ASSERT_NE(text, nullptr);
        if (running) {
            // rfind with position 0 is a starts-with test: for a count of 3 the text has to begin
            // with "3/". The goal after the slash is left open.
            EXPECT_EQ(text->text().rfind(collected, 0), 0u) << text->text();
        }
    }
    // The flag is static and would otherwise still be set for the tests that follow.
    ItemManager::isQuestAvaiable = false;
}

TEST_F(HudTest, PauseIsRefusedOutsidePlay) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {"ship still flying in", [] { Round()->countMove = 1; }},
        {"win sequence waiting", [] { GameManager::state = GameManager::State::WaitWin; }},
        {"tutorial", [] { GameContext::Instance()->isTutorial = true; }},
        {"result screen", [] { GameManager::state = GameManager::State::Win; }},
    };
    // One round serves all the cases, so each pass has to undo what its case changed.
    StartRound();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Saved before the case runs, because the first case lowers it to 1.
        const int countMove = Round()->countMove;
        c.setUp();
        // Calls the handler itself, so the refusal is shown to sit in ClickPause and not in a
        // disabled or covered button.
        Hud()->ClickPause();
        EXPECT_TRUE(Running());
        EXPECT_FALSE(UIPause::Current());
        Round()->countMove = countMove;
        GameManager::state = GameManager::State::Playing;
        GameContext::Instance()->isTutorial = false;
    }
}

TEST_F(HudTest, BackKeyLadder) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::function<void()> check;
    };
    // Shared by the cases where the key must leave the round running, whether it resumed a pause
    // or was ignored.
    const auto stillRunning = [] { EXPECT_TRUE(Running()); };
    const Case cases[] = {
        {"playing: pauses", [] {}, [] { EXPECT_TRUE(Paused()); }},
        {"paused: resumes", [] { UIPause::Instance()->PauseActive(); }, stillRunning},
        {"game over: nothing", [] { GameManager::state = GameManager::State::GameOver; }, stillRunning},
        {"win: nothing", [] { GameManager::state = GameManager::State::Win; }, stillRunning},
        {"pvp match: nothing at all", [] { Round()->multiPlayer = true; }, stillRunning},
        {"resume dialog up: nothing", [] { GAMESTATE::isPauseAds = true; }, stillRunning},
        {"endless result: closes it, no pause",
         [] {
             // A bare active object is enough here: the key has to switch it off and be used up by
             // that, so that no pause follows.
             auto* dialog = engine::GameObject::Create("DialogEndless");
             Hud()->dialogEndless = dialog;
         },
         [] {
             EXPECT_FALSE(Hud()->dialogEndless->activeSelf());
             EXPECT_TRUE(Running());
         }},
        {"revive dialog with a popup over it: only the popup closes",
         [] {
             // Only the active flag of this object is looked at. The real revive popup has its own
             // test below.
             Hud()->dialogSaveMe = engine::GameObject::Create("DialogSaveMe");
             DialogConfirm::Instance()->Show("over the revive");
         },
         [] {
             EXPECT_FALSE(DialogConfirm::Current() && DialogConfirm::Current()->IsShowed());
             EXPECT_TRUE(Hud()->dialogSaveMe->activeSelf());
             EXPECT_TRUE(Running());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases set flags such as multiPlayer and isPauseAds and do not clear them, so each
        // needs a new engine.
        Fresh();
        StartRound();
        // Runs after StartRound because several cases reach through Round() or Hud(), which do not
        // exist earlier.
        c.setUp();
        BackKey();
        c.check();
    }
}

// The real revive popup sits on the popup stack itself: alone it is declined by the back key;
// with a popup over it only that popup closes and the offer stands.
TEST_F(HudTest, BackKeyOnTheReviveDialog) {
    for (const bool popupOver : {false, true}) {
        SCOPED_TRACE(popupOver ? "a popup over it" : "alone");
        Fresh();
        StartRound();
        // Takes the place of the ship's last death: the state changes first, then GameOver()
        // brings up the offer, which is expected two frames later.
        GameManager::state = GameManager::State::GameOver;
        Round()->GameOver();
        StepFrames(2);
        ASSERT_TRUE(UISaveMe::instance && UISaveMe::instance->IsOffering());
        // The HUD must hold this very popup in dialogSaveMe, the field that the back-key table
        // above fills by hand.
        ASSERT_EQ(Hud()->dialogSaveMe.get(), UISaveMe::instance->gameObject());
        if (popupOver) {
            DialogConfirm::Instance()->Show("over the revive");
            // Gives the confirm dialog a frame to come up over the offer before the key is
            // pressed.
            StepFrames(1);
        }
        BackKey();
        if (popupOver) {
            EXPECT_FALSE(DialogConfirm::Current() && DialogConfirm::Current()->IsShowed());
            EXPECT_TRUE(UISaveMe::instance && UISaveMe::instance->IsOffering());
        } else {
            ASSERT_TRUE(UISaveMe::instance);
            // The popup still exists right after the key press, so the refusal is read from its
            // declined flag and not from its absence.
            EXPECT_TRUE(UISaveMe::instance->declined);
        }
    }
}

TEST_F(HudTest, GoingToTheBackgroundPausesOnlyASinglePlayerRound) {
    StartRound();
    // The same notification is sent twice and only this flag differs, so the flag alone decides
    // whether the round pauses.
    Round()->multiPlayer = true;
    engine::World::SendApplicationPause(true);
    EXPECT_TRUE(Running());
    Round()->multiPlayer = false;
    engine::World::SendApplicationPause(true);
    EXPECT_TRUE(Paused());
    // Coming back does not resume by itself.
    engine::World::SendApplicationPause(false);
    EXPECT_TRUE(Paused());
}

TEST_F(HudTest, ResumeDialogHoldsTheRoundUntilResumeRevivesTheShip) {
    struct Case {
        const char* name;
        std::function<void(DialogPauseAds&)> resume;
    };
    const Case cases[] = {
        {"resume tapped twice (the second while it closes)",
         [](DialogPauseAds& dialog) {
             engine::Button* resume = testsupport::FindButton(dialog.gameObject(), "BtnResume");
             ASSERT_NE(resume, nullptr);
             ASSERT_TRUE(testsupport::Click(resume));
             // The result of this second click is not checked, since the closing button may or may
             // not take it. What counts is that it does not try a second revive, which the warning
             // check below would show.
             testsupport::Click(resume);
         }},
        // The round's back-key router closes it through its resume.
        {"back key", [this](DialogPauseAds&) { BackKey(); }},
    };
    for (const Case& c : cases) {
        // Both routes go through the same checks: a tap on the button and the back key must leave
        // the round in the same state.
        SCOPED_TRACE(c.name);
        Fresh();
        StartRound();
        // The ship is lost, the revive is offered and paid in gold: the resume dialog opens.
        GoldInapp::UpdateGold(100000, CollectGold::Campaign);
        GameManager::state = GameManager::State::GameOver;  // as the ship's last death leaves it
        Round()->GameOver();
        StepFrames(2);
        ASSERT_TRUE(UISaveMe::instance && UISaveMe::instance->IsOffering());
        RevivePurchase::ClickRelifeGold();
        StepFrames(2);
        DialogPauseAds* dialog = DialogPauseAds::Current();
        ASSERT_TRUE(dialog && dialog->IsShowed());
        EXPECT_TRUE(GAMESTATE::isPauseAds);
        // Paying does not revive the ship yet. The state stays GameOver until the dialog is
        // resumed, and only then turns to Playing.
        EXPECT_EQ(GameManager::state, GameManager::State::GameOver);
        // The round screen neither pauses over the dialog nor closes it (the revive popup is
        // still animating out under it).
        Hud()->HandleBackKey();
        EXPECT_TRUE(dialog->IsShowed());
        EXPECT_FALSE(UIPause::Current());

        c.resume(*dialog);
        // A revive asked for twice would log this warning.
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "revive refused"));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(ItemManager::isPause);
        EXPECT_EQ(GameManager::state, GameManager::State::Playing);
        // Time and state return at once, but the dialog and its isPauseAds flag are only checked
        // after half a second, when the closing animation has had time to end.
        StepSeconds(0.5f);
        EXPECT_FALSE(GAMESTATE::isPauseAds);
        EXPECT_FALSE(DialogPauseAds::Current());
    }
}

TEST_F(HudTest, MusicChangesAtTheStartOfEveryTenthWave) {
    // The level is chosen before the scene loads, because the scene reads it while it is built.
    // StartRound is not used, so the count of 1 is checked one frame after loading.
    GameManager::levelScene = kLongLevel;
    DecodeData::Set(GAMESTATE::LEVEL, kLongLevel);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
    StepFrames(1);
    ASSERT_EQ(Hud()->musicChanges, 1);  // the round's first track
    std::vector<int> changedAtWave;
    // Changes are noticed by the counter and not by the track name, so a change to a track of the
    // same name would count as well.
    int seen = Hud()->musicChanges;
    const std::vector<std::string> tracks = {GAMESTATE::MUSIC_GAMEPLAY1, GAMESTATE::MUSIC_GAMEPLAY2,
                                             GAMESTATE::MUSIC_GAMEPLAY3, GAMESTATE::MUSIC_GAMEPLAY4};
    // The limit of 7200 frames ends the loop if a wave gets stuck, and the null test covers a
    // level manager that has gone away.
    for (int i = 0; i < 60 * 120 && LevelManager::Instance() && LevelManager::Instance()->GetWave() < 22; ++i) {
        // Each wave's enemy is removed as soon as it appears, so that 22 waves pass quickly.
        KillTestEnemies();
        StepFrames(1);
        if (Hud()->musicChanges != seen) {
            seen = Hud()->musicChanges;
            changedAtWave.push_back(LevelManager::Instance()->GetWave());
            EXPECT_NE(std::find(tracks.begin(), tracks.end(), Hud()->currentMusic), tracks.end());
        }
    }
    ASSERT_EQ(LevelManager::Instance()->GetWave(), 22);
    // Wave 1 has its track already, counted before the loop. The changes then come when waves 11
    // and 21 start, each after ten finished waves.
    EXPECT_EQ(changedAtWave, (std::vector<int>{11, 21}));
}

TEST_F(HudTest, WorldBossRoundPlaysItsOwnTrack) {
    StartRound();
    Round()->isBossWorld = true;
    // Asked eight times, so that a pick among several tracks would hardly pass by luck.
    for (int i = 0; i < 8; ++i) {
        Hud()->PlayMusicBackground();
        EXPECT_EQ(Hud()->currentMusic, GAMESTATE::MUSIC_BOSS_WORLD);
    }
}

TEST_F(HudTest, EvolveStoneNoticeShowsThePictureOfItsType) {
    StartRound();
    UIGameplay* ui = Hud();
    auto* notice = engine::GameObject::Create("EvolveStone");
    ui->objEvolveStone = notice;
    ui->imgStone = notice->AddComponent<engine::Image>();
    // Types count from 1 and the list from 0: type 1 shows StoneFire and type 3 shows
    // StoneThunder. Types 0 and 4 fall outside the list and show nothing.
    ui->sprStone = {"StoneFire", "StoneIce", "StoneThunder"};
    const struct {
        int type;
        const char* shown;  // "" for no notice
    } cases[] = {{1, "StoneFire"}, {3, "StoneThunder"}, {0, ""}, {4, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Hides the notice and clears the picture before each case. Otherwise the thunder picture
        // of type 3 would still be up when type 0 is tried.
        notice->SetActive(false);
        ui->imgStone->SetSprite("");
        ui->ShowEvolveStone(c.type);
        EXPECT_EQ(notice->activeSelf(), *c.shown != '\0');
        EXPECT_EQ(ui->imgStone->spriteName(), c.shown);
    }
}

// ---- the ways out of a finished round ----

struct Way {
    const char* name;
    // Runs after the state has been set to Win, so a case can override it, as the pause-menu cases
    // do to get back to Playing.
    std::function<void()> setUp;
    std::function<void(UIGameplay&)> click;
    std::string scene;        // the scene that ends up loaded, "" for none
    bool throughLoading;      // asked through the loading overlay (else loaded direct)
    int levelScene;           // GameManager::levelScene afterwards
    // May be empty; the loop tests it before the call.
    std::function<void()> check;
};

TEST_F(HudTest, EachWayOutLoadsItsScene) {
    const int L = kQuietLevel;
    const auto boss = [] { Round()->bossCampaign = true; };
    // The replay cases use this with an empty scene name: they open the loadout over the finished
    // round and load nothing.
    const auto loadoutShown = [] { EXPECT_TRUE(UICustomItem::Current() && UICustomItem::Current()->IsShowed()); };
    const Way ways[] = {
        {"home", [] { ItemManager::life = ItemManager::activeBoom = true; },
         [](UIGameplay& ui) { ui.ClickHome(); }, "Home", true, L,
         [] { EXPECT_FALSE(ItemManager::life || ItemManager::activeBoom || ItemManager::isPause); }},
        {"home after a win", [] {}, [](UIGameplay& ui) { ui.ClickHomeWin(); }, "Home", true, L, nullptr},
        {"home after winning an event round", [] { Round()->isEvent = true; },
         [](UIGameplay& ui) { ui.ClickHomeWin(); }, "Event", true, L, nullptr},
        {"home after the tutorial", [] { GameContext::Instance()->isTutorial = true; },
         [](UIGameplay& ui) { ui.ClickHomeWin(); }, "Home", true, L,
         [] { EXPECT_FALSE(GameContext::Instance()->isTutorial); }},
        {"home after a loss", [] {}, [](UIGameplay& ui) { ui.ClickHomeLose(); }, "Home", true, L, nullptr},
        {"home from a tournament", [] {}, [](UIGameplay& ui) { ui.ClickHomeTournament(); }, "Tournament", true, L,
         nullptr},
        {"home from a pvp match without its flow", [] { Round()->multiPlayer = true; },
         [](UIGameplay& ui) { ui.ClickHome(); }, "EndLessChose", true, L, nullptr},
        {"next level", [] {}, [](UIGameplay& ui) { ui.ClickNextLevel(); }, "ChoseLevel", true, L + 1, nullptr},
        {"next level from the last level", [] { GameManager::levelScene = SyncDataUtil::MAX_LEVEL; },
         [](UIGameplay& ui) { ui.ClickNextLevel(); }, "Home", false, SyncDataUtil::MAX_LEVEL, nullptr},
        {"next after a boss", boss, [](UIGameplay& ui) { ui.ClickNextLevel(); }, "ChoseLevel", true, L,
         [] { EXPECT_TRUE(ItemManager::isBackBoss); }},
        {"replay after a win", [] {}, [](UIGameplay& ui) { ui.ClickReplayWin(); }, "", true, L, loadoutShown},
        {"replay after winning the trial level", [] { GameManager::levelScene = 0; },
         [](UIGameplay& ui) { ui.ClickReplayWin(); }, "Upgrade", true, 0, nullptr},
        {"replay after beating a boss", boss, [](UIGameplay& ui) { ui.ClickReplayWin(); }, "LoadingBoss", true, L,
         nullptr},
        {"replay after losing to a boss", boss, [](UIGameplay& ui) { ui.ClickReplayLose(); }, "LoadingBoss", true, L,
         nullptr},
        {"replay after a loss",
         [] { Hud()->dialogLose = engine::GameObject::Create("DialogLose"); GameManager::relifeInlevel = 2; },
         [](UIGameplay& ui) { ui.ClickReplayLose(); }, "", true, L,
         [=] {
             loadoutShown();
             EXPECT_FALSE(Hud()->dialogLose->activeSelf());
             // Was set to 2 in this case's setup: a replay starts with the revives of the lost
             // round forgotten.
             EXPECT_EQ(GameManager::relifeInlevel, 0);
         }},
        {"upgrade", [] {}, [](UIGameplay& ui) { ui.ClickUpgrade(); }, "Upgrade", true, L,
         [] { EXPECT_EQ(ItemManager::clickUpgradeGame, 1); }},
        {"pause menu", [] { GameManager::state = GameManager::State::Playing; },
         [](UIGameplay& ui) { ui.ClickPause(); UIPause::Current()->ClickMenu(); }, "Home", false, L,
         [] { EXPECT_EQ(engine::Time::timeScale(), 1.0f); }},
        {"pause menu in an event round", [] { GameManager::state = GameManager::State::Playing; Round()->isEvent = true; },
         [](UIGameplay& ui) { ui.ClickPause(); UIPause::Current()->ClickMenu(); }, "Event", false, L, nullptr},
        {"pause menu in a world-boss round",
         [] { GameManager::state = GameManager::State::Playing; Round()->isBossWorld = true; },
         [](UIGameplay& ui) { ui.ClickPause(); UIPause::Current()->ClickMenu(); }, "BossWorldZurez", false, L,
         nullptr},
        {"close 0 does nothing", [] {}, [](UIGameplay& ui) { ui.CheckClickClose(0); }, "", true, L, nullptr},
        {"close 6 does nothing", [] {}, [](UIGameplay& ui) { ui.CheckClickClose(6); }, "", true, L, nullptr},
        {"close 3 opens the level select", [] {}, [](UIGameplay& ui) { ui.CheckClickClose(3); }, "ChoseLevel", true,
         L, nullptr},
        {"close 5 opens the world boss", [] {}, [](UIGameplay& ui) { ui.CheckClickClose(5); }, "BossWorldZurez",
         true, L, nullptr},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        Fresh();
        // The destinations stand empty: which scene is reached is what counts here.
        for (const char* scene : {"Home", "Event", "ChoseLevel", "Tournament", "EndLessChose", "Upgrade",
                                  "LoadingBoss", "BossWorldZurez"}) {
            // Has to follow Fresh(), whose SetUp registers the real scenes again and would undo
            // the replacement.
            engine::SceneManager::ReplaceScene(scene, [] {});
        }
        StartRound();
        GameManager::state = GameManager::State::Win;
        w.setUp();
        w.click(*Hud());
        // Checked right after the click. Next level turns 148 into 149, while after a boss, or at
        // the last level, the number stays.
        EXPECT_EQ(GameManager::levelScene, w.levelScene);
        if (w.check) w.check();
        const std::string asked = WaitScene::Instance()->nameSceneNext;
        // A scene loaded directly leaves the overlay's name empty. The pause menu, for example,
        // gives "" here although "Home" is loaded below.
        EXPECT_EQ(asked, w.throughLoading ? w.scene : "");
        // The scene change itself, once any closing popup has gone.
        StepSeconds(0.5f);
        if (w.scene.empty()) {
            // The message is only evaluated when the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(Loaded().empty()) << Loaded().front();
        } else {
            ASSERT_FALSE(Loaded().empty());
            // Only the first scene counts; others may follow it within the half second.
            EXPECT_EQ(Loaded().front(), w.scene);
        }
    }
}

// A tournament run's entry fee was spent when it started: leaving it from the pause menu first
// says that the fee is not given back, in the fee's own currency; No keeps the run paused, Yes
// leaves. Without a known fee the menu leaves at once, as in any other round.
TEST_F(HudTest, LeavingATournamentRunFromThePauseMenuSaysTheFeeIsNotGivenBack) {
    struct Case {
        const char* name;
        int fee;
        const char* currency;
        // A null key marks the case in which no question may appear.
        const char* key;  // the question asked, or none
    };
    const Case cases[] = {
        {"gold fee", 500, "Gold", "msg_leave_tournament_gold"},
        {"crystal fee", 2, "Crystal", "msg_leave_tournament_crystal"},
        {"no fee known", 0, "Gold", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool yes : {false, true}) {
            SCOPED_TRACE(yes ? "yes" : "no");
            Fresh();
            engine::SceneManager::ReplaceScene("Home", [] {});
            TournamentConfig config;
            config.req = c.fee;
            config.bonusType = c.currency;
            TournamentHandler::mTourConfig = config;
            StartRound();
            // Set on the running round, since each loaded scene brings a new controller.
            Round()->isTournament = true;
            Hud()->ClickPause();
            ASSERT_TRUE(Paused());
            UIPause::Current()->ClickMenu();
            StepFrames(2);
            DialogConfirm* ask = DialogConfirm::Current();
            // Needs both tests: without a question there may be no dialog object at all.
            const bool asked = ask && ask->IsShowed();
            if (!c.key) {
                EXPECT_FALSE(asked);
                StepSeconds(0.5f);
                ASSERT_FALSE(Loaded().empty());
                EXPECT_EQ(Loaded().front(), "Home");
                // Without a question there is no Yes or No to try, so the second pass would only
                // repeat this one.
                break;
            }
            ASSERT_TRUE(asked);
            EXPECT_EQ(ask->textContent->text(), screenkit::Localize(c.key, screenkit::Thousands(c.fee)));
            // Catches a text that drops the number, which the comparison above would let through
            // because both sides come from the same translation. It works for 500 and 2, which
            // need no thousands separator; a fee of 1000 or more could be written differently.
            EXPECT_NE(ask->textContent->text().find(std::to_string(c.fee)), std::string::npos);
            EXPECT_TRUE(Loaded().empty()) << "nothing is left before the answer";
            // Both answers run the same steps up to this click, each in a round of its own.
            ASSERT_TRUE(testsupport::Click(yes ? ask->YesButton.get() : ask->NoButton.get()));
            StepSeconds(0.5f);
            if (yes) {
                ASSERT_FALSE(Loaded().empty());
                EXPECT_EQ(Loaded().front(), "Home");
            } else {
                EXPECT_TRUE(Loaded().empty());
                EXPECT_TRUE(Paused()) << "No keeps the pause menu, the way back to the run";
            }
        }
    }
}

TEST_F(HudTest, HomeAfterAPvPStreakOffersDoublePointsOncePerRun) {
    const struct Case {
        const char* name;
        // Chooses which of two flags marks the match: multiPlayer when true, fourPvP when false.
        bool oneOnOne;
        // Two wins are not enough for the offer, three are.
        int streak;
        int owned;
        bool shownBefore;
        bool offered;
    } cases[] = {
        {"streak of 3", true, 3, 0, false, true},
        {"streak of 2", true, 2, 0, false, false},
        {"double-points matches owned", true, 3, 1, false, false},
        {"already shown since the app started", true, 3, 0, true, false},
        {"four-player match", false, 3, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        StartRound();
        GameManager::state = GameManager::State::Win;
        Round()->multiPlayer = c.oneOnOne;
        Round()->fourPvP = !c.oneOnOne;
        ItemManager::pvpWinConsecutive = c.streak;
        ItemManager::isShowX2InappPVP = c.shownBefore;
        DecodeData::Set(GAMESTATE::PVP_MATCH_X2, c.owned);
        Hud()->ClickHome();
        UIPVPSale* sale = UIPVPSale::Current();
        EXPECT_EQ(sale != nullptr && sale->IsShowed(), c.offered);
        // The PvP home follows once the offer is closed.
        if (sale) {
            // Closing the offer is what lets the way home go on. Without an offer, ClickHome has
            // already asked for the scene.
            sale->ClickClose();
            StepSeconds(1.0f);
        }
        // The flag ends up set if the offer appeared now or earlier. A case that is turned down
        // for another reason must not use up the one showing.
        EXPECT_EQ(ItemManager::isShowX2InappPVP, c.offered || c.shownBefore);
        // Either way the PvP home follows.
        EXPECT_EQ(WaitScene::Instance()->nameSceneNext, "EndLessChose");
        // These values are not part of the round, so they are put back by hand after each case.
        ItemManager::pvpWinConsecutive = 0;
        ItemManager::isShowX2InappPVP = false;
        DecodeData::Set(GAMESTATE::PVP_MATCH_X2, 0);
    }
}

TEST_F(HudTest, NextLevelAfterAFirstClearAsksForARatingThenOpensTheNextLevel) {
    const struct {
        // Levels 4 and 8 ask for a rating and level 5 does not. Level 4 comes twice, once rated
        // and once closed without stars.
        int level;
        bool asks;
        int stars;  // 0: closed without rating
    } cases[] = {{4, true, 3}, {8, true, 5}, {4, true, 0}, {5, false, 0}};
    for (const auto& c : cases) {
        // Level and stars in one number: 43, 85, 40 and 50 name the four cases.
        SCOPED_TRACE(c.level * 10 + c.stars);
        Fresh();
        StartRound();
        GameManager::state = GameManager::State::Win;
        GameManager::levelScene = c.level;
        // Marks the win as a first clear, without which the question would not be due.
        ItemManager::statusFirstGame = true;
        // The address is static, so the one opened by the five-star case would still be there in
        // the next.
        ButtonActions::lastOpenedUrl.clear();
        Hud()->ClickNextLevel();
        StepSeconds(0.5f);
        DialogRateGame* rating = DialogRateGame::Current();
        EXPECT_EQ(rating && rating->IsShowed(), c.asks);
        if (c.asks) {
            EXPECT_TRUE(ItemManager::isShowRate);
            EXPECT_EQ(GameManager::levelScene, c.level);
            // While the question is up, the way out is on hold: the level number has not moved and
            // no scene has been asked for.
            EXPECT_TRUE(WaitScene::Instance()->nameSceneNext.empty());
            if (c.stars) rating->ClickStar(c.stars);
            else ASSERT_TRUE(testsupport::Click(rating->btnClose.get()));
            StepSeconds(1.5f);
            EXPECT_FALSE(ItemManager::isShowRate);
        }
        // Any rating is asked once; only five stars lead to the store page.
        EXPECT_EQ(engine::Prefs::GetInt(stored_keys::RATE_GAME, 0), c.stars ? 1 : 0);
        EXPECT_EQ(ButtonActions::lastOpenedUrl, c.stars == 5 ? ButtonActions::kStorePage : "");
        // Rated, closed or never asked, each case ends one level further: 4 gives 5 and 8 gives 9.
        EXPECT_EQ(GameManager::levelScene, c.level + 1);
        EXPECT_EQ(WaitScene::Instance()->nameSceneNext, "ChoseLevel");
    }
}

TEST_F(HudTest, AnAdTakesTheWayOutAndRunsItOnceWhenDone) {
    StartRound();
    GameManager::state = GameManager::State::Win;
    std::function<void()> pending;
    int offered = 0;
    // The gate gets the rest of the way out as a function. The test keeps it, as an advert does
    // while it plays, and calls it later.
    EndRoundGates::spinWheel = [&](std::function<void()> next) {
        ++offered;
        pending = std::move(next);
        // Returning true says that the advert has taken over, so the HUD must not leave by itself.
        return true;
    };
    // The loaded HUD may come without this object, and the end-of-round spin flag is stored on it.
    if (!Hud()->uiDoubleGold) Hud()->uiDoubleGold = engine::GameObject::Create("DoubleGold")->AddComponent<UIDoubleGold>();
    Hud()->uiDoubleGold->isShowSpinEndgame = true;
    Hud()->ClickNextLevel();
    EXPECT_EQ(offered, 1);
    EXPECT_TRUE(WaitScene::Instance()->nameSceneNext.empty());
    ASSERT_TRUE(pending);
    pending();
    EXPECT_EQ(WaitScene::Instance()->nameSceneNext, "ChoseLevel");
    // Leaves room for a second load to show up. The list must then hold exactly one entry, so the
    // way out ran once.
    StepFrames(6);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"ChoseLevel"}));
}

TEST_F(HudTest, AnOpenAdGateShowsTheAdIfReadyAndNeverTheWheelInstead) {
    struct Case {
        const char* name;
        bool adReady;
    };
    for (const Case c : {Case{"no ad ready", false}, Case{"ad ready", true}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        StartRound();
        // The forced-advert gate opens: past its start level, no VIP, its cycle over, always drawn.
        testsupport::VoidrushServer server;
        // The quiet level, 148, lies well past the start level of 10, and a rate of 100 takes
        // chance out of the draw.
        server.SetRemoteConfig({{"start_spam_level_inter", "10"},
                                {"cycle_check_spam_inter", "200"},
                                {"offset_time_spam_inter", "50"},
                                {"spam_inter_rate", "100"},
                                {"is_accept_spam_show_inter", "1"}});
        server.UseForRemoteConfig();
        FBRemoteConfigManager::Instance()->InitRemoteConfig(0, {});
        // The answer needs a moment to arrive, and the values must be in before the gate is tried.
        StepFrames(2);
        // Starts the advert cycle from the present clock, so it must come before the clock is
        // moved. The other way round, no time would have passed.
        ItemManager::StartTimeSpamInter();
        engine::Clock::Advance(101);
        GameManager::state = GameManager::State::Win;
        if (!Hud()->uiDoubleGold) {
            Hud()->uiDoubleGold = engine::GameObject::Create("DoubleGold")->AddComponent<UIDoubleGold>();
        }
        Hud()->uiDoubleGold->isShowSpinEndgame = true;
        int wheels = 0;
        // The wheel would accept if it were asked, so a wrong fallback shows up as a count above
        // 0.
        EndRoundGates::spinWheel = [&](std::function<void()>) { return ++wheels, true; };
        std::function<void()> afterAd;
        // With no advert ready the interstitial gate is left as it is, so the HUD has to go on by
        // itself.
        if (c.adReady) {
            EndRoundGates::interstitial = [&](std::function<void()> next) {
                afterAd = std::move(next);
                return true;
            };
        }
        Hud()->ClickNextLevel();
        EXPECT_EQ(wheels, 0);
        const auto& events = AnalysticManager::Instance()->events();
        // Searches from the end, so the newest LoadInter event is found even if others were logged
        // before.
        const auto inter = std::find_if(events.rbegin(), events.rend(),
                                        [](const AnalyticsEvent& e) { return e.name == "LoadInter"; });
        ASSERT_NE(inter, events.rend());
        // The event is sent in both cases, and its first parameter says whether an advert was
        // ready.
        EXPECT_EQ(inter->parameters.front().second, c.adReady ? "1" : "0");
        if (c.adReady) {
            EXPECT_TRUE(WaitScene::Instance()->nameSceneNext.empty());
            ASSERT_TRUE(afterAd);
            // Until this call nothing has been asked for. Without an advert the scene name is
            // already set when ClickNextLevel returns, and both cases meet in the checks below.
            afterAd();
        }
        EXPECT_EQ(WaitScene::Instance()->nameSceneNext, "ChoseLevel");
        EXPECT_EQ(GameManager::levelScene, kQuietLevel + 1);
        // The server is local to this pass and about to be destroyed, so the service that was
        // pointed at it is dropped first.
        FBRemoteConfigManager::ResetService();
    }
}

// Next level leads on through the level select, the loadout and "Loading" into the next
// level's round.
TEST_F(HudTest, NextLevelPlaysOnIntoTheNextLevel) {
    // SetUp only prepares levels 148 and 146, so the level that follows needs its own templates
    // before the round can lead into it.
    RegisterLevel(kQuietLevel + 1, 3);
    StartRound();
    GameManager::state = GameManager::State::Win;
    // Stored progress as it stands after the win, with level 149 reached.
    DecodeData::Set(GAMESTATE::LEVEL, kQuietLevel + 1);
    ItemManager::isPassCampaign = true;  // a first clear sends the level select on to the next level
    Hud()->ClickNextLevel();
    // Long enough for the level select to load and open the loadout on its own, with no tap from
    // the test.
    StepSeconds(2.0f);
    ASSERT_FALSE(Loaded().empty());
    EXPECT_EQ(Loaded().front(), "ChoseLevel");
    UICustomItem* loadout = UICustomItem::Current();
    ASSERT_TRUE(loadout && loadout->IsShowed());
    ASSERT_TRUE(testsupport::Click(loadout->btnStart.get()));
    StepUntil([] { return engine::SceneManager::GetActiveScene().name == "Level"; }, 600);
    // On failure the message lists every scene loaded since the round began, which shows where the
    // chain stopped.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Level") << ::testing::PrintToString(Loaded());
    EXPECT_EQ(GameManager::levelScene, kQuietLevel + 1);
    // "Loading" may stand anywhere in the list; it only has to have been passed on the way.
    EXPECT_NE(std::find(Loaded().begin(), Loaded().end(), "Loading"), Loaded().end());
}

}  // namespace
