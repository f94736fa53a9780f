// The elemental trail behind an enemy: built per element from its template, played for a stored
// duration or until stopped, replaced when the element changes.
#include <gtest/gtest.h>

#include "enemies/ExtraRound.h"
#include "enemies/effects/MGElementalTrail.h"
#include "engine/render/ParticleSystem.h"

namespace levels_extra {
namespace {

class ElementalTrailTest : public ExtraRound {
protected:
    // Sets the element before InitTrail, which picks the template from it. The owner stands away
    // from the origin so that a trail left at (0, 0, 0) would fail the position check.
    MGElementalTrail* Trail(ElementType e) {
        auto* owner = engine::GameObject::Create("Owner");
        owner->transform()->SetPosition({1.0f, 2.0f, 0.0f});
        auto* t = owner->AddComponent<MGElementalTrail>();
        t->elemType = static_cast<int>(e);
        t->InitTrail();
        return t;
    }
    // Counts direct children whose name starts with the trail prefix; rfind with position 0
    // matches at the start of the name and nowhere else.
    static int TrailObjects(const MGElementalTrail* t) {
        int n = 0;
        for (engine::Transform* c : t->transform()->children()) {
            if (c->gameObject()->name().rfind(MGElementalTrail::TRAIL_NAME_PREFIX, 0) == 0) ++n;
        }
        return n;
    }
};

TEST_F(ElementalTrailTest, TimedRunStopsItselfAndTheStoredDurationStays) {
    MGElementalTrail* t = Trail(ElementType::Fire);
    ASSERT_TRUE(t->psElemTrail);
    EXPECT_EQ(t->psElemTrail->gameObject()->name(), "ElemTrail_Fire");
    EXPECT_EQ(t->psElemTrail->transform()->parent(), t->transform());
    EXPECT_EQ(t->psElemTrail->transform()->position(), (engine::Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_FALSE(t->isPlaying()) << "built, not started";

    // The two steps bracket the stored 2 s: still playing at 1.9 s, stopped by 2.1 s.
    t->ActivateTrail(true, 2.0f);
    EXPECT_TRUE(t->isPlaying());
    StepSeconds(1.9f);
    EXPECT_TRUE(t->isPlaying());
    StepSeconds(0.2f);
    EXPECT_FALSE(t->isPlaying());

    t->ActivateTrail(true, -1.0f);  // keeps the 2 s
    EXPECT_TRUE(t->isPlaying());
    StepSeconds(2.1f);
    EXPECT_FALSE(t->isPlaying());

    t->ActivateTrail(true, 0.0f);  // 0 replaces it: runs until stopped
    StepSeconds(5.0f);
    EXPECT_TRUE(t->isPlaying());
    t->ActivateTrail(false, -1.0f);
    EXPECT_FALSE(t->isPlaying());
}

// The first run would end at 2.0 s, half a second into the second run. A stop left over from it
// would show at the 2.5 s check; the second run's own end comes at 3.5 s, before the last check at
// 3.6 s.
TEST_F(ElementalTrailTest, RestartingATimedRunIsNotCutShortByTheEarlierOne) {
    MGElementalTrail* t = Trail(ElementType::Ice);
    t->ActivateTrail(true, 2.0f);
    StepSeconds(1.5f);
    t->ActivateTrail(true, -1.0f);
    StepSeconds(1.0f);
    EXPECT_TRUE(t->isPlaying()) << "2.5 s after the first start, 1 s into the second";
    StepSeconds(1.1f);
    EXPECT_FALSE(t->isPlaying());
}

TEST_F(ElementalTrailTest, ChangingTheElementReplacesTheTrailOnce) {
    MGElementalTrail* t = Trail(ElementType::Fire);
    // Keeps a reference to the old trail, which turns false once that object is destroyed.
    engine::Ref<engine::ParticleSystem> fire = t->psElemTrail;
    t->elemType = static_cast<int>(ElementType::Ice);
    t->InitTrail();
    engine::Ref<engine::ParticleSystem> ice = t->psElemTrail;
    ASSERT_TRUE(ice);
    EXPECT_EQ(ice->gameObject()->name(), "ElemTrail_Ice");
    t->InitTrail();
    EXPECT_EQ(t->psElemTrail.get(), ice.get()) << "the same element keeps its trail";
    // The old trail is checked a frame after the change, so that a destroy put off to the end of
    // the frame has taken effect before the children are counted.
    StepFrames(1);
    EXPECT_FALSE(fire);
    EXPECT_EQ(TrailObjects(t), 1);

    struct Case {
        int element;
        bool warns;
    };
    // Both values leave the enemy with no trail, but 0 is accepted quietly while 9 logs a warning.
    // The log is cleared per row so a message from an earlier InitTrail cannot count.
    for (Case c : {Case{0, false}, Case{9, true}}) {
        log.Clear();
        t->elemType = c.element;
        t->InitTrail();
        StepFrames(1);
        EXPECT_FALSE(t->psElemTrail) << "element " << c.element;
        EXPECT_EQ(TrailObjects(t), 0);
        EXPECT_EQ(log.Contains("unknown"), c.warns);
        t->ActivateTrail(true, -1.0f);  // nothing to play, nothing breaks
        EXPECT_FALSE(t->isPlaying());
    }
}

TEST_F(ElementalTrailTest, TrailMadeToStartWithItsOwnerPlaysOnEveryActivation) {
    auto* owner = engine::GameObject::Create("Owner");
    // Kept inactive while the fields are filled in, so the first activation already sees the
    // element, the flag and the duration. InitTrail is not called here: activation alone has to
    // build and start the trail.
    owner->SetActive(false);
    auto* t = owner->AddComponent<MGElementalTrail>();
    t->elemType = static_cast<int>(ElementType::Electric);
    t->activateOnEnabled = true;
    t->duration = 1.0f;
    owner->SetActive(true);
    EXPECT_TRUE(t->isPlaying());
    StepSeconds(1.1f);
    EXPECT_FALSE(t->isPlaying());
    owner->SetActive(false);
    owner->SetActive(true);
    EXPECT_TRUE(t->isPlaying());
}

}  // namespace
}  // namespace levels_extra
