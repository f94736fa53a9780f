// The clan home's tabs, features popup, help panels, cards and shortage offers, as a player sees
// them: against the real in-process server, reading what each frame draws and tapping with a
// finger where a player would.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ClanTestSupport.h"
#include "DrawnFrame.h"
#include "backend/PeyroRequestBehaviour.h"
#include "clans/ClanHomeManager.h"
#include "clans/ClanOperations.h"
#include "clans/ClanUi.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "framework/SceneNames.h"
#include "engine/input/Input.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/time/NetworkReachability.h"
#include "profile/CurrencyReasons.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "scenes/GameRegistry.h"
#include "support/FingerTap.h"
#include "support/StoreQuery.h"
#include "support/UiDriver.h"

namespace {

using clantest::Exec;
using screenkit::Localize;

// Clan 50 "Stars" (fee 20000, level 10) with Kai and Lin in it, led by Kai when `kaiLeads`, and
// clan 101 "Comets" open to anyone.
std::string Stars(bool kaiLeads) {
    const std::string kai = kaiLeads ? "0" : "1", lin = kaiLeads ? "1" : "0";
    return "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level, join_fee,"
           " clan_point, clan_gold, max_size) VALUES (50, 'Stars', 0, 2, 1, 0, 0, 'Ours', 10, 20000, 500, 100, 20),"
           " (101, 'Comets', 0, 1, 0, 0, 0, 'Theirs', 0, 0, 100, 0, 20);"
           "INSERT INTO clan_members VALUES ('PLAYERAAAA', 50, 'Kai', " + kai + ", 0, 1000, 0, 0, 0),"
           " ('MATE000001', 50, 'Lin', " + lin + ", 0, 900, 0, 0, 0);";
}

class ClanTabsTest : public clantest::ClanGameTest {
protected:
    void SetUp() override {
        ClanGameTest::SetUp();
        scenes::RegisterGame();
        StepFrames(1);
        NetworkReachability::SetReachable(true);
    }
    void TearDown() override {
        engine::Clock::UseSystem();
        ClanGameTest::TearDown();
    }
    // The clan home as the game enters it: the clan read, then the scene.
    ClanHomeManager* Open() {
        bool read = false;
        PeyroRequestBehaviour::mReadClanInfor->Request([&](bool ok) { read = ok; }, [](const std::string&) {});
        Settle();
        EXPECT_TRUE(read);
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kClanHome));
        // The request registry lives through scene loads in the game; here it is made again.
        if (!PeyroRequestBehaviour::mReadClanInfor) Make<PeyroRequestBehaviour>("registry");
        StepFrames(1);
        Settle();
        StepFrames(1);
        return ClanHomeManager::Existing();
    }
    static engine::GameObject* Home() { return engine::GameObject::Find("ClanHome"); }
    void TapAt(const char* path) {
        ASSERT_TRUE(testsupport::FingerTap(testsupport::FindButton(Home(), path))) << path;
        StepFrames(1);
        Settle();
        StepFrames(1);
    }
    static std::string Dialog() {
        DialogConfirm* d = DialogConfirm::Current();
        return d && d->isShowed && d->textContent ? d->textContent->text() : "";
    }
    void CloseDialog() {
        if (DialogConfirm* d = DialogConfirm::Current(); d && d->isShowed) d->OnClickOk();
        StepSeconds(0.5f);
    }
    static void SetGold(int gold) { GoldInapp::UpdateGold(gold - GoldInapp::gold, CollectGold::Cho); }
};

