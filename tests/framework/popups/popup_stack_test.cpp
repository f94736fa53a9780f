/*
 * Drives the popup manager with small test popups and checks its stack, the dim overlay and the
 * order of callbacks. Each popup reports its shown and hidden callbacks to one shared event list,
 * and the tests step time past the clips to see when each arrives. Instance() creates a popup from
 * its registered template or returns the live one, while Current() only tells whether one exists.
 * A popup leaves the stack when its hide ends, not when Hide() is called, so stack checks depend
 * on the time stepped before them.
 */
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/UiFixture.h"
#include "framework/popups/SingletonPopup.h"

namespace {

using VASKPlugins::BasePopup;

// Kept at namespace scope so that the popups' captureless callbacks can reach it. SetUp clears it,
// since it outlives each test.
std::vector<std::string> events;

// Test popups: two with the shared show and hide clips, one without any animation.
class PopupA : public VASKPlugins::SingletonPopup<PopupA> {
public:
    // With overlayFlag true the popup joins those already open; with false it hides them first and
    // shows after their waits.
    void Open(bool overlayFlag = true) {
        BasePopup::Show([] { events.push_back("A shown"); }, overlayFlag, [] { events.push_back("A hidden"); });
    }
};
class PopupB : public VASKPlugins::SingletonPopup<PopupB> {
public:
    void Open(bool overlayFlag = true) {
        BasePopup::Show([] { events.push_back("B shown"); }, overlayFlag, [] { events.push_back("B hidden"); });
    }
};
class PopupC : public VASKPlugins::SingletonPopup<PopupC> {
public:
    void Open(bool overlayFlag = true) {
        BasePopup::Show([] { events.push_back("C shown"); }, overlayFlag, [] { events.push_back("C hidden"); });
    }
};
class Bare : public VASKPlugins::SingletonPopup<Bare> {
public:
    // Has no shown callback, so only its hide leaves an event.
    void Open() { BasePopup::Show(nullptr, true, [] { events.push_back("Bare hidden"); }); }
};
// Deliberately given no template in SetUp, so that Instance() has nothing to build from.
class Unregistered : public VASKPlugins::SingletonPopup<Unregistered> {};

class PopupStackTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        events.clear();
        VASKPlugins::RegisterPopupTemplate<PopupA>(nullptr);
        VASKPlugins::RegisterPopupTemplate<PopupB>(nullptr);
        VASKPlugins::RegisterPopupTemplate<PopupC>(nullptr);
        // The false registers Bare without the shared clips, which makes its show and hide finish
        // within the call.
        VASKPlugins::RegisterPopupTemplate<Bare>(nullptr, false);
    }

    // The stack from bottom to top. Pruning first keeps entries of popups already destroyed out of
    // the comparison.
    std::vector<BasePopup*> Stack() {
        std::vector<BasePopup*> out;
        Manager()->PruneStack();
        for (auto& p : Manager()->popupStacks) out.push_back(p.get());
        return out;
    }

    // The overlay sits directly below the top popup.
    void ExpectOverlayUnderTop() {
        BasePopup* top = Manager()->TopPopup();
        // A failed ASSERT leaves only this helper, which is enough to keep the null top from being
        // read below; the calling test goes on.
        ASSERT_TRUE(top);
        EXPECT_TRUE(OverlayActive());
        EXPECT_EQ(Manager()->mTransparentTrans->GetSiblingIndex(), top->transform()->GetSiblingIndex() - 1);
    }
};

// The overlay is checked before any time is stepped: it must move under the new top as soon as a
// popup opens, not when its show clip ends.
TEST_F(PopupStackTest, OverlayPopupsStackWithTheDimOverlayUnderTheTop) {
    PopupA::Instance()->Open();
    ExpectOverlayUnderTop();
    PopupB::Instance()->Open();
    EXPECT_EQ(Stack(), (std::vector<BasePopup*>{PopupA::Instance(), PopupB::Instance()}));
    ExpectOverlayUnderTop();
    StepSeconds(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"A shown", "B shown"}));
}

TEST_F(PopupStackTest, NonOverlayPopupHidesTheOpenOnesThenShowsAfterTheSumOfTheirWaits) {
    PopupA::Instance()->Open();
    PopupB::Instance()->Open();
    StepSeconds(0.25f);
    events.clear();
    PopupC* c = PopupC::Instance();
    c->Open(false);
    // C takes its place on the stack at once, while A and B are still playing their hide clips.
    EXPECT_EQ(Stack(), std::vector<BasePopup*>{c});
    // Two hide clips of 0.2 s are waited for one after the other, though both play at once.
    StepSeconds(0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"B hidden", "A hidden"}));
    // At 0.55 s the summed wait of 0.4 s is over, but C's own show clip is still running, so there
    // is no third event yet. The last step, to 0.8 s, lets it end.
    StepSeconds(0.25f);
    EXPECT_EQ(events.size(), 2u);
    StepSeconds(0.25f);
    EXPECT_EQ(events.back(), "C shown");
    EXPECT_FALSE(PopupA::Current());
    EXPECT_FALSE(PopupB::Current());
}

