// The walkthrough links: the shipped set, a backend record replacing it key by key, and the one
// request of a run, sent when a campaign round is first lost (against the real server, whose
// answer says the record is not available, so the shipped links serve).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "backend/ContentRequests.h"
#include "backend/Tutorial.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "framework/GameContext.h"
#include "hangar/HangarServerTest.h"
#include "round/GameManager.h"
#include "round/results/RoundResults.h"
#include "clans/ClanHomeManager.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "hangar/UIChooseLevel.h"
#include "profile/GAMESTATE.h"
#include "profile/ProfileSettings.h"
#include "round/RoundScreens.h"
#include "round/actions/ButtonActions.h"
#include "support/UiDriver.h"

namespace {

namespace ext = VaskClientLib::Message::Impl::Ext;

TEST(TutorialTest, TheShippedLinksAreDistinctShortLinks) {
    const Tutorial t;
    // The set drops duplicates, so its size proves that no two links are equal: 160 level links
    // plus the clan, clan battle and endless ones make 163. One repeated link would give 162.
    std::set<std::string> all{t.PvPClan, t.Clan, t.Endless};
    for (const auto& link : t.level) all.insert(link);
    EXPECT_EQ(all.size(), 163u);
    for (const auto& link : all) {
        EXPECT_EQ(link.size(), 28u) << link;
        // rfind with position 0 can match only at the very start, so this is a prefix check and
        // not a search.
        EXPECT_EQ(link.rfind("https://", 0), 0u) << link;
    }
}

TEST(TutorialTest, ARecordReplacesWhatItNamesAndKeepsTheRest) {
    const Tutorial shipped;
    // Level keys count from 1 and the array from 0, so level_1 lands in level[0] and level_160 in
    // level[159]. The value of level_2 is a number, which must not spoil the other keys of the
    // record.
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
    // An empty text, an array, an object cut off midway and a bare null: the array and null are
    // valid JSON but not objects, and still count as no record. The error string is declared anew
    // in each pass, so a message from an earlier input cannot satisfy the check.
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
    // The refused case carries a readable record on purpose. Entry 159 must still hold the shipped
    // link there, which shows that a nonzero status outweighs whatever the json says.
    const Case cases[] = {
        {"accepted", 0, R"({"level_160":"https://a/160","Endless":"https://a/e"})", "https://a/160", "https://a/e"},
        {"refused", 5, R"({"level_160":"https://a/160"})", nullptr, nullptr},
        {"unreadable", 0, "not json", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Url is static and outlives each pass. Blanking it makes the checks below see only what
        // this answer wrote, not links left by the case before.
        GAMESTATE::Url.assign(161, "");
        ext::GetTutorialResponse answer;
        answer.status = c.status;
        answer.json = c.json;
        // The answer goes straight into Process, so this test needs no server.
        engine::GameObject::Create("links")->AddComponent<TutorialRequest>()->Process(&answer);
        // This has to stop the test on failure, because the lines below index up to entry 160.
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
    // Level 25 reads its link from entry 24.
    GameManager::levelScene = 25;
    // This must run before the first loss, since it shows that the links checked later came from
    // that loss and were not there from the start.
    ASSERT_TRUE(GAMESTATE::Url[159].empty()) << "no link before the first loss";
    LoseALevel();
    const Tutorial shipped;
    EXPECT_EQ(GAMESTATE::Url[24], shipped.level[24]);
    EXPECT_EQ(GAMESTATE::Url[160], shipped.Endless);

    // With the entries blank again, a second request would show itself by refilling entry 24.
    GAMESTATE::Url.assign(161, "");
    LoseALevel();
    EXPECT_TRUE(GAMESTATE::Url[24].empty()) << "the second loss sends nothing";
}

// Every link the game ships goes through the filter the help buttons use; a link that is not
// secure, names another host or hides one behind the shipped host's name does not.
TEST(TutorialTest, TheHelpButtonsTakeEveryShippedLinkAndOnlyThose) {
    const Tutorial shipped;
    std::vector<std::string> links{shipped.PvPClan, shipped.Clan, shipped.Endless, profile_settings::kClanHelpVideoUrl,
                                   profile_settings::kClanPvPHelpVideoUrl};
    links.insert(links.end(), shipped.level.begin(), shipped.level.end());
    for (const auto& link : links) EXPECT_TRUE(ButtonActions::IsAllowedLink(link)) << link;
    // Taking the host from a shipped link keeps the refused links below close to accepted ones, so
    // each is turned down for its one difference.
    const std::string host(Tutorial::HttpsHost(shipped.Endless));
    ASSERT_FALSE(host.empty());
    // The host's name appears in most of these without the link being a permitted one: before
    // ".evil.net" it is just the start of a longer name, before "@" it is user info and evil.net
    // is the host, and after "evil.net/" it is part of the path. A filter that only searched for
    // the name, or compared the beginning, would let some through. The rest vary the scheme, port,
    // a space in the path, a different site and an empty link.
    for (const std::string& bad : std::vector<std::string>{"http://" + host + "/endless", "https://" + host + ".evil.net/x",
                                  "https://" + host + "@evil.net/x", "https://" + host + ":8443/x",
                                  "https://evil.net/" + host, "https://" + host + "/a b", std::string("javascript:alert(1)"),
                                  std::string("https://www.youtube.com/watch?v=abc"), std::string()}) {
        EXPECT_FALSE(ButtonActions::IsAllowedLink(bad)) << bad;
    }
}

// The help buttons as a player finds them: the lost campaign round's, once the links are in;
// the endless run's; the level select's endless tab; the clan home without a clan.
TEST_F(WalkthroughTest, EachHelpButtonOpensItsWalkthroughOnceTheLinksAreIn) {
    GameContext::Instance()->isTutorial = false;
    GameManager::difficultLevelCampaign = 0;
    GameManager::levelScene = 25;
    // Cleared before each click that follows, too. The endless panel and the level select open the
    // same entry 160, so without clearing, the later check would pass even if its click opened
    // nothing.
    ButtonActions::lastOpenedUrl.clear();
    LoseALevel();
    UIGameplay* round = UIGameplay::instance.get();
    ASSERT_NE(round, nullptr);
    // The button depends on the answer to the request sent at the loss, so the test polls for it
    // instead of expecting it at a fixed frame.
    ASSERT_TRUE(StepUntil([round] { return round->btnHelp && round->btnHelp->gameObject()->activeInHierarchy(); }, 300))
        << "the lost round's help shows once the links have come";
    ASSERT_TRUE(testsupport::Click(round->btnHelp.get()));
    EXPECT_EQ(ButtonActions::lastOpenedUrl, GAMESTATE::Url[24]);
    // The check above would also hold if both sides were empty; comparing with a fresh Tutorial
    // pins the link to the shipped one for level 25.
    EXPECT_EQ(ButtonActions::lastOpenedUrl, Tutorial().level[24]);

    // The endless run's end panel carries the endless walkthrough.
    ButtonActions::lastOpenedUrl.clear();
    GameManager::state = GameManager::State::StartGame;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("EndLess"));
    StepFrames(2);
    // The scene load replaced the screen, so the pointer taken in the lost round must be fetched
    // again.
    round = UIGameplay::instance.get();
    ASSERT_NE(round, nullptr);
    ASSERT_TRUE(round->dialogEndless);
    // Switching the panel on directly spares playing an endless run to its end.
    round->dialogEndless->SetActive(true);
    StepFrames(2);
    ASSERT_TRUE(round->btnHelp);
    // The same field served the lost round above, so this confirms it now refers to the button
    // inside the endless panel.
    EXPECT_TRUE(round->btnHelp->transform()->IsChildOf(round->dialogEndless->transform()));
    ASSERT_TRUE(testsupport::Click(round->btnHelp.get()));
    EXPECT_EQ(ButtonActions::lastOpenedUrl, GAMESTATE::Url[160]);

    // The level select's endless tab.
    ButtonActions::lastOpenedUrl.clear();
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
    StepFrames(3);
    UIChooseLevel* select = UIChooseLevel::instance.get();
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(testsupport::Click(select->btnEndless.get()));
    StepFrames(1);
    ASSERT_TRUE(select->btnHelpEndless && select->btnHelpEndless->gameObject()->activeInHierarchy());
    ASSERT_TRUE(testsupport::Click(select->btnHelpEndless.get()));
    EXPECT_EQ(ButtonActions::lastOpenedUrl, GAMESTATE::Url[160]);

    // Without the links (a new run) the level select offers no help.
    GAMESTATE::Url.assign(161, "");
    // The scene is loaded again after the blanking so that the screen starts out without links.
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
    StepFrames(3);
    select = UIChooseLevel::instance.get();
    ASSERT_TRUE(testsupport::Click(select->btnEndless.get()));
    StepFrames(1);
    EXPECT_FALSE(select->btnHelpEndless->gameObject()->activeInHierarchy());

    // The clan home of a player without a clan: the clan walkthrough.
    ButtonActions::lastOpenedUrl.clear();
    // Emptied before the scene loads, so the clan home opens for a player without a clan and its
    // NoClan branch can be clicked.
    GAMESTATE::clanInfo = {};
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("ClanHome"));
    StepFrames(3);
    engine::Button* clanHelp = testsupport::FindButton(engine::GameObject::Find("ClanHome"), "NoClan/BtnHelp");
    ASSERT_NE(clanHelp, nullptr);
    ASSERT_TRUE(testsupport::Click(clanHelp));
    // The clan link is held apart from Url, so blanking Url above did not touch it.
    EXPECT_EQ(ButtonActions::lastOpenedUrl, GAMESTATE::videoClan);
}

}  // namespace
