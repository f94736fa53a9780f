// The walkthrough links: the shipped set, a backend record replacing it key by key, and the one
// request of a run, sent when a campaign round is first lost (against the real server, whose
// answer says the record is not available, so the shipped links serve).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "backend/ContentRequests.h"
#include "backend/Tutorial.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "framework/startup/GameContext.h"
#include "hangar/HangarServerTest.h"
#include "round/GameManager.h"
#include "round/results/RoundResults.h"

namespace {

namespace ext = VaskClientLib::Message::Impl::Ext;

TEST(TutorialTest, TheShippedLinksAreDistinctShortLinks) {
    const Tutorial t;
    std::set<std::string> all{t.PvPClan, t.Clan, t.Endless};
    for (const auto& link : t.level) all.insert(link);
    EXPECT_EQ(all.size(), 163u);
    for (const auto& link : all) {
        EXPECT_EQ(link.size(), 28u) << link;
        EXPECT_EQ(link.rfind("https://", 0), 0u) << link;
    }
}

TEST(TutorialTest, ARecordReplacesWhatItNamesAndKeepsTheRest) {
    const Tutorial shipped;
    const auto t = Tutorial::FromJson(R"({"level_1":"https://a/1","level_160":"https://a/160","Endless":"https://a/e",
                                          "Clan":"https://a/c","level_2":7})");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->level[0], "https://a/1");
    EXPECT_EQ(t->level[159], "https://a/160");
    EXPECT_EQ(t->Endless, "https://a/e");
    EXPECT_EQ(t->Clan, "https://a/c");
    EXPECT_EQ(t->level[1], shipped.level[1]) << "a value that is not text keeps the shipped link";
    EXPECT_EQ(t->level[2], shipped.level[2]) << "a missing key keeps the shipped link";
    EXPECT_EQ(t->PvPClan, shipped.PvPClan);
    for (const char* bad : {"", "[1,2]", "{\"level_1\":", "null"}) {
        std::string error;
        EXPECT_FALSE(Tutorial::FromJson(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

class TutorialAnswerTest : public testsupport::EngineTest {};

TEST_F(TutorialAnswerTest, AnAnswerFillsTheHelpLinks) {
    struct Case {
        const char* name;
        int status;
        const char* json;
        const char* level160;  // nullptr: the shipped link
        const char* endless;
    };
    const Tutorial shipped;
    const Case cases[] = {
        {"accepted", 0, R"({"level_160":"https://a/160","Endless":"https://a/e"})", "https://a/160", "https://a/e"},
        {"refused", 5, R"({"level_160":"https://a/160"})", nullptr, nullptr},
        {"unreadable", 0, "not json", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GAMESTATE::Url.assign(161, "");
        ext::GetTutorialResponse answer;
        answer.status = c.status;
        answer.json = c.json;
        engine::GameObject::Create("links")->AddComponent<TutorialRequest>()->Process(&answer);
        ASSERT_EQ(GAMESTATE::Url.size(), 161u);
        EXPECT_EQ(GAMESTATE::Url[159], c.level160 ? c.level160 : shipped.level[159]) << "level 160 is entry 159";
        EXPECT_EQ(GAMESTATE::Url[160], c.endless ? c.endless : shipped.Endless) << "entry 160 is endless";
        EXPECT_EQ(GAMESTATE::Url[0], shipped.level[0]);
        EXPECT_EQ(GAMESTATE::videoClan, shipped.Clan);
        EXPECT_EQ(GAMESTATE::videoPvPClan, shipped.PvPClan);
    }
}

class WalkthroughTest : public HangarServerTest {
protected:
    void LoseALevel() {
        GameManager::state = GameManager::State::StartGame;
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
        StepFrames(1);
        GameManager::Instance->GetComponent<RoundResults>()->ShowLose();
        StepFrames(2);
        Settle();
    }
};

TEST_F(WalkthroughTest, TheFirstLostCampaignRoundAsksOnceARun) {
    GameContext::Instance()->isTutorial = false;
    GameManager::difficultLevelCampaign = 0;
    GameManager::levelScene = 25;
    ASSERT_TRUE(GAMESTATE::Url[159].empty()) << "no link before the first loss";
    LoseALevel();
    const Tutorial shipped;
    EXPECT_EQ(GAMESTATE::Url[24], shipped.level[24]);
    EXPECT_EQ(GAMESTATE::Url[160], shipped.Endless);

    GAMESTATE::Url.assign(161, "");
    LoseALevel();
    EXPECT_TRUE(GAMESTATE::Url[24].empty()) << "the second loss sends nothing";
}

}  // namespace
