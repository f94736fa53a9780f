// The falling chicken's animations (its start animation and the hop when hit) and the texts of
// the wave, round-title and boss banners.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "enemies/ExtraRound.h"
#include "enemies/banners/WaveDisplay.h"
#include "enemies/rocks/Stone.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "liveops/AchivermentManager.h"

namespace levels_extra {
namespace {

// ---------------------------------------------------------------- the falling chicken

class ChickenTest : public ExtraRound {
protected:
    void SetUp() override {
        ExtraRound::SetUp();
        MakeRound();
        // The template stands in for a falling chicken with just the parts the tests look at. Body
        // has to be created before Wings, because the hop test fetches them as child 0 and child
        // 1. The wings rest at height 0.2 rather than 0, which shows whether a part lands at its
        // own resting height or simply at zero.
        engine::Resources::RegisterTemplate("Test/Chicken", [](engine::GameObject& root) {
            root.SetTag("Rock");
            auto* c = root.AddComponent<engine::CircleCollider2D>();
            c->SetRadius(0.4f);
            auto* body = engine::GameObject::Create("Body", root.transform());
            auto controller = std::make_shared<engine::AnimatorController>("Chicken");
            // The controller has this one parameter and no states, so the tests follow the
            // animation by the number written to it. An Int parameter starts at 0, which therefore
            // means that the start animation has not been asked for yet.
            controller->AddParameter("state", engine::AnimatorControllerParameterType::Int);
            body->AddComponent<engine::Animator>()->SetController(controller);
            engine::GameObject::Create("Wings", root.transform())->transform()->SetLocalPosition({0.0f, 0.2f, 0.0f});
            auto* s = root.AddComponent<Stone>();
            s->chicken = true;
            s->hp = 30.0f;
            s->speed = 1.0f;
        });
    }
    Stone* Chicken(const engine::Vector3& at) {
        // The copy is instantiated directly and not taken from the pool, which is why a killed
        // chicken is expected to be destroyed.
        return engine::Instantiate(*engine::Resources::Load("Test/Chicken"), at, engine::Quaternion::identity())
            ->GetComponent<Stone>();
    }
    static int State(Stone* s) { return s->GetComponentInChildren<engine::Animator>()->GetInteger("state"); }
};

TEST_F(ChickenTest, StartAnimationBeginsWithinItsRandomDelay) {
    // The delay is random, so three chickens are tried one after another. Each is looked at 0.28 s
    // after it appears, just before the earliest start at 0.3 s, and again at 2.05 s, just past
    // the latest start at 2 s. The waits add up to 0.28 + 1.77 = 2.05.
    for (int i = 0; i < 3; ++i) {
        Stone* s = Chicken({static_cast<float>(i), 20.0f, 0.0f});
        EXPECT_TRUE(s->GetComponent<engine::Collider2D>()->isTrigger());
        StepSeconds(0.28f);
        EXPECT_EQ(State(s), 0) << "never before 0.3 s";
        StepSeconds(2.0f - 0.28f + 0.05f);
        EXPECT_EQ(State(s), 1);
    }
}

TEST_F(ChickenTest, HitMakesBothFirstChildrenHopOnceAndLand) {
    Stone* s = Chicken({0.0f, 20.0f, 0.0f});
    engine::Transform* body = s->transform()->GetChild(0);
    engine::Transform* wings = s->transform()->GetChild(1);
    // Damage is taken at once, without a step in between: 30 - 10 leaves 20. The second hit leaves
    // 10, so the chicken survives both and its landing can still be checked.
    testsupport::ShootAt(s, 10.0f);
    EXPECT_FLOAT_EQ(s->hp, 20.0f);
    EXPECT_TRUE(s->checkTake);
    StepSeconds(0.1f);
    EXPECT_GT(body->localPosition().y, 0.02f);
    EXPECT_GT(wings->localPosition().y, 0.22f);
    testsupport::ShootAt(s, 10.0f);  // a hit mid-hop still hurts but does not start another hop
    EXPECT_FLOAT_EQ(s->hp, 10.0f);
    // This brings the time since the first hit to 0.25 s, by which the single hop has to be over.
    // Both parts must be back at their own resting heights, 0 for the body and 0.2 for the wings.
    StepSeconds(0.15f);
    EXPECT_FALSE(s->checkTake);
    EXPECT_NEAR(body->localPosition().y, 0.0f, 1e-4f);
    EXPECT_NEAR(wings->localPosition().y, 0.2f, 1e-4f);
}

TEST_F(ChickenTest, FallsAtDoubleSpeedWithoutDifficultyAndIsDestroyedWhenKilled) {
    // The difficulty is raised on purpose, to show that it does not change the fall: speed 1
    // doubled gives 2 units a second, so one second takes the chicken from height 5 to 3. The kill
    // counter is static and starts from zero here, so that an earlier kill cannot count towards
    // the 1 expected below.
    GameManager::difficultLevelCampaign = 2;
    AchivermentManager::coutChickenKill = 0;
    // A Ref is held because it turns false once its object is destroyed, where a plain pointer
    // would be left dangling for the check after the kill.
    engine::Ref<Stone> s = Chicken({0.0f, 5.0f, 0.0f});
    StepSeconds(1.0f);
    EXPECT_NEAR(s->transform()->position().y, 3.0f, 0.05f);
    // 100 damage against 30 health kills in one hit. The frame after it gives the destruction time
    // to take effect.
    testsupport::ShootAt(s.get(), 100.0f);
    StepFrames(1);
    EXPECT_FALSE(s) << "destroyed, not pooled";
    EXPECT_EQ(Taken("ExplosionSpecial"), 1);
    EXPECT_EQ(AchivermentManager::coutChickenKill, 1);
}

// ---------------------------------------------------------------- banners

class BannerTest : public ExtraRound {
protected:
    void SetUp() override {
        ExtraRound::SetUp();
        auto* loc = Localization::LocalizationManager::Instance();
        StepFrames(1);
        // Fixed texts keep the expectations independent of the translations that are shipped. They
        // are written after a frame has passed, so that start-up work in that frame cannot replace
        // them. The {0} is where the number goes: "Level {0}" with 12 reads "Level 12".
        for (auto [k, v] : {std::pair{"msg_wave", "Wave"}, {"msg_stage", "Stage"},
                            {"title_level_with_value", "Level {0}"}, {"title_crazy_mode", "Crazy"},
                            {"btn_hard", "Hard"}, {"btn_medium", "Medium"}, {"txt_mission", "Mission {0}"},
                            {"txt_event", "Event"}, {"txt_ready", "Ready"}, {"title_loading", "Loading"}}) {
            loc->localizedText[k] = v;
        }
    }
    engine::Text* TextObj(const char* name) {
        // Each text is a root object and not a child of a title, so hiding a title does not
        // deactivate its text.
        return engine::GameObject::Create(name)->AddComponent<engine::Text>();
    }
    // A banner with its texts, made while the round (if any) is already set.
    WaveDisplay* Banner() {
        auto* go = engine::GameObject::Create("WaveDisplay");
        // The object stays inactive while its fields are filled, so the component does not start
        // with empty references. Activating it and stepping one frame then runs its start-up,
        // which already writes the wave label and, in a campaign round, shows the round's title.
        go->SetActive(false);
        auto* d = go->AddComponent<WaveDisplay>();
        d->roundText = TextObj("Round");
        d->waveTextMesh = TextObj("Counter");
        d->txtLevel = TextObj("Level");
        d->txtMode = TextObj("Mode");
        d->titleLevel = engine::GameObject::Create("Title");
        d->titleWave = engine::GameObject::Create("WaveTitle");
        // Both titles start hidden, so finding one active later shows that the banner turned it
        // on.
        d->titleLevel->SetActive(false);
        d->titleWave->SetActive(false);
        go->SetActive(true);
        StepFrames(1);
        return d;
    }
};

TEST_F(BannerTest, WaveCounterAndItsTwoSecondBanner) {
    WaveDisplay* d = Banner();
    EXPECT_EQ(d->roundText->text(), "Wave");
    struct Case {
        bool endless;
        int index, length;
        const char* text;
    };
    // The index counts from zero and is shown plus one: 0 of 10 reads "1/10". An endless round has
    // no total, so index 24 reads "25" and the length is ignored.
    for (Case c : {Case{false, 0, 10, "1/10"}, Case{false, 9, 10, "10/10"}, Case{true, 24, 0, "25"}}) {
        d->ShowWave(c.endless, c.index, c.length);
        EXPECT_EQ(d->waveTextMesh->text(), c.text);
    }
    EXPECT_TRUE(d->titleWave->activeSelf());
    StepSeconds(2.1f);
    EXPECT_FALSE(d->titleWave->activeSelf());
}

TEST_F(BannerTest, RoundTitleByModeLevelAndMission) {
    WaveDisplay* d = Banner();
    struct Case {
        GamePlayMode mode;
        int level, grade;
        bool special, skin, drone;
        int mission;
        const char* line1;
        const char* line2;
    };
    // In an ordinary campaign grades 0, 1 and 2 read Medium, Hard and Crazy. A special mission
    // replaces the level with its own number, prefixed SS with the skin flag, D with the drone
    // flag and S with neither; the drone mission keeps the grade on its second line while the
    // other two say Ready. For a boss campaign the grade becomes the Roman numeral after the name.
    const Case cases[] = {
        {GamePlayMode::Campaign, 12, 1, false, false, false, 0, "Level 12", "Hard"},
        {GamePlayMode::Campaign, 3, 0, false, false, false, 0, "Level 3", "Medium"},
        {GamePlayMode::Campaign, 80, 2, false, false, false, 0, "Level 80", "Crazy"},
        {GamePlayMode::Campaign, 5, 0, true, true, false, 7, "Mission SS7", "Ready"},
        {GamePlayMode::Campaign, 5, 0, true, false, false, 4, "Mission S4", "Ready"},
        {GamePlayMode::Campaign, 5, 0, true, false, true, 3, "Mission D3", "Medium"},
        {GamePlayMode::Endless, 6, 0, false, false, false, 0, "Stage", "6"},
        {GamePlayMode::Event, 9, 0, false, false, false, 0, "Event", "Level 9"},
        {GamePlayMode::BossCampaign, 12, 2, false, false, false, 0, "Scarabaeinae - II", ""},
        {GamePlayMode::BossCampaign, 1, 3, false, false, false, 0, "Culicidae - III", ""},
    };
    for (const Case& c : cases) {
        // ShowLevelMode takes the mission kind and number from these statics and not from its
        // arguments, so they have to be set before each call.
        ItemManager::isSpecialMode = c.special;
        ItemManager::isSpecialSkin = c.skin;
        ItemManager::isSpecialDrone = c.drone;
        ItemManager::levelSpecial = ItemManager::levelDroneSpecial = c.mission;
        // The dash tells a line that was cleared from one that was never written: a boss campaign
        // must leave the second line empty, not at the dash.
        d->txtLevel->SetText("-");
        d->txtMode->SetText("-");
        d->ShowLevelMode(c.mode, c.level, c.grade);
        EXPECT_EQ(d->txtLevel->text(), c.line1) << c.line1;
        EXPECT_EQ(d->txtMode->text(), c.line2) << c.line1;
        EXPECT_TRUE(d->titleLevel->activeSelf());
    }
    StepSeconds(2.1f);
    EXPECT_FALSE(d->titleLevel->activeSelf());

    // An unknown grade leaves the second line as it was; PvP leaves both.
    ItemManager::isSpecialMode = ItemManager::isSpecialSkin = ItemManager::isSpecialDrone = false;
    d->txtMode->SetText("kept");
    d->ShowLevelMode(GamePlayMode::Campaign, 2, 7);
    EXPECT_EQ(d->txtMode->text(), "kept");
    // The first line still reads "Level 2" from the campaign call before it, which also shows that
    // an unknown grade does not stop the level from being written.
    d->ShowLevelMode(GamePlayMode::PVP, 2, 0);
    EXPECT_EQ(d->txtLevel->text(), "Level 2");
}

TEST_F(BannerTest, RoundStartShowsTheTitleOfTheRound) {
    // The round, its level and its difficulty must be in place before Banner, because nothing here
    // calls ShowLevelMode: the title comes from the banner's own start-up.
    MakeRound()->isCampaign = true;
    GameManager::levelScene = 12;
    GameManager::difficultLevelCampaign = 2;
    WaveDisplay* d = Banner();
    EXPECT_EQ(d->txtLevel->text(), "Level 12");
    EXPECT_EQ(d->txtMode->text(), "Crazy");
    EXPECT_TRUE(d->titleLevel->activeSelf());
}

TEST_F(BannerTest, BossNameSlidesInAndGoesBack) {
    auto* go = engine::GameObject::Create("NameBoss");
    auto* view = go->AddComponent<NameBossView>();
    view->nameBoss = TextObj("BossName");
    // The resting place is set before the view's first frame and away from the centre, so sliding
    // in to 0 and going back to 9 can be told apart.
    view->nameBoss->transform()->SetLocalPosition({9.0f, 3.0f, 0.0f});
    StepFrames(1);
    struct Case {
        int index, type;
        const char* text;
    };
    // The type picks the numeral, and one above 3 still gives III, as type 9 does. Each case waits
    // 2.05 + 2 = 4.05 s, so the name is back at rest before the next one is shown.
    for (Case c : {Case{12, 2, "Scarabaeinae - II"}, Case{0, 3, "Culicidae - III"}, Case{40, 1, "Zambario - I"},
                   Case{5, 9, "Odonata - III"}}) {
        view->Show(c.index, c.type);
        EXPECT_EQ(view->nameBoss->text(), c.text);
        EXPECT_EQ(NameBossView::levelBossNow, c.index);
        EXPECT_EQ(NameBossView::typeBossNow, c.type);
        StepSeconds(2.05f);
        EXPECT_NEAR(view->nameBoss->transform()->localPosition().x, 0.0f, 1e-3f);
        StepSeconds(2.0f);
        EXPECT_NEAR(view->nameBoss->transform()->localPosition().x, 9.0f, 1e-3f) << "back at rest after 4 s";
    }
    ItemManager::isSpecialMode = true;
    view->nameBoss->SetText("none");
    view->Show(3, 1);
    EXPECT_EQ(view->nameBoss->text(), "none") << "no boss banner in a special mission";
}

}  // namespace
}  // namespace levels_extra
