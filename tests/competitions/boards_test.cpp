// The board scenes against the real server: the home screen's reads fill the global and country
// tabs of "NewLeaderBoard", rows show their players as the boards do, an avatar opens that
// player's profile read from the server, and the sprite board of "LeaderBroad" fills its forty
// rows and its tabs. The profile popup decodes a record's packed lists.
#include <gtest/gtest.h>

#include <cmath>

#include "../server/ClanPeer.h"
#include "CompetitionsTest.h"
#include "backend/messages/LeaderboardMessages.h"
#include "services/LeaderboardQueries.h"
#include "competitions/boards/FriendsStrip.h"
#include "competitions/boards/LeaderboardRows.h"
#include "competitions/boards/ManagerLeaderBoard.h"
#include "competitions/boards/SpriteBoard.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "competitions/boards/UiLeadeboardEndLess.h"
#include "engine/SceneManager.h"
#include "engine/input/Device.h"
#include "framework/SceneNames.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupManager.h"
#include "profile/DecodeData.h"
#include "competitions/PVPPointCalculator.h"
#include "social/Share.h"
#include "social/SocialSdk.h"
#include "social/UISocialDialog.h"
#include "services/FirebaseManager.h"
#include "services/FBManager.h"
#include "support/DrawnFrame.h"
#include "hangar/DrawnFrame.h"
#include "support/UiDriver.h"
#include "engine/ui/PointerTap.h"
#include "framework/backkey/EventClickButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/input/Screen.h"
#include "framework/WaitScene.h"
#include "hangar/UIChooseLevel.h"
#include "backend/messages/ClanMessages.h"
#include "backend/messages/MailMessages.h"
#include "competitions/boards/PopupSentMail.h"
#include "competitions/boards/UIClanInfor.h"
#include "engine/ui/InputField.h"
#include "framework/dialogs/DialogConfirm.h"
#include "social/UIInputName.h"
#include "framework/localization/LocalizationManager.h"

namespace {

using competitionstest::CompetitionsTest;
using testsupport::FindUi;
using VaskClientLib::Data::UserScore;
namespace wire = VaskClientLib::Message::Impl;

// A missing element gives a marker with its path instead of a null access, so a failed comparison
// prints which path was not found.
std::string TextAt(engine::GameObject* root, std::string_view path) {
    engine::Text* text = FindUi<engine::Text>(root, path);
    return text ? text->text() : "<missing " + std::string(path) + ">";
}

// Looks at the object's own switch, not at its parents': a row can read as active while the tab
// holding it is hidden. A path that does not exist reads as false, the same as an object switched
// off.
bool ActiveAt(engine::GameObject* root, std::string_view path) {
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t && t->gameObject()->activeSelf();
}

// Builds a board entry whose key comes from its two numbers, so Player("A", 5, 1, 0) gets "P5-1".
// Entries sharing both numbers share a key too; tests that depend on the key set it themselves.
User Player(std::string name, int level, int endless, int weight) {
    User u;
    u.n = std::move(name);
    u.c = level;
    u.b = endless;
    u.weight = weight;
    u.k = "P" + std::to_string(level) + "-" + std::to_string(endless);
    return u;
}

// A popup brought up as it stands, with nothing filled in first, as every popup's own show does.
struct PlainShow : VASKPlugins::BasePopup {
    // The spelled-out pointer type picks one overload of the base class's Show. Calling it through
    // a BasePopup reference avoids a popup's own Show with other parameters, such as the
    // profile's, which fills in a record. Naming it through the derived struct is allowed even
    // where the base keeps the member protected.
    static void On(VASKPlugins::BasePopup& popup) {
        void (VASKPlugins::BasePopup::*show)(std::function<void()>, bool, std::function<void()>) = &PlainShow::Show;
        (popup.*show)(nullptr, true, nullptr);
    }
};

// Adds the three leaderboard requests to the competition fixture on an object of their own, as the
// tests call them without the home screen that normally makes the reads. The pointers belong to
// that object and are not freed here.
class BoardScenes : public CompetitionsTest {
protected:
    void SetUp() override {
        CompetitionsTest::SetUp();
        auto* host = engine::GameObject::Create("boards");
        // Open loads a new scene, which would destroy an ordinary object and leave the three
        // pointers below dangling.
        engine::DontDestroyOnLoad(host);
        global = host->AddComponent<TestQueryLeaderboard>();
        country = host->AddComponent<TestQueryLeaderboardCountry>();
        update = host->AddComponent<UpdateLeaderboardBehaviour>();
    }
    TestQueryLeaderboard* global = nullptr;
    TestQueryLeaderboardCountry* country = nullptr;
    UpdateLeaderboardBehaviour* update = nullptr;
    // The scene's name is also the name of its root object, which is what comes back. It is null
    // when no such object is found, so callers assert on it before using any path below it.
    engine::GameObject* Open(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        StepFrames(3);
        return engine::GameObject::Find(scene);
    }
};

TEST_F(BoardScenes, TheReadBoardsFillBothTabsAndTheOwnRowAndShareTheRanking) {
    // A second account that talks to the server directly, without the game. Its score is therefore
    // known to the game only if the board request really reads it back.
    servertest::ClanPeer other(server.url(), "OTHERPLAYR");
    wire::UpdateLeaderboardRequest theirs;
    theirs.score.emplace();
    theirs.score->n = "Other";
    theirs.score->c = 30;
    theirs.score->d = 60;
    theirs.score->vip = 3;
    theirs.score->idCountry = "us";
    theirs.score->clanName = "Wolves";
    ASSERT_EQ(other.Send<wire::UpdateLeaderboardResponse>(theirs, "/api1/as/pack").status, 0);
    UserScore mine;
    mine.n = "Ace";
    mine.c = 20;
    mine.d = 40;
    mine.idCountry = "vn";
    // The stored country matches the player's record and differs from the other's "us". That is
    // why the player is second of two on the global tab but first and alone on the country tab.
    engine::Prefs::SetString(stored_keys::COUNTRY_CODE, "vn");
    update->RequestLeaderBoardGlobal(mine);
    Settle();
    // Starts empty so that three outcomes stay apart: no answer at all, a failed read, and
    // success. The country read is started from the global read's callback, so a true value means
    // both have finished and both succeeded.
    std::optional<bool> read;
    global->RequestLeaderBoardGlobal(
        [&read, this](bool ok) { country->RequestLeaderBoardCountry([&read, ok](bool ok2) { read = ok && ok2; }, nullptr); },
        nullptr);
    Settle();
    ASSERT_EQ(read, true);
    // The own row shows the player's record from the run state, not a row of the boards just read,
    // so it is set here before the scene opens.
    GAMESTATE::Us = PeyroRequestBehaviour::ConvertToUser(mine);

    engine::GameObject* board = Open(scene_names::kNewLeaderBoard);
    ASSERT_TRUE(board);
    // The server's weights decide the order: 300,600,000 for the other player against 200,400,000
    // for this one, so the other takes row 1 and the player rank 2.
    EXPECT_EQ(TextAt(board, "txtRank"), "2");
    EXPECT_EQ(TextAt(board, "Global/Content/Row1/name"), "Other");
    EXPECT_EQ(TextAt(board, "Global/Content/Row1/txtTop"), "1");
    EXPECT_EQ(TextAt(board, "Global/Content/Row1/txtVip"), "Vip 3");
    EXPECT_EQ(TextAt(board, "Global/Content/Row1/Star"), "300,600,000") << "the server's weight";
    EXPECT_EQ(TextAt(board, "Global/Content/Row1/Clan/txtNameClan"), "Wolves");
    EXPECT_EQ(TextAt(board, "Global/Content/Row2/name"), "Ace");
    EXPECT_EQ(TextAt(board, "Global/Content/Row2/txtVip"), "") << "no VIP shows nothing";
    EXPECT_FALSE(ActiveAt(board, "Global/Content/Row2/Clan")) << "no clan hides the emblem's group";
    EXPECT_FALSE(ActiveAt(board, "Global/Content/Row3"));
    // The own row: the ranking score, VIP 0 spelled out, the log-in button while signed out.
    EXPECT_EQ(TextAt(board, "Me/Star"), "200,400,000");
    EXPECT_EQ(TextAt(board, "Me/txtVip"), "Vip 0");
    EXPECT_TRUE(ActiveAt(board, "Me/loginFB"));
    EXPECT_FALSE(ActiveAt(board, "Me/txtRank"));

    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(board, "Tabs/BtnCountry")));
    EXPECT_FALSE(ActiveAt(board, "Global"));
    EXPECT_TRUE(ActiveAt(board, "Country"));
    EXPECT_EQ(TextAt(board, "txtRank"), "1");
    EXPECT_EQ(TextAt(board, "Country/Content/Row1/name"), "Ace");
    EXPECT_FALSE(ActiveAt(board, "Country/Content/Row2"));
    // Going back checks that the rank text follows the tab in both directions: 2, then 1 on the
    // country tab, then 2 again.
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(board, "Tabs/BtnGlobal")));
    EXPECT_EQ(TextAt(board, "txtRank"), "2");

    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(board, "BtnShare")));
    StepFrames(3);
    ASSERT_FALSE(Share::sheets().empty());
    EXPECT_EQ(Share::sheets().back().body, " Hey, This is my ranking in Voidrush \nhttps://voidrush.example/play");

    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(board, "BtnClose")));
    StepFrames(30);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, scene_names::kHome);
}