// Each tab shows its own panel and no other; the own clan's card, found by the search, leaves the
// clan whatever its label says, and its label is the leader's or the member's.
TEST_F(ClanTabsTest, AMemberBrowsesAndSearchesAndTheOwnClansCardLeavesIt) {
    struct Case {
        const char* who;
        bool kaiLeads;
        const char* label;   // the own card's button
        const char* asked;   // what a press of it asks or says
    };
    const Case cases[] = {
        {"a member", false, "clan_txt20", "clan_txt61"},
        {"the leader with others in the clan", true, "clan_txt17", "clan_txt63"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        Exec(server->store(), "DELETE FROM clan_members; DELETE FROM clans;");
        Exec(server->store(), Stars(c.kaiLeads));
        engine::Prefs::DeleteKey(ClanHomeManager::kFirstTimeOpenClan);
        ClanHomeManager* home = Open();
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->clanState, ClanState::MyClan);
        EXPECT_TRUE(clanframe::ShowsTextIn(home->myClan, "Stars")) << "the own clan first";
        EXPECT_EQ(engine::Prefs::GetInt(ClanHomeManager::kFirstTimeOpenClan, 0), 1);
        for (const char* tab : {"txt_my_clan", "txt_clans_tab", "txt_search"}) EXPECT_TRUE(clanframe::ShowsText(Localize(tab))) << tab;

        // The clans to join: the own panel goes, the suggested cards come.
        TapAt("Tabs/BtnMainClans");
        EXPECT_FALSE(home->myClan->activeInHierarchy());
        EXPECT_FALSE(clanframe::ShowsText("Ours"));
        EXPECT_TRUE(clanframe::ShowsTextIn(home->clansPanel, "Comets"));
        EXPECT_TRUE(clanframe::ShowsTextIn(home->clansPanel, Localize("txt_join_fee") + ": 0")) << "a card says what joining costs";
        // Its emblem opens the clan's information.
        ASSERT_TRUE(testsupport::FingerTap(testsupport::FindButton(home->clanRowObjects[0], "BtnAvatar")));
        StepSeconds(0.5f);
        Settle();
        EXPECT_TRUE(clanframe::ShowsTextIn(home->popupClanInfor, "Comets"));
        EXPECT_TRUE(clanframe::ShowsTextIn(home->popupClanInfor, "Theirs"));
        home->BackAction();
        StepFrames(1);

        // The search: the own clan's card, with its fee, level and the way out of it.
        TapAt("Tabs/BtnMainSearch");
        EXPECT_FALSE(home->clansPanel->activeInHierarchy());
        ASSERT_TRUE(testsupport::Type(home->nameSearch, "Stars"));
        TapAt("Search/BtnSearch");
        engine::GameObject* card = home->searchRowObjects[0];
        ASSERT_TRUE(card->activeInHierarchy());
        EXPECT_TRUE(clanframe::ShowsTextIn(card, "Stars"));
        EXPECT_TRUE(clanframe::ShowsTextIn(card, Localize("txt_join_fee") + ": 20,000"));
        EXPECT_TRUE(clanframe::ShowsTextIn(card, Localize("txt_required_level") + ": 10"));
        engine::GameObject* leave = testsupport::FindButton(card, "BtnJoin")->gameObject();
        EXPECT_TRUE(clanframe::ShowsTextIn(leave, Localize(c.label))) << "the own card's button";
        EXPECT_FALSE(clanframe::ShowsTextIn(leave, Localize("btn_join")));
        const auto emblem = clanframe::PicturesIn(testsupport::FindButton(card, "BtnAvatar")->gameObject());
        EXPECT_NE(std::find(emblem.begin(), emblem.end(), GAMESTATE::Instance()->GetAvatarClan(2, 1)), emblem.end());
        ASSERT_TRUE(testsupport::FingerTap(testsupport::FindButton(card, "BtnJoin")));
        StepSeconds(0.5f);
        EXPECT_EQ(Dialog(), Localize(c.asked));
        EXPECT_TRUE(card->activeSelf()) << "the own card stays";
        if (DialogConfirm* d = DialogConfirm::Current(); d && d->isShowed) d->OnClickNo();
        StepSeconds(0.5f);
        EXPECT_EQ(testsupport::QueryInt(server->store(), "SELECT count(*) FROM clan_members WHERE player_id = 'PLAYERAAAA'"), 1)
            << "nothing left without a yes";

        // Back on the own tab, the own clan again; the open tab's button changes nothing.
        TapAt("Tabs/BtnMainMyclan");
        EXPECT_TRUE(clanframe::ShowsTextIn(home->myClan, "Stars"));
        EXPECT_FALSE(home->searchPanel->activeInHierarchy());
        EXPECT_FALSE(testsupport::FingerTap(testsupport::FindButton(Home(), "Tabs/BtnMainMyclan"))) << "the open tab takes no tap";
        EXPECT_TRUE(home->myClan->activeInHierarchy());
    }
}

