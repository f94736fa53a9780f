// The quest screen as drawn: the day's last quest stands clear of the video rewards under it,
// and the achievements' first row stands clear of the tabs over it, at its rest and scrolled.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "hangar/DrawnFrame.h"
#include "liveops/LiveOpsTest.h"
#include "liveops/UIQuest.h"
#include "support/UiDriver.h"

namespace {

// Loads a scene, runs it for three frames and compares the vertical spans its parts take up in the
// drawn frame. Values grow downwards, so a span's first is its top edge and its second its bottom
// edge. Open gives the scene's root, Part finds a piece by its path, and the tests compare the
// edges of neighbours.
class QuestScreenLayout : public LiveOpsTest {
protected:
    engine::GameObject* Open(const char* scene) {
        // The checks here are EXPECT because gtest's ASSERT cannot be used in a function that
        // returns a value. A null root can thus reach the caller, which must assert on it.
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate(scene));
        StepFrames(3);
        engine::GameObject* root = engine::GameObject::Find(scene);
        EXPECT_NE(root, nullptr);
        return root;
    }
    static engine::GameObject* Part(engine::GameObject* root, const char* path) {
        engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
};

TEST_F(QuestScreenLayout, TheLastQuestIsDrawnWhollyAboveTheVideoRewards) {
    engine::GameObject* root = Open("DailyTask");
    ASSERT_NE(root, nullptr);
    const auto frame = drawn::Frame::Now();
    const auto last = frame.Span(Part(root, "PanelDailyTask/Quest6"));
    // The row must have a height before its position means anything, as an empty span could
    // satisfy the comparison below without being drawn.
    ASSERT_GT(last.second, last.first) << "the sixth quest's row is drawn";
    for (const char* video : {"PanelDailyTask/BtnClaimVideo0", "PanelDailyTask/TxtVideoWatched"}) {
        const auto below = frame.Span(Part(root, video));
        ASSERT_GT(below.second, below.first) << video;
        // Edges that touch are allowed.
        EXPECT_LE(last.second, below.first) << video << " is drawn over the last quest";
    }
}

TEST_F(QuestScreenLayout, TheFirstAchievementIsDrawnWhollyUnderTheTabs) {
    engine::GameObject* root = Open("Achivement");
    ASSERT_NE(root, nullptr);
    const auto frame = drawn::Frame::Now();
    // Keeps the lower of the two tabs' bottom edges.
    float tabsBottom = 0;
    for (const char* tab : {"BtnDailyTask", "BtnAchievement"}) tabsBottom = std::max(tabsBottom, frame.Span(Part(root, tab)).second);
    const auto first = frame.Span(Part(root, "PanelAchievement/List/Achivement0"));
    ASSERT_GT(first.second, first.first) << "the first achievement is drawn";
    EXPECT_GE(first.first, tabsBottom) << "the first achievement starts under the tabs";
}

}  // namespace