TEST_F(BoardScenes, AHundredRowsShowAtMostAndRowsShowTheirPlayersAsTheBoardDoes) {
    // Entry i lands in row i + 1 because the rows follow the list's order, even though the weights
    // rise down it. Row 50 thus shows 49, row 2 shows 1000 + 1 as "1,001", and row 100 is filled
    // from entry 99.
    for (int i = 0; i < 120; ++i) GAMESTATE::USall.push_back(Player("Player" + std::to_string(i), 10, i, 1000 + i));
    // Nineteen characters, one more than a row shows: the expected text below drops the final "s".
    GAMESTATE::USall[0].n = "ANameOfNineteenChrs";
    GAMESTATE::USall[1].pvpPoint = 0;
    // Friends are ordered by level * 1000 + endless, larger first.
    GAMESTATE::friend_ = {Player("First", 12, 30, 0), Player("Second", 12, 45, 0)};
    engine::GameObject* board = Open(scene_names::kNewLeaderBoard);
    ASSERT_TRUE(board);
    EXPECT_TRUE(ActiveAt(board, "Global/Content/Row100"));
    EXPECT_EQ(TextAt(board, "Global/Content/Row100/txtTop"), "100");
    EXPECT_EQ(TextAt(board, "Global/Content/Row1/name"), "ANameOfNineteenChr");
    EXPECT_EQ(TextAt(board, "Global/Content/Row50/EndLess"), "49");
    EXPECT_EQ(TextAt(board, "Global/Content/Row2/Star"), "1,001");
    ASSERT_EQ(GAMESTATE::friend_.size(), 2u);
    // Second scores 12 * 1000 + 45 = 12045 and First 12 * 1000 + 30 = 12030, so opening the board
    // swaps them in the run state's own list.
    EXPECT_EQ(GAMESTATE::friend_[0].n, "Second");

    // A player with no PvP points: medal 0 and no lit star.
    NewLeaerBoard* row = FindUi<NewLeaerBoard>(board, "Global/Content/Row2");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->medal->spriteName(), row->typeMedal[0]);
    for (const auto& star : row->star) EXPECT_EQ(star->spriteName(), row->unActiveStar);
    struct Case {
        int level, medal, lit;
    };
    // Above level 0 each medal spans three levels, and the lit stars count the place within it.
    // Level 4 gives medal (4 - 1) / 3 = 1 with one star; level 15 gives 14 / 3 = 4 with 14 % 3 + 1
    // = 3 stars. Level 0 has the first medal and no star.
    for (const Case c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{3, 0, 3}, Case{4, 1, 1}, Case{15, 4, 3}}) {
        // The points for a level are searched for with the calculator itself, so no thresholds are
        // repeated here. The search moves in tens and stops at the first value that reaches the
        // level, so it relies on no level being skipped by a step of ten.
        int points = 0;
        while (PVPPointCalculator::GetLevelPvP(points) < c.level) points += 10;
        const LeagueBadge badge = LeagueBadge::Of(points);
        EXPECT_EQ(badge.medal, c.medal) << "league level " << c.level;
        EXPECT_EQ(std::count(badge.stars.begin(), badge.stars.end(), true), c.lit) << "league level " << c.level;
    }
}