// A player without a clan: the no-clan view says so, is not marked as shown a clan, and its join
// button leads to the clans; a join says it was asked; short of the fee, the gold offer instead.
TEST_F(ClanTabsTest, WithoutAClanTheJoinSaysItWasAskedAndShortGoldOffersGold) {
    Exec(server->store(),
         "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level, join_fee,"
         " clan_point, clan_gold, max_size) VALUES (101, 'Comets', 0, 1, 0, 0, 0, '', 0, 0, 100, 0, 20),"
         " (102, 'Rich', 0, 1, 0, 0, 0, '', 0, 40000, 50, 0, 20);");
    engine::Prefs::DeleteKey(ClanHomeManager::kFirstTimeOpenClan);
    SetGold(0);
    ClanHomeManager* home = Open();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(clanframe::ShowsTextIn(home->noClan, Localize("txt_no_clan")));
    EXPECT_EQ(engine::Prefs::GetInt(ClanHomeManager::kFirstTimeOpenClan, 0), 0);
    TapAt("NoClan/BtnJoin");
    ASSERT_EQ(home->clanState, ClanState::Clans);
    ASSERT_TRUE(clanframe::ShowsTextIn(home->clansPanel, "Comets"));

    // A clan whose fee the player lacks: the search finds it, and its join offers the gold.
    TapAt("Tabs/BtnMainSearch");
    ASSERT_TRUE(testsupport::Type(home->nameSearch, "Rich"));
    TapAt("Search/BtnSearch");
    ASSERT_TRUE(home->searchRowObjects[0]->activeInHierarchy());
    ASSERT_TRUE(testsupport::FingerTap(testsupport::FindButton(home->searchRowObjects[0], "BtnJoin")));
    StepSeconds(0.5f);
    UIDialogBuyItem* offer = UIDialogBuyItem::Current();
    EXPECT_TRUE(offer && offer->IsShowed()) << "the gold offer";
    EXPECT_EQ(testsupport::QueryInt(server->store(), "SELECT count(*) FROM clan_requests"), 0);
    if (offer) offer->Hide();
    StepSeconds(0.5f);

    // A free clan: asked, and the player told so.
    TapAt("Tabs/BtnMainClans");
    int row = -1;
    for (size_t i = 0; i < home->listClanFethRandom.size(); ++i) {
        if (home->listClanFethRandom[i].name == "Comets") row = static_cast<int>(i);
    }
    ASSERT_GE(row, 0);
    ASSERT_TRUE(testsupport::FingerTap(testsupport::FindButton(home->clanRowObjects[static_cast<size_t>(row)], "BtnJoin")));
    StepSeconds(0.5f);
    Settle();
    StepSeconds(0.5f);
    EXPECT_EQ(Dialog(), Localize("clan_txt64"));
    EXPECT_EQ(testsupport::QueryInt(server->store(), "SELECT count(*) FROM clan_requests WHERE clan_id = 101"), 1);
}

