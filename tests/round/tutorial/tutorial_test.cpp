// The first round's hints, played in the real "Level" scene of the tutorial: the greeting waits
// for the first touch, a pointed pickup that falls into the lower half gets its hint once while
// time stands nearly still, and taking it (or leaving it for ten seconds) brings time back.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Painter.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/GameContext.h"
#include "framework/utils/PoolUtils.h"
#include "liveops/AchivermentManager.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/BonusController.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/tutorial/TutorialManager.h"
#include "scenes/GameRegistry.h"
#include "services/FBRemoteConfigManager.h"
#include "support/VoidrushServer.h"
#include "support/EngineTest.h"
#include "support/Round.h"

namespace {

std::string Localized(const char* key) {
    return Localization::LocalizationManager::Instance()->GetLocalizedValue(std::string_view(key));
}

// The texts a frame draws, with their boxes in the painter's pixels (top-left origin).
class TextRecorder : public engine::Painter {
public:
    struct Drawn {
        std::string text;
        engine::Vector2 min, size;
    };
    std::vector<Drawn> texts;
    int width() const override { return engine::Screen::width(); }
    int height() const override { return engine::Screen::height(); }
    void Clear(engine::Color) override { texts.clear(); }
    void FillFan(std::span<const engine::Vector2>, engine::Color) override {}
    void DrawText(const engine::TextDraw& d) override { texts.push_back({std::string(d.text), d.min, d.size}); }

    static std::vector<Drawn> Frame() {
        TextRecorder painter;
        engine::FrameDrawer drawer;
        drawer.Draw(painter);
        return painter.texts;
    }
    static const Drawn* Find(const std::vector<Drawn>& texts, const std::string& text) {
        for (const Drawn& d : texts)
            if (d.text == text) return &d;
        return nullptr;
    }
};

// How far down the painter's frame a world point is, in pixels.
float PainterY(engine::Vector3 world) {
    return static_cast<float>(engine::Screen::height()) - engine::Camera::main()->WorldToScreenPoint(world).y;
}

class TutorialRound : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FBRemoteConfigManager::ResetService();
        scenes::RegisterGame();
        GameContext* ctx = GameContext::Instance();
        ctx->isTutorial = true;
        ctx->isPause = false;
        ctx->firstWave = true;
        ctx->nextBonusIndex = 0;
        GameManager::levelScene = 1;
        ItemManager::PlayMode = GamePlayMode::Campaign;
        GameManager::state = GameManager::State::StartGame;
        engine::Random::InitState(5);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        GameContext::Instance()->isTutorial = false;
        FBRemoteConfigManager::ResetService();
        EngineTest::TearDown();
    }

    static TutorialManager* Tutorial() { return TutorialManager::Existing(); }
    static engine::Text* Hint() { return Tutorial() ? Tutorial()->tutorialTextMesh.get() : nullptr; }
    static bool HintShown() { return Hint() && Hint()->gameObject()->activeInHierarchy(); }

    void StartRound() {
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
        ASSERT_TRUE(StepUntil([] { return GameManager::state == GameManager::State::Playing; }, 600));
        ASSERT_NE(Tutorial(), nullptr) << "the tutorial's hints are live in the tutorial round";
    }

    // A tap on the ship.
    void Touch() {
        const engine::Vector3 p = PlayerController::Instance->transform()->position();
        const engine::Vector2 at{540.0f + p.x * 150.0f, 960.0f + p.y * 150.0f};
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, at);
        StepFrames(1);
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, at);
        StepFrames(1);
    }

    // Greeting dismissed, first wave in, enemies killed one by one until a pickup is pointed at;
    // the ship is parked in a corner so that it does not take the pickup by itself.
    BonusController* PlayToThePointedPickup() {
        StartRound();
        if (::testing::Test::HasFatalFailure()) return nullptr;
        StepSeconds(2.5f);
        EXPECT_TRUE(Tutorial()->isShowFisrtTutorial);
        EXPECT_TRUE(Tutorial()->hand && Tutorial()->hand->activeSelf());
        EXPECT_TRUE(HintShown());
        EXPECT_EQ(Hint() ? Hint()->text() : "", Localized("tutorial_hint_touch"));
        EXPECT_TRUE(GameManager::aliveEnemies.empty()) << "the first wave waits for the touch";
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the greeting does not slow time";
        Touch();
        EXPECT_FALSE(Tutorial()->checkFirstTouch);
        EXPECT_FALSE(Tutorial()->hand->activeSelf());
        EXPECT_FALSE(HintShown());
        ItemManager::isInvi = true;
        const bool pointed = StepUntil([] { return static_cast<bool>(Tutorial()->tutorialBonusTran); }, 60 * 60, [] {
            PlayerController::Instance->transform()->SetPosition({2.6f, -4.2f, 0.0f});
            for (const auto& e : GameManager::aliveEnemies) {
                if (e && e->hp > 0.0f && e->transform()->position().y < 4.5f) {
                    testsupport::ShootAt(e.get(), 1.0e6f);  // the ship's bullets count the kills
                    break;
                }
            }
        });
        EXPECT_TRUE(pointed) << "a kill of the first list drops a pointed power-up; kills " << ItemManager::enemyDeathCount
                             << " alive " << GameManager::aliveEnemies.size() << " bonus index " << ItemManager::spawBonusIndex
                             << " wave " << (LevelManager::Instance() ? LevelManager::Instance()->GetWave() : -1) << " state "
                             << static_cast<int>(GameManager::state);
        return pointed ? Tutorial()->bonus.get() : nullptr;
    }
};