TEST_F(BoardScenes, AnAvatarOpensThatPlayersProfileReadFromTheServerAndTheCloseButtonShutsIt) {
    servertest::ClanPeer other(server.url(), "OTHERPLAYR");
    wire::UpdateLeaderboardRequest theirs;
    theirs.score.emplace();
    theirs.score->n = "Other";
    theirs.score->c = 30;
    theirs.score->h = 5;
    theirs.score->g = 4;
    theirs.score->winRate = 62;
    ASSERT_EQ(other.Send<wire::UpdateLeaderboardResponse>(theirs, "/api1/as/pack").status, 0);
    global->RequestLeaderBoardGlobal(nullptr, nullptr);
    Settle();
    // Only the other account has sent a score in this test, so row 1 must be that player.
    ASSERT_EQ(GAMESTATE::USall.size(), 1u);
    engine::GameObject* board = Open(scene_names::kNewLeaderBoard);
    ASSERT_TRUE(board);
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(board, "Global/Content/Row1/avatar")));
    ASSERT_TRUE(RunUntil([] {
        UIFriendLeaderboard* p = UIFriendLeaderboard::Current();
        return p && p->IsShowed();
    }));
    UIFriendLeaderboard* popup = UIFriendLeaderboard::Current();
    EXPECT_EQ(popup->user.k, "OTHERPLAYR");
    {
        // The level reads "Lv 30", its number in yellow.
        StepFrames(1);
        // Reads the text as it is drawn, with the markup kept apart: the search is for the plain
        // "Lv 30", and the colour tag is checked separately in the markup.
        const auto frame = testsupport::DrawnFrame::Now();
        const testsupport::DrawnFrame::Text* level = frame.Find("Lv 30");
        ASSERT_NE(level, nullptr) << "the level is drawn as it reads";
        EXPECT_EQ(level->element, popup->txtLevel.get());
        EXPECT_NE(level->markup.find("<color=Yellow>30</color>"), std::string::npos) << "its number in yellow";
    }
    EXPECT_EQ(popup->txtRankGlobal->text(), "1") << "the card's own rank";
    // The power shown is the starting value of the ship the record names, here index 5, plus the
    // record's 4. Reading startPower from the popup keeps the test right when the table's values
    // change.
    EXPECT_EQ(popup->txtPower->text(), std::to_string(UIFriendLeaderboard::startPower[5] + 4));
    EXPECT_EQ(popup->txtWinRate->text(), "62%");
    EXPECT_TRUE(popup->btnHistoryPvP->gameObject()->activeSelf());
    EXPECT_TRUE(popup->btnMail->gameObject()->activeSelf());
    EXPECT_FALSE(popup->btnShare->gameObject()->activeSelf());
    ASSERT_TRUE(testsupport::Click(popup->btnClose.get()));
    StepFrames(30);
    EXPECT_FALSE(UIFriendLeaderboard::Current());
}