// The features popup's title and count-down for each state of the tournament, and the marks over
// what a member who is not the leader cannot use; the count-down empties once its moment passed.
TEST_F(ClanTabsTest, TheFeaturesPopupCountsDownToTheTournamentAndMarksOffWhatCannotBeUsed) {
    Exec(server->store(), Stars(false));
    engine::Clock::SetFixed(engine::Clock::UtcNowTicks());
    // Moments as the server sends them, counted from the trusted clock, half a second to spare.
    const int64_t nowMs = engine::Clock::UnixMillisecondsFromTicks(clan_ui::TrustedNow().ticks) + 500;
    constexpr int64_t kHour = 3600 * 1000;
    struct Case {
        const char* what;
        bool enable, ontime;
        int64_t tillEnd, tillNext;
        const char* title;
        std::string time;
    };
    const Case cases[] = {
        {"none planned", false, false, 0, 0, "msg_coming_soon", ""},
        {"running two hours more", true, true, nowMs + 2 * kHour, 0, "title_ongoing", "02:00:00"},
        {"the next in three days", true, false, 0, nowMs + 3 * 24 * kHour + 5 * 60 * 1000, "txt_next_tour",
         "3 " + Localize("title_day") + " 00:05:00"},
    };
    ClanHomeManager* home = Open();
    ASSERT_NE(home, nullptr);
    engine::GameObject* popup = home->popupClanFeature->gameObject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GAMESTATE::clanTourConfig.enable = c.enable;
        GAMESTATE::clanTourConfig.ontime = c.ontime;
        GAMESTATE::clanTourConfig.tillEndMs = c.tillEnd;
        GAMESTATE::clanTourConfig.tillNextMs = c.tillNext;
        TapAt("MyClan/BtnFeature");
        ASSERT_TRUE(popup->activeInHierarchy());
        EXPECT_TRUE(clanframe::ShowsTextIn(popup, Localize(c.title)));
        if (!c.time.empty()) EXPECT_TRUE(clanframe::ShowsTextIn(popup, c.time)) << c.time;
        // A member who does not lead: edit and expand shaded and deaf.
        for (const char* shaded : {"BtnEditClan", "BtnExpandClan"}) {
            engine::Button* button = testsupport::FindButton(popup, shaded);
            const auto marks = clanframe::PicturesIn(button->gameObject()->transform()->Find("InActive")->gameObject());
            EXPECT_NE(std::find(marks.begin(), marks.end(), "IconLock"), marks.end()) << shaded << ": its lock is drawn";
            EXPECT_FALSE(testsupport::FingerTap(button)) << shaded;
        }
        EXPECT_FALSE(home->popupEditClan->activeSelf());
        // The back key closes the popup and nothing under it.
        engine::Input::InjectKey(engine::KeyCode::Escape);
        StepFrames(3);
        EXPECT_FALSE(popup->activeSelf());
        EXPECT_TRUE(home->myClan->activeInHierarchy());
    }
    // Open as the running tournament ends: its time goes, its title stays.
    GAMESTATE::clanTourConfig = {};
    GAMESTATE::clanTourConfig.enable = true;
    GAMESTATE::clanTourConfig.ontime = true;
    GAMESTATE::clanTourConfig.tillEndMs = nowMs + 2000;
    TapAt("MyClan/BtnFeature");
    EXPECT_TRUE(clanframe::ShowsTextIn(popup, "00:00:02"));
    engine::Clock::Advance(3.0);
    StepSeconds(3.0f);
    EXPECT_FALSE(clanframe::ShowsTextIn(popup, "00:00:0"));
    EXPECT_TRUE(clanframe::ShowsTextIn(popup, Localize("title_ongoing")));
}