TEST_F(TutorialRound, PowerUpHintShowsOnceInSlowTimeAndTakingItRestoresTime) {
    BonusController* pickup = PlayToThePointedPickup();
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->type, BonusController::BULLET_ITEM_INDEX);
    EXPECT_EQ(ItemManager::enemyDeathCount, GameContext::Instance()->tutorialWave1BonusIndexConfig.front());
    ASSERT_TRUE(StepUntil([] { return Tutorial()->showingMsg; }, 60 * 10, [] {
        PlayerController::Instance->transform()->SetPosition({2.6f, -4.2f, 0.0f});
    }));
    const engine::Vector3 at = pickup->transform()->position();
    EXPECT_LE(at.y, TutorialManager::kShowBelowY + 0.1f);
    EXPECT_TRUE(HintShown());
    EXPECT_EQ(Hint()->text(), Localized("tutorial_hint_power_up"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), TutorialManager::kSlowTimeScale);
    EXPECT_TRUE(GameContext::Instance()->isPause);
    // The hint rides with the pickup, 1.5 below it, on the side the table gives.
    StepFrames(3);
    const engine::Vector3 p = pickup->transform()->position();
    const engine::Vector3 t = Hint()->transform()->position();
    // (placed before the pickup's own step of this frame: within one frame's fall)
    EXPECT_NEAR(t.x, TutorialManager::PlaceText(p.x).x, 1e-3f);
    EXPECT_NEAR(t.y, p.y - TutorialManager::kTextBelow, 0.01f);
    EXPECT_TRUE(Tutorial()->bonusEffect->gameObject()->activeSelf());
    // However long it stays down there, the hint is shown once.
    const int index = Tutorial()->dialogIndex;
    StepFrames(30);
    EXPECT_EQ(Tutorial()->dialogIndex, index);
    // The ship flies onto it: the pickup is taken and time runs again.
    const int level = PlayerController::Instance->levelBull;
    ASSERT_TRUE(StepUntil([pickup] { return !pickup->gameObject()->activeInHierarchy(); }, 120, [pickup] {
        PlayerController::Instance->transform()->SetPosition(pickup->transform()->position());
    }));
    EXPECT_GT(PlayerController::Instance->levelBull, level);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(GameContext::Instance()->isPause);
    EXPECT_FALSE(HintShown());
    EXPECT_FALSE(Tutorial()->tutorialBonusTran);
    EXPECT_FALSE(Tutorial()->bonusEffect->gameObject()->activeSelf());
}