// Another player's profile, read from the server: its mail button writes to that player (the
// mail lands in their inbox) and its clan emblem opens their clan's page, found by the player.
TEST_F(BoardScenes, AnotherPlayersProfileMailsThemAndOpensTheirClan) {
    servertest::ClanPeer other(server.url(), "OTHERPLAYR");
    // The clan is really created on the server, by the other player. The score sent further down
    // names it too, but the clan page opened at the end needs a clan the server can look up, with
    // its leader as a member.
    Clan::CreateClanRequest create;
    create.name = "Other";
    Clan::ClanInfo info;
    info.name = "Wolves";
    create.clan = info;
    ASSERT_EQ(other.Send<Clan::CreateClanResponse>(create).status, 0);
    wire::UpdateLeaderboardRequest theirs;
    theirs.score.emplace();
    theirs.score->n = "Other";
    theirs.score->c = 30;
    theirs.score->clanName = "Wolves";
    ASSERT_EQ(other.Send<wire::UpdateLeaderboardResponse>(theirs, "/api1/as/pack").status, 0);

    UIFriendLeaderboard::ShowById("OTHERPLAYR", nullptr);
    ASSERT_TRUE(RunUntil([] {
        UIFriendLeaderboard* p = UIFriendLeaderboard::Current();
        return p && p->IsShowed();
    }));
    UIFriendLeaderboard* profile = UIFriendLeaderboard::Current();

    ASSERT_TRUE(testsupport::Click(profile->btnMail.get()));
    ASSERT_TRUE(RunUntil([] { return PopupSentMail::Current() && PopupSentMail::Current()->IsShowed(); }));
    PopupSentMail* mail = PopupSentMail::Current();
    EXPECT_EQ(mail->txtToUserName->text(), "Other");
    // The first press comes with both fields still empty, so it must bring up the reminder and
    // send nothing. The inbox count further down would show a second mail if it had.
    ASSERT_TRUE(testsupport::Click(mail->btnSend.get()));
    ASSERT_TRUE(RunUntil([] { return DialogConfirm::Current() && DialogConfirm::Current()->IsShowed(); }));
    EXPECT_EQ(DialogConfirm::Current()->textContent->text(),
              Localization::LocalizationManager::Instance()->GetLocalizedValue("txt_must_enter_title"))
        << "a mail needs a title and words";
    // The reminder has to be gone before the next press. The same dialog type reports the
    // successful send, and a reminder still on screen would end that wait at once.
    DialogConfirm::Current()->OnClickOk();
    StepFrames(40);
    ASSERT_TRUE(testsupport::Type(mail->ipfTittle.get(), "Hello"));
    ASSERT_TRUE(testsupport::Type(mail->ipfContent.get(), "Fly with us"));
    ASSERT_TRUE(testsupport::Click(mail->btnSend.get()));
    ASSERT_TRUE(RunUntil([] { return DialogConfirm::Current() && DialogConfirm::Current()->IsShowed(); }));
    EXPECT_EQ(DialogConfirm::Current()->textContent->text(),
              Localization::LocalizationManager::Instance()->GetLocalizedValue("market_5") + " Other");
    // The inbox is fetched as the receiving player, so this checks that the server stored the
    // mail, whatever the sender's dialog says.
    FetchReceivedInboxRequest fetch;
    fetch.userId = other.id;
    fetch.limit = 50;
    const auto inbox = other.Send<FetchReceivedInboxResponse>(fetch);
    ASSERT_EQ(inbox.status, 0);
    ASSERT_TRUE(inbox.records && inbox.records->size() == 1u);
    EXPECT_EQ(inbox.records->front().title.value_or(""), "Hello");
    EXPECT_EQ(inbox.records->front().text.value_or(""), "Fly with us");
    EXPECT_EQ(inbox.records->front().userId.value_or(""), kPlayer);
    DialogConfirm::Current()->OnClickOk();
    StepFrames(40);
    ASSERT_TRUE(testsupport::Click(mail->btnClose.get()));
    StepFrames(40);

    ASSERT_TRUE(profile->clickAvatarClan && profile->clickAvatarClan->gameObject()->activeInHierarchy());
    ASSERT_TRUE(testsupport::Click(profile->clickAvatarClan.get()));
    ASSERT_TRUE(RunUntil([] { return UIClanInfor::Current() && UIClanInfor::Current()->IsShowed(); }));
    EXPECT_EQ(UIClanInfor::Current()->clan.name.value_or(""), "Wolves");
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the clan's name.
    EXPECT_EQ(UIClanInfor::Current()->txtInfor->text().rfind("Wolves", 0), 0u);
    EXPECT_TRUE(UIClanInfor::Current()->memberRows[0]->gameObject()->activeSelf()) << "the leader is listed";
    ASSERT_TRUE(testsupport::Click(UIClanInfor::Current()->btnClose.get()));
    StepFrames(40);

    // Without an account id the mail button asks for a name first.
    GAMESTATE::user_id.clear();
    // The profile is still open underneath the closed mail and clan popups, so the same button is
    // pressed again, this time with the account id cleared.
    ASSERT_TRUE(testsupport::Click(profile->btnMail.get()));
    StepFrames(40);
    EXPECT_TRUE(UIInputName::Current() && UIInputName::Current()->IsShowed());
}

TEST_F(BoardScenes, TheProfilePopupDecodesTheRecordsPackedListsAndKeepsWhatItCannotRead) {
    User u;
    u.n = "AVeryLongPilotNameHere";
    u.h = 0;
    u.g = 3;
    u.listMiniShip = 1111111;          // written for seven drones
    // The packed lists are read digit by digit from the left, one digit per item. The card number
    // has eleven digits, so 5 belongs to card 1, 1 to card 2 and 0 to the rest; the ship number
    // has ten and is read the same way.
    u.listCard = 51000000000LL;        // card 1 digit 5 (ignored), card 2 level 1
    u.listSpaceShip = 5100000000LL;    // ship 1 digit 5 (ignored), ship 2 owned
    engine::Prefs::SetInt(stored_keys::GOLDEN_SUBSCRIPTION, 1);  // the encoded flag is missing
    UIFriendLeaderboard* popup = UIFriendLeaderboard::Instance();
    ASSERT_TRUE(popup);
    // Taken before the record is shown, because a card whose digit is ignored must keep the
    // picture it already had, whatever that was.
    const std::string untouchedCard = popup->borderCard[0]->spriteName();
    popup->Show(u, nullptr, true, "--", "--");
    StepFrames(2);
    // Sixteen of the name's twenty-two characters are shown.
    EXPECT_EQ(popup->txtName->text(), "AVeryLongPilotNa");
    // The record came in with 0 and the popup raises it to 2 in its own copy. The ship shown and
    // the power, startPower[2] + 3, both follow the raised value and not the one handed in.
    EXPECT_EQ(popup->user.h, 2) << "the lowest ship index is stored back";
    EXPECT_TRUE(popup->listSpaceshipObject[2]->activeSelf());
    EXPECT_EQ(popup->txtPower->text(), std::to_string(UIFriendLeaderboard::startPower[2] + 3));
    EXPECT_EQ(popup->txtWinRate->text(), "--");
    EXPECT_FALSE(popup->btnHistoryPvP->gameObject()->activeSelf());
    EXPECT_EQ(popup->nameClan->text(), "NO CLAN");
    // A red part of 1 means the picture is lit and 0 means it is black. The number has seven
    // digits, so drones 1 to 7 read as owned and the eighth, which has no digit, as not owned.
    for (int d = 0; d < 7; ++d) EXPECT_EQ(popup->miniShip[d]->color().r, 1.0f) << "drone " << d + 1;
    EXPECT_EQ(popup->miniShip[7]->color().r, 0.0f) << "the eighth drone is not owned";
    EXPECT_EQ(popup->borderCard[0]->spriteName(), untouchedCard);
    EXPECT_EQ(popup->borderCard[1]->spriteName(), popup->typeCard[0]);
    EXPECT_EQ(popup->spaceShip[1]->spriteName(), popup->skinSpaceShip[1].defaultSkin);
    EXPECT_EQ(popup->spaceShip[0]->spriteName(), popup->skinSpaceShip[0].defaultSkin) << "a digit 5 keeps the dark picture";
    EXPECT_EQ(popup->spaceShip[0]->color().r, 0.0f);
    EXPECT_EQ(popup->spaceShip[2]->color().r, 0.0f) << "an unowned ship is dark";
    EXPECT_FALSE(popup->subGold->gameObject()->activeSelf()) << "both stored flags are needed";
    EXPECT_FALSE(popup->btnMail->gameObject()->activeSelf());
}