// Each help button opens its panel, which says what it is about and closes on the back key.
TEST_F(ClanTabsTest, ThePointsAndGoldHelpPanelsSayWhatTheyAre) {
    Exec(server->store(), Stars(true));
    ClanHomeManager* home = Open();
    ASSERT_NE(home, nullptr);
    const std::pair<const char*, engine::GameObject* ClanHomeManager::*> cases[] = {
        {"MyClan/BtnHelpClanPoint", &ClanHomeManager::popupWhatIsClanPoint},
        {"MyClan/BtnHelpClanGold", &ClanHomeManager::popupWhatIsClanGold},
    };
    const char* words[] = {"txt_what_clan_point", "txt_what_clan_gold"};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].first);
        TapAt(cases[i].first);
        engine::GameObject* panel = home->*cases[i].second;
        ASSERT_TRUE(panel->activeInHierarchy());
        const std::string said = Localize(words[i]);
        EXPECT_TRUE(clanframe::ShowsTextIn(panel, said.substr(0, 12))) << "its first words";
        engine::Input::InjectKey(engine::KeyCode::Escape);
        StepFrames(3);
        EXPECT_FALSE(panel->activeSelf());
    }
}

// The clan-point notice mark shows on the clan-point help the first time the own clan is shown
// in a visit of the screen, and not when the tab is shown again; a new visit shows it again.
TEST_F(ClanTabsTest, TheClanPointNoticeShowsAtTheFirstLookAtTheOwnClanOfEachVisit) {
    Exec(server->store(), Stars(true));
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        ClanHomeManager* home = Open();
        ASSERT_NE(home, nullptr);
        ASSERT_NE(home->ojNotiClanPoint, nullptr);
        StepFrames(1);
        EXPECT_TRUE(clanframe::ShowsTextIn(home->ojNotiClanPoint, "!")) << "shown at the first look";
        TapAt("Tabs/BtnMainClans");
        TapAt("Tabs/BtnMainMyclan");
        EXPECT_FALSE(clanframe::ShowsTextIn(home->ojNotiClanPoint, "!")) << "gone when the tab is shown again";
    }
}

// Short of the gold or crystals a donation or a new clan needs: the matching offer, nothing sent.
TEST_F(ClanTabsTest, ShortOfTheGoldOrCrystalsTheDonationAndTheCreationOfferThem) {
    struct Case {
        const char* what;
        bool inClan;
        int gold, crystals;
        std::function<void(ClanHomeManager&)> act;
    };
    const Case cases[] = {
        {"a donation without the gold", true, 0, 50, [](ClanHomeManager& h) { h.ShowDonate(); h.BtnDonate(); }},
        {"a donation without the crystal", true, 100000, 0, [](ClanHomeManager& h) { h.ShowDonate(); h.BtnDonate(); }},
        {"a clan founded without the gold", false, 5000, 50, [](ClanHomeManager& h) {
             h.ShowCreatClan();
             h.createName->SetText("Owls");
             h.Creat();
         }},
        {"a clan founded without the crystals", false, 200000, 0, [](ClanHomeManager& h) {
             h.ShowCreatClan();
             h.createName->SetText("Owls");
             h.Creat();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(server->store(), "DELETE FROM clan_members; DELETE FROM clans;");
        GAMESTATE::clanInfo = {};
        GAMESTATE::memberInfo = {};
        if (c.inClan) Exec(server->store(), Stars(true));
        ClanHomeManager* home = Open();
        ASSERT_NE(home, nullptr);
        SetGold(c.gold);
        GoldInapp::UpdateCrystal(c.crystals - GoldInapp::crystal, CollectCrystal::Cho);
        c.act(*home);
        StepSeconds(0.5f);
        Settle();
        UIDialogBuyItem* offer = UIDialogBuyItem::Current();
        ASSERT_TRUE(offer && offer->IsShowed()) << "the offer";
        EXPECT_EQ(GoldInapp::gold, c.gold);
        EXPECT_EQ(GoldInapp::crystal, c.crystals);
        EXPECT_EQ(testsupport::QueryInt(server->store(), "SELECT count(*) FROM clans WHERE name = 'Owls'"), 0);
        if (c.inClan) EXPECT_EQ(testsupport::QueryInt(server->store(), "SELECT clan_gold FROM clans WHERE id = 50"), 100) << "no donation";
        offer->Hide();
        StepSeconds(0.5f);
    }
}

}  // namespace