// A person reads the hints on the frame: the greeting under the ship, a pickup's hint under
// the pickup and wholly on the screen.
TEST_F(TutorialRound, TheGreetingAndAPickupsHintAreDrawnOnTheScreenUnderWhatTheyPointAt) {
    StartRound();
    ASSERT_FALSE(HasFatalFailure());
    StepSeconds(2.5f);
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    auto onScreen = [w, h](const TextRecorder::Drawn& d) {
        return d.min.x >= 0.0f && d.min.y >= 0.0f && d.min.x + d.size.x <= w && d.min.y + d.size.y <= h &&
               d.size.x > 0.0f && d.size.y > 0.0f;
    };
    {
        const auto texts = TextRecorder::Frame();
        const TextRecorder::Drawn* greeting = TextRecorder::Find(texts, Localized("tutorial_hint_touch"));
        ASSERT_NE(greeting, nullptr) << "the greeting is drawn while the round waits for the touch";
        EXPECT_TRUE(onScreen(*greeting));
        EXPECT_GT(greeting->min.y, PainterY(PlayerController::Instance->transform()->position()))
            << "under the ship, where the finger goes";
    }
    Touch();
    EXPECT_EQ(TextRecorder::Find(TextRecorder::Frame(), Localized("tutorial_hint_touch")), nullptr) << "gone at the touch";

    // The first pointed pickup: its hint is drawn below it once it has fallen low enough.
    ItemManager::isInvi = true;
    ASSERT_TRUE(StepUntil([] { return Tutorial()->showingMsg; }, 60 * 60, [] {
        PlayerController::Instance->transform()->SetPosition({2.6f, -4.2f, 0.0f});
        for (const auto& e : GameManager::aliveEnemies) {
            if (e && e->hp > 0.0f && e->transform()->position().y < 4.5f) {
                testsupport::ShootAt(e.get(), 1.0e6f);
                break;
            }
        }
    }));
    StepFrames(2);
    ASSERT_NE(Tutorial()->bonus.get(), nullptr);
    const auto texts = TextRecorder::Frame();
    const TextRecorder::Drawn* hint = TextRecorder::Find(texts, Localized("tutorial_hint_power_up"));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(onScreen(*hint)) << "at " << hint->min.x << "," << hint->min.y << " size " << hint->size.x << "x" << hint->size.y;
    EXPECT_GT(hint->min.y + hint->size.y * 0.5f, PainterY(Tutorial()->bonus->transform()->position()));
}