// The profile card as a player sees it: before a record names anything, and with a record that
// owns one ship, holds one card and has a VIP level, every picture slot shows a picture: the
// ships and cards not owned dark, the owned ones lit, the VIP level's badge, and the country's
// flag where the record names a country (no empty box where it names none).
TEST_F(BoardScenes, TheProfileCardDrawsAPictureInEverySlotOwnedOnesLit) {
    const drawn::GameLooks looks;
    const auto join = [](const std::vector<std::string>& v) {
        std::string out;
        for (const std::string& x : v) out += "\n  " + x;
        return out;
    };
    User u;
    u.n = "Nobody";
    // Ten digits for ten ships, so the leading 3 is ship 1, and it stands for the second skin.
    u.listSpaceShip = 3000000000LL;  // ship 1 with its second skin, the rest not owned
    // Also ten digits, but the card list is eleven wide. The missing leading digit is card 1's
    // zero, which puts the 2 on card 2.
    u.listCard = 2000000000LL;       // card 2 at level 2
    u.vip = 4;
    struct Case {
        const char* what;
        bool withRecord;
        const char* country;
    };
    const Case cases[] = {{"the card as it stands", false, ""}, {"a record with no country", true, ""},
                          {"a record whose country is not known", true, "unknown"}, {"a record from France", true, "fr"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Asked for anew in each case, since the previous round hid the popup and let it finish
        // closing.
        UIFriendLeaderboard* popup = UIFriendLeaderboard::Instance();
        ASSERT_NE(popup, nullptr);
        u.idCountry = c.country;
        // Only the first case skips the record: it brings the card up through the base class's
        // Show, so what is drawn there is what the card holds before any player is put on it.
        if (c.withRecord) popup->Show(u, nullptr, false, "--", "--");
        else PlainShow::On(*popup);
        StepFrames(30);
        const auto frame = drawn::Frame::Now();
        engine::GameObject* root = popup->gameObject();
        EXPECT_TRUE(frame.BlankPictures(root).empty()) << "picture slots drawn blank:" << join(frame.BlankPictures(root));
        // The first test rules out the empty code, the second the unknown one, which leaves only
        // the case that should draw a flag. In the others the picture must take up no width at
        // all, as an empty box would still be visible.
        if (*c.country && std::string(c.country) != "unknown") {
            EXPECT_TRUE(frame.DrawsItsPicture(popup->imgCountry->gameObject())) << "the country's flag";
            EXPECT_TRUE(frame.ShowsPicture(c.country, root));
        } else {
            EXPECT_EQ(frame.WidthDrawn(popup->imgCountry->gameObject()), 0.0f) << "no flag box without a country";
        }
        EXPECT_TRUE(frame.DrawsItsPicture(popup->imgVip->gameObject()));
        EXPECT_TRUE(frame.ShowsPicture(c.withRecord ? "UI/Vip/Vip4" : "UI/Vip/Vip0", root));
        for (int ship = 0; ship < UIFriendLeaderboard::kShips; ++ship) {
            engine::GameObject* tile = popup->spaceShip[static_cast<size_t>(ship)]->gameObject();
            EXPECT_TRUE(frame.DrawsItsPicture(tile)) << "ship " << ship + 1;
            // Dark is expected for every ship except the first one, and for that one too in the
            // case without a record. The cards below follow the same pattern with card 2, which is
            // index 1.
            EXPECT_EQ(frame.DrawnBlack(tile), !(c.withRecord && ship == 0)) << "ship " << ship + 1 << ": dark unless owned";
        }
        // The digit 3 chooses the second skin's picture. Without a record the tile falls back to
        // the ship's plain picture, drawn dark.
        EXPECT_TRUE(frame.ShowsPicture(c.withRecord ? "UI/Ships/Ship1_Skin2" : "UI/Ships/Ship1", popup->spaceShip[0]->gameObject()));
        for (int card = 0; card < UIFriendLeaderboard::kCards; ++card) {
            engine::GameObject* icon = popup->iconCard[static_cast<size_t>(card)]->gameObject();
            EXPECT_TRUE(frame.DrawsItsPicture(icon)) << "card " << card + 1;
            EXPECT_EQ(frame.DrawnBlack(icon), !(c.withRecord && card == 1)) << "card " << card + 1 << ": dark unless held";
        }
        popup->Hide();
        // Gives the closing time to finish, so that the next case's pictures are not mixed with
        // those of a popup on its way out.
        StepFrames(60);
    }
}

TEST_F(BoardScenes, TheSpriteBoardsLoginPanelSignsInAndGivesWayToTheGlobalTabOnce) {
    FirebaseManager::Instance()->success = true;  // the database client has started
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::GameObject* board = Open(scene_names::kLeaderBroad);
    ASSERT_TRUE(board);
    StepFrames(2);
    ASSERT_TRUE(ActiveAt(board, "LoginPanel")) << "signed out: the way to sign in";
    // The seeded account is handed to this install on the server before the login button is
    // pressed, so the sign-in that follows finds it there.
    ASSERT_EQ(testsupport::HandSeededAccountToThisInstall(server, "100001"), "");
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(board, "LoginPanel/BtnLogin")));
    ASSERT_TRUE(social::SocialSdk::loginDialog().open);
    // Answers the sign-in dialog in the player's place. The login then completes over later
    // frames, hence the wait on isLogin.
    social::SocialSdk::AcceptLogin("100001");
    ASSERT_TRUE(RunUntil([] { return FBManager::Instance()->isLogin; }));
    StepFrames(2);
    EXPECT_FALSE(ActiveAt(board, "LoginPanel"));
    EXPECT_TRUE(ActiveAt(board, "Board"));
    EXPECT_TRUE(ActiveAt(board, "TabGlobal/Highlight")) << "opened on the global tab";
    // Once only: a later tab stays chosen.
    testsupport::Tap(board->transform()->Find("TabFriends")->gameObject());
    StepFrames(3);
    // The player is still signed in at this point. A board that moved to the global tab whenever
    // it saw a login, and not just the first time, would have pulled the highlight back during
    // these frames.
    EXPECT_FALSE(ActiveAt(board, "TabGlobal/Highlight"));
}