TEST_F(PopupStackTest, ShowingAnOpenPopupMovesItToTheTopWithConsecutiveSortOrders) {
    PopupA* a = PopupA::Instance();
    PopupB* b = PopupB::Instance();
    PopupC* c = PopupC::Instance();
    a->Open();
    b->Open();
    c->Open();
    // Opening A again moves its entry instead of adding a second one, so a, b, c becomes b, c, a.
    a->Open();
    EXPECT_EQ(Stack(), (std::vector<BasePopup*>{b, c, a}));
    EXPECT_EQ(c->SortOrder(), b->SortOrder() + 1);
    EXPECT_EQ(a->SortOrder(), c->SortOrder() + 1);
    // The last sibling index puts A above the other children, and leaves the overlay the index
    // just before it.
    EXPECT_EQ(a->transform()->GetSiblingIndex(), static_cast<int>(Manager()->parent->childCount()) - 1);
    ExpectOverlayUnderTop();
}

TEST_F(PopupStackTest, HidingAPopupBelowTheTopRemovesOnlyItsOwnEntry) {
    PopupA* a = PopupA::Instance();
    PopupB* b = PopupB::Instance();
    a->Open();
    b->Open();
    a->Hide();
    EXPECT_EQ(Stack().size(), 2u) << "stays on the stack during its hide clip";
    StepSeconds(0.25f);
    EXPECT_EQ(Stack(), std::vector<BasePopup*>{b});
    EXPECT_FALSE(PopupA::Current());
    EXPECT_TRUE(b->IsShowed());
}

// Hide is called with no time stepped after Open, so it also covers a popup closed before its show
// clip could finish.
TEST_F(PopupStackTest, TheOverlayGoesWhenTheLastPopupHasHidden) {
    PopupA::Instance()->Open();
    PopupA::Instance()->Hide();
    StepSeconds(0.25f);
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(OverlayActive());
    EXPECT_EQ(events.back(), "A hidden");
    // The next request copies the template again.
    EXPECT_FALSE(PopupA::Instance()->IsShowed());
}

// The result tells whether there was a popup to hide, not whether it has gone. Bare is off the
// stack on return, while PopupA also gives true but keeps its entry until its hide clip ends.
TEST_F(PopupStackTest, SequenceHidePopupTellsWhetherAPopupWasOpen) {
    EXPECT_FALSE(Manager()->SequenceHidePopup());
    EXPECT_FALSE(OverlayActive());

    Bare::Instance()->Open();
    EXPECT_TRUE(Manager()->SequenceHidePopup());
    EXPECT_EQ(events, std::vector<std::string>{"Bare hidden"}) << "no hide clip: gone at once";
    EXPECT_TRUE(Stack().empty());

    PopupA::Instance()->Open();
    EXPECT_TRUE(Manager()->SequenceHidePopup());
    EXPECT_EQ(Stack().size(), 1u);
    StepSeconds(0.25f);
    EXPECT_TRUE(Stack().empty());
}

// Instance() creates the popup without showing it. Hide must then neither destroy it nor call
// back, even after 30 frames.
TEST_F(PopupStackTest, HideOfAPopupNotShownDoesNothing) {
    PopupA* a = PopupA::Instance();
    a->Hide();
    StepFrames(30);
    EXPECT_EQ(PopupA::Current(), a);
    EXPECT_TRUE(events.empty());
}

TEST_F(PopupStackTest, APopupWithoutTemplateIsNotCreated) {
    EXPECT_EQ(Unregistered::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no popup template"));
}

TEST_F(PopupStackTest, ATemplateWithoutClipsIsReportedAndStillWorks) {
    Bare* bare = Bare::Instance();
    // The missing clips are reported when the popup is created, before it is opened.
    EXPECT_TRUE(log.Contains("Chưa gán Animator hoặc showAnimationClip, hideAnimationClip  cho popup Bare"));
    bare->Open();
    EXPECT_TRUE(bare->IsShowed());
    bare->Hide();
    EXPECT_FALSE(Bare::Current());
}

// The look of a show and a hide as the shared clips draw it: the popup grows in and fades up,
// then shrinks and fades away before it is destroyed at the end of its hide.
TEST_F(PopupStackTest, APopupGrowsInOnShowAndFadesOutOnHideBeforeItGoes) {
    PopupA* a = PopupA::Instance();
    a->Open();
    engine::GameObject* root = a->gameObject();
    auto* group = root->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr) << "the show clip fades the popup";
    EXPECT_LT(root->transform()->localScale().x, 1.0f);
    // Read before any time is stepped, so the show must apply the clip's first pose immediately;
    // otherwise the popup would flash at full size.
    EXPECT_LT(group->alpha(), 0.1f) << "it starts unseen";
    StepSeconds(0.1f);
    EXPECT_GT(group->alpha(), 0.3f);
    EXPECT_LT(root->transform()->localScale().x, 1.0f) << "still growing";
    StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(root->transform()->localScale().x, 1.0f);
    EXPECT_EQ(events.back(), "A shown");

    a->Hide();
    StepSeconds(0.1f);
    // Has to be an ASSERT: root and group belong to the popup, and reading them after it was
    // destroyed would be invalid. After the final step only Current() and the events are used.
    ASSERT_TRUE(PopupA::Current()) << "the popup stays while its hide plays";
    EXPECT_LT(group->alpha(), 1.0f);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(root->transform()->localScale().x, 1.0f);
    StepSeconds(0.15f);
    EXPECT_FALSE(PopupA::Current()) << "destroyed at the end of its hide";
    EXPECT_EQ(events.back(), "A hidden");
}

}  // namespace