// The hint follows its pickup as it falls towards the ship: wherever the pickup is, the hint is
// drawn whole on the screen and never over the ship.
TEST_F(TutorialRound, APickupsHintStaysOnTheScreenAndOffTheShip) {
    StartRound();
    ASSERT_FALSE(HasFatalFailure());
    StepSeconds(2.5f);
    Touch();
    ItemManager::isInvi = true;
    ASSERT_TRUE(StepUntil([] { return Tutorial()->showingMsg; }, 60 * 60, [] {
        PlayerController::Instance->transform()->SetPosition({2.6f, -4.2f, 0.0f});
        for (const auto& e : GameManager::aliveEnemies) {
            if (e && e->hp > 0.0f && e->transform()->position().y < 4.5f) {
                testsupport::ShootAt(e.get(), 1.0e6f);
                break;
            }
        }
    }));
    ASSERT_NE(Tutorial()->bonus.get(), nullptr);
    const std::string words = Localized("tutorial_hint_power_up");
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const float pixelsPerUnit = h / (2.0f * engine::Camera::main()->orthographicSize);
    // Where the pickup is held and where the ship waits under it (offset from the pickup).
    struct Case { float x, y, shipDx, shipDy; };
    const Case cases[] = {
        {-3.3f, -1.0f, 2.6f, -3.0f},  // far left, the ship away: the hint comes in from the side
        {3.3f, -1.0f, -2.6f, -3.0f},  // far right
        {3.5f, -1.2f, -2.6f, -3.0f},  // at the right edge: the side table alone runs the hint off it
        {-0.5f, -1.5f, 0.0f, -1.6f},  // the ship right under the pickup, where the hint would go
        {1.2f, -2.0f, 0.3f, -1.4f},
        {-2.2f, -2.5f, -0.2f, -1.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const engine::Vector3 shipAt{c.x + c.shipDx, c.y + c.shipDy, 0.0f};
        for (int i = 0; i < 3; ++i) {
            Tutorial()->bonus->transform()->SetPosition({c.x, c.y, 0.0f});
            PlayerController::Instance->transform()->SetPosition(shipAt);
            StepFrames(1);
        }
        ASSERT_TRUE(Tutorial()->showingMsg) << "the pickup is still waiting to be taken";
        const auto texts = TextRecorder::Frame();
        const TextRecorder::Drawn* hint = TextRecorder::Find(texts, words);
        ASSERT_NE(hint, nullptr);
        EXPECT_GE(hint->min.x, 0.0f);
        EXPECT_LE(hint->min.x + hint->size.x, w);
        EXPECT_GE(hint->min.y, 0.0f);
        EXPECT_LE(hint->min.y + hint->size.y, h);
        // The ship's picture: its middle and the reach of its wings and nose.
        const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(shipAt);
        const float sx = screen.x, sy = h - screen.y, reach = TutorialManager::kShipReach * pixelsPerUnit;
        const bool across = hint->min.x < sx + reach && hint->min.x + hint->size.x > sx - reach;
        const bool over = hint->min.y < sy + reach && hint->min.y + hint->size.y > sy - reach;
        EXPECT_FALSE(across && over) << "the hint at " << hint->min.x << "," << hint->min.y << " " << hint->size.x << "x"
                                     << hint->size.y << " lies over the ship at " << sx << "," << sy;
    }
}

// A person reading the greeting puts a finger down while the ship is still flying in and keeps
// it there: that is the first touch once the ship listens, and the finger then drags the ship.
TEST_F(TutorialRound, AFingerPutDownDuringTheFlyInAndHeldIsTheFirstTouch) {
    StartRound();
    ASSERT_FALSE(HasFatalFailure());
    PlayerController* ship = PlayerController::Instance.get();
    ASSERT_FALSE(ship->enableTouchTutorial) << "the ship is still flying in";
    engine::Vector2 finger{540.0f, 400.0f};
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, finger);
    ASSERT_TRUE(StepUntil([ship] { return ship->enableTouchTutorial; }, 600));
    StepFrames(2);
    EXPECT_FALSE(Tutorial()->checkFirstTouch) << "the held finger counts";
    EXPECT_FALSE(HintShown());
    EXPECT_TRUE(StepUntil([] { return !GameManager::aliveEnemies.empty(); }, 60 * 5)) << "the first wave comes";
    // Still the same finger: a drag to the right moves the ship by as much, no jump.
    const float x0 = ship->transform()->position().x;
    for (int i = 0; i < 10; ++i) {
        finger.x += 15.0f;
        engine::Input::InjectTouch(0, engine::TouchPhase::Moved, finger);
        StepFrames(1);
    }
    EXPECT_NEAR(ship->transform()->position().x - x0, 1.0f, 0.05f) << "150 pixels are a unit";
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, finger);
    StepFrames(1);
}

// The first-touch wait is the tutorial's own: a campaign round's ship fires as soon as it has
// flown in, untouched, and a touch later brings no second start of the wave.
TEST_F(TutorialRound, OutsideTheTutorialTheShipFiresUntouchedAndATouchStartsNothing) {
    GameContext::Instance()->isTutorial = false;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
    ASSERT_TRUE(StepUntil([] {
        return GameManager::state == GameManager::State::Playing && GameManager::Instance &&
               GameManager::Instance->countMove >= 2;
    }, 600));
    StepSeconds(1.0f);
    auto shotsInPlay = [] {
        int n = 0;
        for (engine::GameObject* b : engine::GameObject::FindGameObjectsWithTag("bull")) n += b->activeInHierarchy();
        return n;
    };
    EXPECT_GT(shotsInPlay(), 0) << "the ship fires before any touch";
    const int wavesShown = AchivermentManager::timesPassWaveCampaign;
    Touch();
    StepSeconds(2.0f);
    EXPECT_EQ(AchivermentManager::timesPassWaveCampaign, wavesShown) << "a touch shows no wave again";
}