// Every "Log in" a board shows while signed out answers a tap with the sign-in dialog, and going
// back from the dialog leaves the board as it was.
TEST_F(BoardScenes, EveryLogInOnTheBoardsOpensTheSignInDialog) {
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    struct Case {
        const char* scene;
        const char* button;
    };
    const Case cases[] = {
        {scene_names::kNewLeaderBoard, "BtnLoginFB"},
        {scene_names::kNewLeaderBoard, "Me/loginFB"},
        {scene_names::kLeaderBroad, "LoginPanel/BtnLogin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.button);
        // The scene is loaded again for each button, including the two that share a scene, so no
        // case starts from what the last one left behind.
        engine::GameObject* board = Open(c.scene);
        ASSERT_TRUE(board);
        ASSERT_TRUE(testsupport::Click(testsupport::FindButton(board, c.button)));
        StepFrames(2);
        // The cast gives null both when no popup is open and when the top one is of another kind,
        // so either counts as the tap having no answer.
        auto* dialog = dynamic_cast<UISocialDialog*>(VASKPlugins::PopupManager::Instance()->TopPopup());
        ASSERT_NE(dialog, nullptr) << "the tap shows no answer";
        EXPECT_EQ(dialog->kind, UISocialDialog::Kind::Login);
        ASSERT_TRUE(testsupport::Click(dialog->btnNo.get()));
        StepSeconds(1.0f);
        EXPECT_FALSE(dynamic_cast<UISocialDialog*>(VASKPlugins::PopupManager::Instance()->TopPopup()));
        // Declining must leave the player signed out, or the next case would no longer find its
        // log-in button.
        EXPECT_FALSE(FBManager::Instance()->isLogin);
    }
}

TEST_F(BoardScenes, TheSpriteBoardFillsFortyRowsHidesTheRestAndSortsFriendsAfterTheFill) {
    for (int i = 0; i < 12; ++i) GAMESTATE::USall.push_back(Player("Player" + std::to_string(i), 10, i, 0));
    // Listed in the wrong order on purpose: the friends sort puts the larger value first, so High,
    // with 20, has to move ahead of Low, with 10.
    GAMESTATE::USfr = {Player("Low", 1, 0, 0), Player("High", 2, 0, 0)};
    GAMESTATE::USfr[0].a = 10;
    GAMESTATE::USfr[1].a = 20;
    engine::GameObject* board = Open(scene_names::kLeaderBroad);
    ASSERT_TRUE(board);
    demo* holder = FindUi<demo>(board, "Board/Content");
    ASSERT_TRUE(holder);
    // Set by hand because no database loads in this test, and the tabs fill their rows only once
    // this flag is up.
    holder->succsess = true;  // as when the database has loaded
    testsupport::Tap(board->transform()->Find("TabGlobal")->gameObject());
    StepFrames(1);
    EXPECT_EQ(TextAt(board, "Board/Content/Row12/name"), "Player11");
    EXPECT_FALSE(ActiveAt(board, "Board/Content/Row13"));
    EXPECT_FALSE(ActiveAt(board, "Board/Content/Row40"));

    testsupport::Tap(board->transform()->Find("TabFriends")->gameObject());
    StepFrames(1);
    // The tap first writes the rows and then sorts the list. Row 1 therefore still shows Low,
    // while the list itself already starts with High and would show so at the next fill.
    EXPECT_EQ(TextAt(board, "Board/Content/Row1/name"), "Low") << "the sort shows from the next fill";
    EXPECT_EQ(GAMESTATE::USfr[0].n, "High") << "the run state's own list is reordered";
    EXPECT_FALSE(ActiveAt(board, "Board/Content/Row3"));

    // Brings the list to 120 entries, far more than the board has rows. The last row, 40, then
    // shows entry 39 and the rest have no row.
    for (int i = 12; i < 120; ++i) GAMESTATE::USall.push_back(Player("Player" + std::to_string(i), 10, i, 0));
    testsupport::Tap(board->transform()->Find("TabGlobal")->gameObject());
    StepFrames(1);
    EXPECT_EQ(TextAt(board, "Board/Content/Row40/name"), "Player39");

    // The friends tab's limit: seven rows of 180 fit the board's 1320; past them the list goes
    // up until the last friend stands at the view's foot, and no further.
    LeaderBoardManager* tabs = LeaderBoardManager::Existing();
    ASSERT_TRUE(tabs);
    struct Case {
        int friends, above;  // the limit above the list's top
        bool scrolls;
    };
    // The limit is the rows' height less the view's: 8 * 180 - 1320 = 120, 10 * 180 - 1320 = 480
    // and 40 * 180 - 1320 = 5880. Seven rows take 1260, which fits, so the limit stays at the
    // list's top and scrolling is off.
    for (const Case c : {Case{5, 0, false}, Case{7, 0, false}, Case{8, 120, true}, Case{10, 480, true}, Case{40, 5880, true}}) {
        // The count is written directly and setpoint works the limit out again from it, so no
        // friends need to be made for each case.
        tabs->countfr = c.friends;
        tabs->setpoint();
        EXPECT_EQ(tabs->clampy - static_cast<int>(tabs->startpoint.y), c.above) << c.friends << " friends";
        EXPECT_EQ(tabs->enable, c.scrolls) << c.friends << " friends";
    }
}

// A short board is as long as its players: a drag to its end draws its last player at the foot
// of the view with the players above filling it, not blank rows. The friends tab goes as far
// as its last friend.
TEST_F(BoardScenes, TheSpriteBoardEndsAtItsLastPlayerAndItsFriendsTabAtItsLastFriend) {
    for (int i = 0; i < 12; ++i) GAMESTATE::USall.push_back(Player("Player" + std::to_string(i), 10, i, 0));
    // The values fall from 100 to 91, so the sort leaves the friends where they are and Friend9 is
    // last from the first fill on.
    for (int i = 0; i < 10; ++i) {
        GAMESTATE::USfr.push_back(Player("Friend" + std::to_string(i), 5, i, 0));
        GAMESTATE::USfr.back().a = 100 - i;  // in the order the board sorts them
    }
    engine::GameObject* board = Open(scene_names::kLeaderBroad);
    ASSERT_TRUE(board);
    FindUi<demo>(board, "Board/Content")->succsess = true;  // as when the database has loaded
    auto* scroll = FindUi<engine::ScrollRect>(board, "Board");
    ASSERT_TRUE(scroll);
    // Nobody signs in here, so the board would stay hidden behind the login panel and could be
    // neither drawn nor dragged.
    board->transform()->Find("Board")->gameObject()->SetActive(true);  // as once signed in
    const auto dragToEnd = [&] {
        // Eight screen heights is well beyond the end of either list, so the drag always runs into
        // the limit. The frames after it let the content come to rest before it is read. A failed
        // assertion here leaves only the lambda, not the test.
        ASSERT_TRUE(testsupport::DragScroll(scroll, {0, static_cast<float>(engine::Screen::height()) * 8.0f}, 40, true));
        StepFrames(60);
    };
    struct Case {
        const char* tab;
        const char* last;
        const char* firstInView;  // the seventh from the end fills the view's top
        const char* gone;         // scrolled out above
    };
    // The view holds 1320 / 180 = 7.3 rows. At the end of twelve players that is Player5 to
    // Player11 in full with part of Player4 above them, so the one expected to be gone is Player3.
    // Of ten friends, Friend3 to Friend9 fit, and Friend1 is safely out of view.
    for (const Case c : {Case{"TabGlobal", "Player11", "Player5", "Player3"}, Case{"TabFriends", "Friend9", "Friend3", "Friend1"}}) {
        SCOPED_TRACE(c.tab);
        testsupport::Tap(board->transform()->Find(c.tab)->gameObject());
        StepFrames(30);
        EXPECT_FALSE(testsupport::DrawnFrame::Now().HasText(c.last)) << "below the view at first";
        dragToEnd();
        const auto frame = testsupport::DrawnFrame::Now();
        EXPECT_TRUE(frame.HasText(c.last)) << "the last row is drawn";
        EXPECT_TRUE(frame.HasText(c.firstInView)) << "the rows above it fill the view";
        EXPECT_FALSE(frame.HasText(c.gone));
    }
    // The friends tab was the loop's last case, so the count and position checked here are that
    // tab's, still at the end of its drag.
    LeaderBoardManager* tabs = LeaderBoardManager::Existing();
    EXPECT_EQ(tabs->countfr, 10) << "the friends shown";
    // The content's position is a float and the limit a whole number, so the position is rounded
    // before the two are compared.
    EXPECT_EQ(static_cast<int>(std::lround(scroll->content()->anchoredPosition().y)), tabs->clampy) << "held at the last friend";
}

TEST_F(BoardScenes, TheWorldBossTopListShowsOneRowPerEntryAndCloses) {
    // Two entries for a longer list of rows: index 1 is the last one shown and index 2 the first
    // one hidden.
    GAMESTATE::usLB = {WorldBossUser{"A", "Alpha", 1, 10, 123456}, WorldBossUser{"B", "Beta", 1, 5, 99}};
    UiLeadeboardEndLess* popup = UiLeadeboardEndLess::Instance();
    ASSERT_TRUE(popup);
    popup->Show();
    StepFrames(2);
    EXPECT_TRUE(popup->listUser[1]->gameObject()->activeSelf());
    EXPECT_FALSE(popup->listUser[2]->gameObject()->activeSelf());
    EXPECT_EQ(popup->listUser[0]->totalDamage->text(), "123,456");
    EXPECT_EQ(popup->listUser[1]->name->text(), "Beta");
    ASSERT_TRUE(testsupport::Click(popup->btnClose.get()));
    StepFrames(30);
    EXPECT_FALSE(UiLeadeboardEndLess::Current());
}

}  // namespace

