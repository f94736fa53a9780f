// The local-notification schedule: what is pending (by id, replaced under the same id), with
// which delay and text, and nothing at all while the player has turned notifications off.
#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/time/TimeFromToGoogle.h"
#include "platform/notifications/LocalNotifications.h"
#include "framework/StoredKeys.h"
#include "services/NotificationManager.h"
#include "support/EngineTest.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/NotiTutorial.h"
#include "support/DrawnFrame.h"

namespace {

using notifications::LocalNotifications;

// Both steps in SetUp matter: asking for the LocalizationManager only queues the table, and the
// stepped frame loads it, so the title checks have their texts. The helpers go through the same
// static LocalNotifications list that the manager fills.
class NotificationSchedule : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Localization::LocalizationManager::Instance();  // the language table loads on the next frame
        StepFrames(1);
    }
    NotificationManager* nm() { return NotificationManager::Instance(); }
    const auto& pending() { return LocalNotifications::Pending(); }
    // Writes the ready time as an absolute moment, counted from Now(); a chest "in 90 seconds" is
    // a stored timestamp, not a stored duration.
    void ChestIn(const char* key, double seconds) {
        TimeFromToGoogle::WriteTimeStamp(key, TimeFromToGoogle::Instance()->Now().AddSeconds(seconds));
    }
};