TEST_F(TutorialRound, HintLeftAloneClosesAfterTenSecondsOfRealTime) {
    BonusController* pickup = PlayToThePointedPickup();
    ASSERT_NE(pickup, nullptr);
    ASSERT_TRUE(StepUntil([] { return Tutorial()->showingMsg; }, 60 * 10, [] {
        PlayerController::Instance->transform()->SetPosition({2.6f, -4.2f, 0.0f});
    }));
    const float pausedAt = GameContext::Instance()->pauseTime;
    StepSeconds(9.5f);
    EXPECT_TRUE(HintShown()) << "still within ten seconds";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), TutorialManager::kSlowTimeScale);
    StepSeconds(1.0f);
    EXPECT_GT(engine::Time::realtimeSinceStartup() - pausedAt, 10.0f);
    EXPECT_FALSE(HintShown());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(GameContext::Instance()->isPause);
}

TEST_F(TutorialRound, RemoteControlOneShowsTheHintWithoutSlowMotion) {
    testsupport::VoidrushServer server;
    FBRemoteConfigManager::ResetService();
    server.SetRemoteConfig({{"tutorial_control", "1"}});
    server.UseForRemoteConfig();
    FBRemoteConfigManager::Instance()->InitRemoteConfig(0, [] {});
    ASSERT_TRUE(StepUntil([] { return FBRemoteConfigManager::Instance()->activated(); }, 120));
    ASSERT_EQ(FBRemoteConfigManager::Instance()->GetIntValue(RemoteConfigKey::tutorial_control), 1);
    BonusController* pickup = PlayToThePointedPickup();
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(Tutorial()->tutorialConfig, TutorialManager::TutConfig::NoSlowMotion);
    ASSERT_TRUE(StepUntil([] { return Tutorial()->showingMsg; }, 60 * 10, [] {
        PlayerController::Instance->transform()->SetPosition({2.6f, -4.2f, 0.0f});
    }));
    EXPECT_TRUE(HintShown());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(GameContext::Instance()->isPause);
}

TEST_F(TutorialRound, TouchingAPickupWithNoHintOnStillRestoresTime) {
    StartRound();
    StepSeconds(2.5f);
    Touch();
    engine::Time::SetTimeScale(0.1f);
    GameContext::Instance()->isPause = true;
    auto* bonus = PoolUtils::Spawn<BonusController>("Bonus", PlayerController::Instance->transform()->position(),
                                                     engine::Quaternion::identity());
    ASSERT_NE(bonus, nullptr);
    bonus->SetType(BonusController::BULLET_ITEM_INDEX);
    StepFrames(2);
    EXPECT_FALSE(bonus->gameObject()->activeInHierarchy()) << "taken";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(GameContext::Instance()->isPause);
}

TEST(TutorialHintPlace, FollowsTheSideTable) {
    using A = engine::TextAnchor;
    struct Case {
        float x, placed;
        A anchor;
        bool keep;
    };
    const Case cases[] = {
        {-3.0f, -2.5f, A::MiddleLeft, false},   {-2.669279f, -2.169279f, A::MiddleLeft, false},
        {-2.0f, -2.5f, A::MiddleLeft, false},   {-1.76f, -1.36f, A::MiddleCenter, false},
        {-0.5f, -0.5f, A::MiddleCenter, false}, {0.5f, 0.1f, A::MiddleCenter, false},
        {1.2f, 1.7f, A::MiddleRight, false},    {2.0f, 2.2f, A::MiddleRight, false},
        {-0.84f, -0.84f, A::MiddleCenter, true}, {0.0f, 0.0f, A::MiddleCenter, true},
        {1.0f, 1.0f, A::MiddleCenter, true},    {1.61f, 1.61f, A::MiddleCenter, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const TutorialManager::TextPlace p = TutorialManager::PlaceText(c.x);
        EXPECT_NEAR(p.x, c.placed, 1e-5f);
        EXPECT_EQ(p.keep, c.keep);
        if (!c.keep) { EXPECT_EQ(p.anchor, c.anchor); }
    }
}

}  // namespace