namespace {

TEST_F(BoardScenes, TheFriendsStripFillsItsSlotsAndTheInvitationListShowsARowPerFriend) {
    // A bare object is enough to carry the strip, so no level scene has to be loaded.
    auto* level = engine::GameObject::Create("LevelSelect");
    GroupFriendsView* strip = GroupFriendsView::AddTo(*level);
    StepFrames(1);
    strip->Show({Player("A", 5, 1, 0), Player("B", 6, 2, 0), Player("C", 7, 3, 0)});
    // Leaves time for the slide-in, after which the strip stands at x = 0.
    StepSeconds(0.4f);
    EXPECT_NEAR(strip->transform()->position().x, 0.0f, 0.01f) << "slid in";
    for (int i = 0; i < 5; ++i) {
        // An unused slot is not switched off but made fully transparent, so the picture's alpha is
        // what tells three friends from five slots.
        EXPECT_EQ(strip->avataList[static_cast<size_t>(i)]->color().a, i < 3 ? 1.0f : 0.0f) << "slot " << i + 1;
    }
    // The fifth slot's handler is called directly, since the slot has no friend and shows nothing
    // to press. It must open no profile.
    strip->Show5();
    StepFrames(20);
    EXPECT_FALSE(UIFriendLeaderboard::Current()) << "an empty slot does nothing";
    ASSERT_TRUE(testsupport::Click(strip->listFriend[1].get()));
    StepFrames(20);
    ASSERT_TRUE(UIFriendLeaderboard::Current());
    EXPECT_EQ(UIFriendLeaderboard::Current()->user.n, "B");
    UIFriendLeaderboard::Current()->Hide();
    StepFrames(20);

    // Every friend held has a row, up to the popup's fifty: the last friend is not left out.
    struct Case {
        size_t friends, rows;
    };
    // The last case has more friends than the popup has rows, so it stops at 50. The two small
    // ones check that the last friend also gets a row.
    for (const Case c : {Case{1, 1}, Case{3, 3}, Case{60, 50}}) {
        GAMESTATE::friend_.clear();
        for (size_t i = 0; i < c.friends; ++i) GAMESTATE::friend_.push_back(Player("F" + std::to_string(i), 3, 0, 0));
        // The list is rebuilt for each case, so the first entry is made the player again each
        // time. That is what gives row 1 the player's own border below.
        GAMESTATE::friend_[0].k = kPlayer;  // the player is among the friends' board
        UiInviteFr* popup = UiInviteFr::Instance();
        ASSERT_TRUE(popup);
        popup->Show();
        StepFrames(2);
        // Counts the rows that are switched on, passing over empty places in the list, so it gives
        // the number of friends shown wherever the rows stand.
        const size_t shown = std::count_if(popup->listtop.begin(), popup->listtop.end(),
                                           [](const auto& row) { return row && row->activeSelf(); });
        EXPECT_EQ(shown, c.rows) << c.friends << " friends";
        if (c.rows > 0) {
            auto* own = popup->listtop[0]->GetComponent<UserFrFacebook>();
            EXPECT_EQ(own->border->spriteName(), own->UserBorder);
            EXPECT_EQ(own->txtTop->text(), "1");
        }
        ASSERT_TRUE(testsupport::Click(popup->btnClose.get()));
        StepFrames(30);
        EXPECT_FALSE(UiInviteFr::Current());
    }
}

// The strip a map's stacked friend avatars open: closed by its close button and opened again
// before its closing has blanked it, it still shows its friends once the closing's wait is over.
TEST_F(BoardScenes, TheFriendsStripClosedAndReopenedAtOnceKeepsShowingItsFriends) {
    auto* map = engine::GameObject::Create("Map");
    engine::RectTransform::Of(map);
    auto* item = map->AddComponent<LevelItem>();
    // The friends are put straight on the map's item. Pressing its avatar hands them to the strip,
    // which is how the strip is both opened and reopened below.
    item->friend_ = {Player("A", 5, 1, 0), Player("B", 6, 2, 0), Player("C", 7, 3, 0)};
    StepFrames(1);
    // How strongly each slot's picture is drawn.
    const auto shown = [] {
        // Reads the strength each slot is drawn with from the frame, not the colour stored on the
        // picture, so fading applied elsewhere counts too.
        GroupFriendsView* strip = GroupFriendsView::Existing();
        const auto frame = testsupport::DrawnFrame::Now();
        std::vector<bool> out;
        for (const auto& slot : strip->avataList) out.push_back(frame.AlphaOf(slot.get()) > 0.5f);
        return out;
    };
    const std::vector<bool> threeFriends{true, true, true, false, false};
    struct Case {
        const char* what;
        float reopenAfter;  // seconds after the close
    };
    // The strip blanks its slots half a second after a close. All three reopenings come before
    // that, the last by only 0.01 s, so the blanking is still pending each time.
    for (const Case c : {Case{"at once", 0.0f}, Case{"after 0.3 s", 0.3f}, Case{"after 0.49 s", 0.49f}}) {
        SCOPED_TRACE(c.what);
        item->ClickFriendAvatar();
        StepSeconds(0.4f);
        ASSERT_EQ(shown(), threeFriends);
        GroupFriendsView* strip = GroupFriendsView::Existing();
        ASSERT_TRUE(engine::Tap(strip->btnClose->gameObject()));
        StepSeconds(c.reopenAfter);
        item->ClickFriendAvatar();
        // One second carries each case past the moment the earlier close would have blanked the
        // slots. If reopening did not cancel that, the friends would be gone by now.
        StepSeconds(1.0f);
        EXPECT_EQ(shown(), threeFriends) << "the strip shows its friends again";
    }
    // Closed for good, the strip blanks its slots after half a second.
    ASSERT_TRUE(engine::Tap(GroupFriendsView::Existing()->btnClose->gameObject()));
    // Just over the half second, and with no reopening this time. It shows that the blanking still
    // happens when nothing calls it off.
    StepSeconds(0.6f);
    EXPECT_EQ(shown(), std::vector<bool>(5, false));
}

// The sprite board "LeaderBroad" is a tap away from the board scene: its sprite button runs the
// board action by name and the older board with its friends' tab opens.
TEST_F(BoardScenes, TheBoardScenesFriendsButtonOpensTheSpriteBoard) {
    engine::GameObject* board = Open(scene_names::kNewLeaderBoard);
    ASSERT_TRUE(board);
    engine::GameObject* opener = board->transform()->Find("BtnFriendsBoard")->gameObject();
    ASSERT_TRUE(opener);
    const auto drawn = testsupport::DrawnFrame::Now();
    const auto caption = drawn.TextsOf(opener);
    ASSERT_EQ(caption.size(), 1u);
    // Compared with the localized value and not a fixed word, so the check holds in whatever
    // language the game is running.
    EXPECT_EQ(caption[0], Localization::LocalizationManager::Instance()->GetLocalizedValue(std::string_view("btn_friends")));
    ASSERT_TRUE(engine::Tap(opener));
    // The tap only names the next scene; the change itself takes further frames. Checking the name
    // first tells a button that does nothing from a scene that fails to load.
    EXPECT_EQ(WaitScene::Instance()->nameSceneNext, scene_names::kLeaderBroad);
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name == scene_names::kLeaderBroad; }));
    StepFrames(3);
    const auto sprite = testsupport::DrawnFrame::Now();
    EXPECT_TRUE(sprite.HasText(Localization::LocalizationManager::Instance()->GetLocalizedValue(std::string_view("btn_friends"))))
        << "the sprite board's friends tab";
}

}  // namespace