TEST_F(NotificationSchedule, TheWholeScheduleKeepsOnePendingPerIdAndTheLastNoticeUnderEleven) {
    struct Case {
        const char* name;
        // The marker value -1e9 lies well below the -1e8 threshold, so no real offset in the table
        // can be taken for an absent key.
        double normal, epic, market;  // seconds from now; < -1e8: key absent
        bool notice;
        std::string title;  // of id 11
        int64_t delayMs;
    };
    const double absent = -1e9;
    // Delays come out in whole minutes: 90 seconds is expected as 60000 ms, not 90000, while 1200
    // seconds gives exactly 1200000. At 30 seconds no full minute is left and id 11 is not
    // scheduled at all.
    const Case cases[] = {
        {"a chest ready in 30 seconds: no notice", 30, absent, absent, false, "", 0},
        {"a chest ready in 90 seconds: after a minute", 90, absent, absent, true, "Your chest is ready to open!", 60000},
        {"no epic key: no epic notice", absent, absent, absent, false, "", 0},
        {"epic after normal replaces it", 600, 1200, absent, true, "Your epic chest is ready to open!", 1200000},
        {"the clan market replaces both", 600, 1200, 1800, true, "The clan market's special pack is back!", 1800000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one schedule. Without this, the id 11 left by the 90-second row would still
        // be pending in the next row, which expects none.
        NotificationManager::CancelAll();
        for (auto [key, s] : {std::pair{stored_keys::COUNT_DOWN_NORMAL_CHEST, c.normal},
                              std::pair{stored_keys::COUNT_DOWN_EPIC_CHEST, c.epic}}) {
            // Preferences also carry over from row to row, so an absent key has to be deleted
            // rather than just left unwritten.
            if (s < -1e8) engine::Prefs::DeleteKey(key);
            else ChestIn(key, s);
        }
        // The market's moment is counted from TimeGoogle(), whereas the chests use Now().
        if (c.market < -1e8) engine::Prefs::DeleteKey(stored_keys::TIME_POINT_CLAN_MARKET);
        else TimeFromToGoogle::WriteTimeStamp(stored_keys::TIME_POINT_CLAN_MARKET,
                                              TimeFromToGoogle::Instance()->TimeGoogle().AddSeconds(c.market));
        nm()->PushNotification();
        // This is an ASSERT because the at(11) calls below need the entry to exist.
        ASSERT_EQ(pending().count(11), c.notice ? 1u : 0u);
        if (c.notice) {
            EXPECT_EQ(pending().at(11).title, c.title);
            EXPECT_EQ(pending().at(11).message, "Voidrush!");
            EXPECT_EQ(pending().at(11).delayMs, c.delayMs);
        }
        for (int id = 1; id <= 10; ++id) EXPECT_EQ(pending().count(id), 1u) << id;
        // 30 days × 86,400,000 ms is 2,592,000,000, which is more than a signed 32-bit integer
        // holds, so the delay has to stay 64-bit all the way through.
        EXPECT_EQ(pending().at(10).delayMs, 2'592'000'000) << "the 30-day reminder replaced the 26-day one";
        // Two ids may share one delay; entries are told apart by id alone.
        EXPECT_EQ(pending().at(7).delayMs, pending().at(8).delayMs);
        EXPECT_EQ(pending().at(1).channel, "default");
        EXPECT_EQ(pending().at(1).largeIcon, "app_icon");
    }
}

TEST_F(NotificationSchedule, TheBestSaleSeriesOpensWithItsMessageAndTurningOffSchedulesNothing) {
    nm()->PushNotificationBestSale();
    ASSERT_EQ(pending().size(), 10u);
    EXPECT_EQ(pending().at(1).message, nm()->messageBestSale);
    EXPECT_EQ(pending().count(11), 0u) << "no chest or market notice in the variant";
    nm()->Stop();
    EXPECT_EQ(pending().count(1), 0u);

    // Empties the list first, so that the final empty() check speaks only of the three calls made
    // while notifications are off.
    NotificationManager::CancelAll();
    // The stored flag works the opposite way to its name: 1 turns notifications off and 0 turns
    // them on.
    engine::Prefs::SetInt(stored_keys::RECIVE_NOTIFICATIONS, 1);
    // A chest an hour away would normally earn a notice, so an empty schedule can only come from
    // the flag.
    ChestIn(stored_keys::COUNT_DOWN_NORMAL_CHEST, 3600);
    nm()->PushNotification();
    nm()->PushNotificationBestSale();
    nm()->PushNotifileRestSpecailPack(10);
    EXPECT_TRUE(pending().empty());

    engine::Prefs::SetInt(stored_keys::RECIVE_NOTIFICATIONS, 0);
    // The argument is in minutes: 0.5 × 60000 gives 30000 ms. A chest 30 seconds away gets no
    // notice, but this call schedules one.
    nm()->PushNotifileRestSpecailPack(0.5f);
    ASSERT_EQ(pending().count(11), 1u);
    EXPECT_EQ(pending().at(11).delayMs, 30000) << "the market notice has no lower bound";
}

TEST_F(NotificationSchedule, SeriesTextsPairTitleAndMessageByOneIndex) {
    nm()->PushNotification();
    for (const auto& [id, n] : pending()) {
        // Id 11 carries the chest or market text, which is not one of the seven series pairs.
        if (id == 11) continue;
        // Stays -1 when no message matches, and the ASSERT_GE then stops the test before title[k]
        // is read with a negative index.
        int k = -1;
        for (int i = 0; i < 7; ++i) {
            if (nm()->message[i] == n.message) k = i;
        }
        ASSERT_GE(k, 0) << id;
        EXPECT_EQ(n.title, nm()->title[k]) << id;
    }
    // Pins one pair by its literal text, since the loop alone would also pass if both arrays were
    // reordered together.
    EXPECT_EQ(nm()->title[2], "We miss you, pilot!");
    EXPECT_EQ(nm()->message[2], "Your daily gift is waiting.");
}

// The hint marker beside an unseen feature, carried by a scene of its own as the game's scenes
// would place it: its arrow and glow are drawn until the feature's preference says it was seen,
// and go within half a second of that; a marker shown again for a seen feature stays away.
class HintMarker : public testsupport::EngineTest {};

TEST_F(HintMarker, TheArrowShowsUntilTheFeatureIsSeen) {
    // The template builds the marker in code: a root with the component and two coloured children,
    // which the last statement of the loop hands to the arrow and ojLight fields.
    engine::Resources::RegisterTemplate("Test/HintMarker", [](engine::GameObject& root) {
        engine::RectTransform::Of(&root)->SetSizeDelta({200, 200});
        auto* marker = root.AddComponent<NotiTutorial>();
        marker->keyCheckActive = "SeenTestFeature";
        for (const char* part : {"Arrow", "Light"}) {
            auto* g = engine::GameObject::Create(part, root.transform());
            engine::RectTransform::Of(g)->SetSizeDelta({80, 80});
            g->AddComponent<engine::Image>()->SetColor({1.0f, 0.8f, 0.2f, 1.0f});
            (std::string(part) == "Arrow" ? marker->arrow : marker->ojLight) = g;
        }
    });
    engine::GameObject* hint = engine::Instantiate("Test/HintMarker");
    auto* marker = hint->GetComponent<NotiTutorial>();
    // True only when both images have some alpha in the current frame, so it turns false as soon
    // as either one is not drawn. Each call takes a fresh frame.
    const auto drawn = [marker] {
        const auto frame = testsupport::DrawnFrame::Now();
        return frame.AlphaOf(marker->arrow->GetComponent<engine::Image>()) > 0.0f &&
               frame.AlphaOf(marker->ojLight->GetComponent<engine::Image>()) > 0.0f;
    };
    StepFrames(1);
    EXPECT_TRUE(drawn()) << "an unseen feature";
    engine::Prefs::SetInt("SeenTestFeature", 1);
    // One frame plus 0.3 seconds is still short of the half-second look, so the changed preference
    // has not been noticed; the next 0.3 seconds pass that mark.
    StepSeconds(0.3f);
    EXPECT_TRUE(drawn()) << "the next look is half a second after the marker came";
    StepSeconds(0.3f);
    EXPECT_FALSE(drawn()) << "seen: the marker goes";
    // Switching the object off and on makes the marker check again without waiting for its
    // interval, which is why a single frame is enough.
    hint->SetActive(false);
    hint->SetActive(true);
    StepFrames(1);
    EXPECT_FALSE(drawn()) << "shown again, it looks at once";
    // The check works both ways and goes on while the marker is hidden: once the preference is
    // cleared, the next look within 0.6 seconds brings it back.
    engine::Prefs::SetInt("SeenTestFeature", 0);
    StepSeconds(0.6f);
    EXPECT_TRUE(drawn());
}

}  // namespace
