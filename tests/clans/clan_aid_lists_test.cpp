// The aid popup's two lists against the real in-process server: the player's own requests as the
// server holds them (a given one claimed, a waiting one called off, a refusal shown and the row
// gone all the same), the clan's requests given from their rows while the gift cooldown allows,
// and what a row shows of a record.
#include <gtest/gtest.h>

#include "../server/ClanPeer.h"
#include "ClanTestSupport.h"
#include "engine/render/FrameDrawer.h"
#include "framework/art/LookTable.h"
#include "support/DrawnFrame.h"
#include "backend/messages/LeaderboardMessages.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "clans/ClanAidLists.h"
#include "clans/ClanAidScreens.h"
#include "clans/ClanHomeManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/input/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "scenes/GameRegistry.h"
#include "backend/messages/ClanStatus.h"
#include "server/clans/ClanAid.h"
#include "support/StoreQuery.h"
#include "support/UiDriver.h"

namespace {

using clantest::Exec;

std::string Loc(const std::string& key) { return Localization::LocalizationManager::Instance()->GetLocalizedValue(key); }

// Kai leads "Moons"; Lin, Mo and Ned are members.
class ClanAidListsTest : public clantest::ClanGameTest {
protected:
    void SetUp() override {
        ClanGameTest::SetUp();
        scenes::RegisterGame();
        clantest::LeadMoons(server->store());
        Exec(server->store(),
             "INSERT INTO players (id, device_id, secret_sha256, created_at) VALUES ('PLAYERBBBB', 'd', x'00', 0),"
             " ('PLAYERCCCC', 'e', x'00', 0), ('PLAYERDDDD', 'f', x'00', 0);"
             "INSERT INTO clan_members VALUES ('PLAYERBBBB', 6, 'Lin', 1, 0, 0, 0, 0, 0),"
             " ('PLAYERCCCC', 6, 'Mo', 1, 0, 0, 0, 0, 0), ('PLAYERDDDD', 6, 'Ned', 1, 0, 0, 0, 0, 0);");
        ClanHomeManager::BuildScene();
        StepFrames(1);
        Settle();
    }
    // A request of `player` in the server's store.
    void Asked(int id, const char* player, const char* name, ClanAidType type, bool approved = false, bool claimed = false) {
        Exec(server->store(), "INSERT INTO clan_aids VALUES (" + std::to_string(id) + ", 6, '" + player + "', '" + name + "', " +
                                  std::to_string(static_cast<int>(type)) + ", 0, " + (approved ? "1, 'PLAYERBBBB', 'Lin'" : "0, '', ''") +
                                  ", 0, " + (claimed ? "1" : "0") + ");");
    }
    int64_t Query(const std::string& sql) { return testsupport::QueryInt(server->store(), sql); }
    // The aid popup opened from the clan home's button, with the cooldowns the server reports.
    PopupClanAid* OpenAid() {
        engine::GameObject* button = engine::GameObject::Find("ClanHome/MyClan/BtnClanAid");
        EXPECT_TRUE(button && testsupport::Click(button->GetComponent<engine::Button>()));
        Settle();
        StepSeconds(0.5f);
        PopupClanAid* aid = PopupClanAid::Current();
        return aid && aid->root && aid->root->activeSelf() ? aid : nullptr;
    }
    // Taps the open aid popup's button, then lets the answer and the list's opening through.
    void Tap(engine::Ref<engine::Button> PopupClanAid::*button) {
        PopupClanAid* aid = PopupClanAid::Current();
        ASSERT_TRUE(aid && testsupport::Click((aid->*button).get()));
        Settle();
        StepSeconds(0.5f);
    }
    PopupListSendClanAid* OwnList() {
        Tap(&PopupClanAid::btnListAsk);
        PopupListSendClanAid* list = PopupListSendClanAid::Current();
        return list && list->IsShowed() ? list : nullptr;
    }
    PopupListReqClanAid* ClanList() {
        Tap(&PopupClanAid::btnListAid);
        PopupListReqClanAid* list = PopupListReqClanAid::Current();
        return list && list->IsShowed() ? list : nullptr;
    }
    // Closes a list with its close button.
    template <class List>
    void CloseList(List* list) {
        ASSERT_TRUE(testsupport::Click(list->btnClose.get()));
        StepSeconds(0.5f);
        EXPECT_EQ(List::Current(), nullptr) << "closed, and made afresh the next time";
    }
    // Taps a row's button, lets the server answer; the message it left, closed.
    std::string Press(engine::Button* button) {
        EXPECT_TRUE(testsupport::Click(button));
        Settle();
        StepSeconds(0.5f);
        DialogConfirm* d = DialogConfirm::Current();
        if (!d || !d->isShowed || !d->textContent) return "";
        const std::string text = d->textContent->text();
        d->OnClickOk();
        StepSeconds(0.5f);
        return text;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
    static bool Shown(UiAidPack* row) { return row->gameObject()->activeSelf(); }
    static void SetGold(int value) {
        DecodeData::Set(GAMESTATE::GOLD, value);
        GoldInapp::gold = value;
    }
    static void SetCrystal(int value) {
        DecodeData::Set(GAMESTATE::CRYSTAl, value);
        GoldInapp::crystal = value;
    }
};

TEST_F(ClanAidListsTest, TheOwnListShowsTheServersRequestsClaimsTheGivenAndCallsOffTheWaiting) {
    Asked(1, "PLAYERAAAA", "Kai", ClanAidType::CHEST_EPIC, true);
    Asked(2, "PLAYERAAAA", "Kai", ClanAidType::_10000_GOLD);
    Asked(3, "PLAYERAAAA", "Kai", ClanAidType::BOOSTER_B);
    Asked(4, "PLAYERAAAA", "Kai", ClanAidType::SHIP_4, true, true);  // claimed long ago
    Asked(5, "PLAYERBBBB", "Lin", ClanAidType::_2000_GOLD);           // not the player's
    ASSERT_NE(OpenAid(), nullptr);
    PopupListSendClanAid* list = OwnList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(Shown(list->hasReq));
    EXPECT_FALSE(Shown(list->noReq));

    // The server sends the newest first.
    const struct {
        const char* aidId;
        const char* count;
        bool isClaim;
        const char* label;
        const char* background;
    } rows[] = {
        {"3", "x1", false, "clan_txt111", "UI/ClanAid/Default"},
        {"2", "10,000", false, "clan_txt111", "UI/ClanAid/Default"},
        {"1", "x1", true, "btn_claim", "UI/ClanAid/Claim"},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        UiAidPack* row = list->listAidPack[i].get();
        ASSERT_TRUE(Shown(row)) << i;
        EXPECT_EQ(row->data.aidId, rows[i].aidId) << i;
        EXPECT_EQ(row->name->text(), "Kai") << i;
        EXPECT_EQ(row->countItem->text(), rows[i].count) << i;
        EXPECT_EQ(row->isClaim, rows[i].isClaim) << i;
        EXPECT_EQ(row->txtBtnCancel->text(), Loc(rows[i].label)) << i;
        EXPECT_EQ(row->imgItem->spriteName(), rows[i].background) << i;
    }
    EXPECT_FALSE(Shown(list->listAidPack[3].get())) << "a claimed request is no longer listed";
    EXPECT_EQ(list->listAidPack[0]->sptPack->spriteName(), "UI/ClanAid/BoosterPower");

    // Called off while nobody gave it: gone from the server.
    EXPECT_EQ(Press(list->listAidPack[0]->btnCancel.get()), Loc("btn_done"));
    EXPECT_FALSE(Shown(list->listAidPack[0].get()));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM clan_aids WHERE id = 3"), 0);

    // Lin gives the gold while the list is open: calling it off is refused, the row goes all the
    // same, and the gift stays the player's to claim.
    Exec(server->store(), "UPDATE clan_aids SET approved = 1, aided_id = 'PLAYERBBBB', aided_name = 'Lin' WHERE id = 2");
    const std::string refused = Press(list->listAidPack[1]->btnCancel.get());
    EXPECT_EQ(refused, PeyroRequestBehaviour::ConvertClanSttToString(static_cast<int>(ClanStt::AID_HAD_BEEN_APPROVED)));
    EXPECT_NE(refused, Loc("btn_done"));
    EXPECT_FALSE(Shown(list->listAidPack[1].get()));
    EXPECT_EQ(Query("SELECT approved FROM clan_aids WHERE id = 2"), 1);

    // The given chest is claimed: one more chest, marked claimed on the server.
    const int chests = ItemManager::GetEpicChest();
    EXPECT_EQ(Press(list->listAidPack[2]->btnCancel.get()), Loc("btn_done"));
    EXPECT_EQ(ItemManager::GetEpicChest(), chests + 1);
    EXPECT_FALSE(Shown(list->listAidPack[2].get()));
    EXPECT_EQ(Query("SELECT claimed FROM clan_aids WHERE id = 1"), 1);
    CloseList(list);

    // Opened again: the server's state now, the gold to claim.
    SetGold(500);
    list = OwnList();
    ASSERT_NE(list, nullptr);
    UiAidPack* gold = list->listAidPack[0].get();
    ASSERT_TRUE(Shown(gold));
    EXPECT_EQ(gold->data.aidId, "2");
    EXPECT_TRUE(gold->isClaim);
    EXPECT_FALSE(Shown(list->listAidPack[1].get()));
    EXPECT_EQ(Press(gold->btnCancel.get()), Loc("btn_done"));
    EXPECT_EQ(GoldInapp::gold, 10500);
    CloseList(list);

    list = OwnList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(Shown(list->noReq)) << "nothing left: the empty view only";
    EXPECT_FALSE(Shown(list->hasReq));
    CloseList(list);
}

TEST_F(ClanAidListsTest, TheClanListGivesOthersRequestsWhileTheGiftCooldownAllows) {
    Asked(1, "PLAYERBBBB", "Lin", ClanAidType::_2000_GOLD);
    Asked(2, "PLAYERCCCC", "Mo", ClanAidType::CHEST_NORMAL);
    Asked(3, "PLAYERDDDD", "Ned", ClanAidType::_1_CRYSTAL);
    Asked(4, "PLAYERAAAA", "Kai", ClanAidType::CHEST_EPIC);
    SetGold(5000);
    SetCrystal(0);
    ItemManager::AddNormalChest(-ItemManager::GetNormalChest());
    ASSERT_EQ(ItemManager::GetNormalChest(), 0);

    PopupClanAid* aid = OpenAid();
    ASSERT_NE(aid, nullptr);
    EXPECT_FALSE(aid->countTimeAid);
    PopupListReqClanAid* list = ClanList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(Shown(list->hasReq));
    UiAidPack* ned = list->listAidPack[0].get();
    UiAidPack* mo = list->listAidPack[1].get();
    UiAidPack* lin = list->listAidPack[2].get();
    EXPECT_FALSE(Shown(list->listAidPack[3].get())) << "the player's own request is not the player's to give";
    for (UiAidPack* row : {ned, mo, lin}) {
        ASSERT_TRUE(Shown(row));
        EXPECT_TRUE(row->btnAccept->interactable());
        EXPECT_NE(row->data.userId, "PLAYERAAAA");
    }
    EXPECT_EQ(lin->name->text(), "Lin");
    EXPECT_EQ(lin->countItem->text(), "2,000");

    // Nothing to give of it: told so, nothing sent, the row stays.
    EXPECT_EQ(Press(mo->btnAccept.get()), Loc("market_3"));
    EXPECT_TRUE(Shown(mo));
    EXPECT_EQ(Query("SELECT approved FROM clan_aids WHERE id = 2"), 0);

    // Ned called his request off meanwhile: the server refuses, the row goes, nothing is taken.
    SetCrystal(3);
    Exec(server->store(), "DELETE FROM clan_aids WHERE id = 3");
    EXPECT_NE(Press(ned->btnAccept.get()), "");
    EXPECT_FALSE(Shown(ned));
    EXPECT_EQ(GoldInapp::crystal, 3);

    // Lin's gold: taken from the player once the server recorded the gift by the player.
    std::string thanks = Loc("txt_give_done");
    thanks.replace(thanks.find("{0}"), 3, std::to_string(server::clans::kAidGivePoints));
    EXPECT_EQ(Press(lin->btnAccept.get()), thanks);
    EXPECT_FALSE(Shown(lin));
    EXPECT_EQ(GoldInapp::gold, 3000);
    EXPECT_EQ(Query("SELECT approved FROM clan_aids WHERE id = 1"), 1);
    EXPECT_EQ(Query("SELECT aided_id = 'PLAYERAAAA' FROM clan_aids WHERE id = 1"), 1);
    EXPECT_EQ(Query("SELECT approved FROM clan_aids WHERE id = 4"), 0);

    // The gift does not restart the open popup's cooldown: its list still offers gifts, and the
    // server refuses the next one.
    CloseList(list);
    ItemManager::AddNormalChest(1);
    list = ClanList();
    ASSERT_NE(list, nullptr);
    mo = list->listAidPack[0].get();
    ASSERT_TRUE(Shown(mo));
    EXPECT_EQ(mo->data.aidId, "2");
    EXPECT_TRUE(mo->btnAccept->interactable());
    EXPECT_EQ(Press(mo->btnAccept.get()), PeyroRequestBehaviour::ConvertClanSttToString(static_cast<int>(ClanStt::TIME_INVALID)));
    EXPECT_EQ(ItemManager::GetNormalChest(), 1);
    CloseList(list);

    // Opened afresh, the popup reads the cooldown the gift started: nothing can be given now.
    aid->Close();
    StepSeconds(0.5f);
    aid = OpenAid();
    ASSERT_NE(aid, nullptr);
    EXPECT_TRUE(aid->countTimeAid);
    list = ClanList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Shown(list->listAidPack[0].get()));
    EXPECT_FALSE(list->listAidPack[0]->btnAccept->interactable());
    CloseList(list);
}

// A full clan list, the fifty the server gives: the oldest request is the last row, out of sight
// until a finger drags the list to its end, and its give button then gives it.
TEST_F(ClanAidListsTest, TheClanListsFiftiethRequestIsDraggedIntoSightAndGiven) {
    const char* askers[][2] = {{"PLAYERCCCC", "Mo"}, {"PLAYERDDDD", "Ned"}};
    Asked(1, "PLAYERBBBB", "Lin", ClanAidType::_2000_GOLD);
    for (int id = 2; id <= 50; ++id) Asked(id, askers[id % 2][0], askers[id % 2][1], ClanAidType::CHEST_NORMAL);
    SetGold(5000);
    ASSERT_NE(OpenAid(), nullptr);
    PopupListReqClanAid* list = ClanList();
    ASSERT_NE(list, nullptr);
    UiAidPack* last = list->listAidPack.back().get();
    ASSERT_TRUE(Shown(last));
    EXPECT_EQ(last->data.aidId, "1") << "the newest first, as the server orders them";
    const auto drawn = [last] { return testsupport::DrawnFrame::Now().TextsOf(last->gameObject()); };
    EXPECT_TRUE(drawn().empty()) << "below the list's view";
    auto* scroll = last->transform()->parent()->parent()->GetComponent<engine::ScrollRect>();
    ASSERT_TRUE(testsupport::DragScroll(scroll, {0, static_cast<float>(engine::Screen::height()) * 12.0f}, 40, true));
    StepFrames(30);
    const std::vector<std::string> words = drawn();
    for (const char* part : {"Lin", "2,000"}) {
        EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; }))
            << part << " is drawn on the last row";
    }
    std::string thanks = Loc("txt_give_done");
    thanks.replace(thanks.find("{0}"), 3, std::to_string(server::clans::kAidGivePoints));
    EXPECT_EQ(Press(last->btnAccept.get()), thanks);
    EXPECT_FALSE(Shown(last));
    EXPECT_EQ(GoldInapp::gold, 3000);
    EXPECT_EQ(Query("SELECT approved FROM clan_aids WHERE id = 1"), 1);
}

// The asker's picture on a row opens the asker's profile card, read from the server.
// The aid popup a member opens from the clan home draws every item that may be asked for as its
// picture (the boosters as the buy dialog draws them), none as an empty box.
TEST_F(ClanAidListsTest, EveryItemToAskForIsDrawnAsItsPicture) {
    art::InstallLooks();  // the game's pictures, as its window draws them
    engine::FrameDrawer::SetStarfield(false);
    engine::FrameDrawer::SetSceneFade(false);
    PopupClanAid* aid = OpenAid();
    ASSERT_NE(aid, nullptr);
    const auto frame = testsupport::DrawnFrame::Now();
    for (int i = 0; i < PopupClanAid::kItems; ++i) {
        SCOPED_TRACE("item " + std::to_string(i + 1));
        UiBegClan* ask = aid->listBegClan[static_cast<size_t>(i)].get();
        ASSERT_NE(ask, nullptr);
        engine::Transform* item = ask->transform()->Find("Item");
        ASSERT_NE(item, nullptr);
        const auto shapes = frame.ShapesOf(item->gameObject()->GetComponent<engine::Image>());
        ASSERT_FALSE(shapes.empty()) << "the item is drawn";
        EXPECT_TRUE(shapes.front().picture) << "drawn as its picture, not a plain box";
    }
    engine::FrameDrawer::SetPanelStyle(false);
}

TEST_F(ClanAidListsTest, ARowsAvatarOpensTheAskersProfile) {
    servertest::ClanPeer pia(server->url(), "PIAAAAAAAA");
    VaskClientLib::Message::Impl::UpdateLeaderboardRequest score;
    score.score.emplace();
    score.score->n = "Pia";
    score.score->c = 30;
    ASSERT_EQ(pia.Send<VaskClientLib::Message::Impl::UpdateLeaderboardResponse>(score, "/api1/as/pack").status, 0);
    Exec(server->store(), "INSERT INTO clan_members VALUES ('" + pia.id + "', 6, 'Pia', 1, 0, 0, 0, 0, 0);");
    Asked(1, pia.id.c_str(), "Pia", ClanAidType::BOOSTER_HEART);
    ASSERT_NE(OpenAid(), nullptr);
    PopupListReqClanAid* list = ClanList();
    ASSERT_NE(list, nullptr);
    UiAidPack* row = list->listAidPack[0].get();
    ASSERT_TRUE(Shown(row));
    engine::Button* avatar = row->avatar->gameObject()->GetComponent<engine::Button>();
    ASSERT_TRUE(testsupport::Click(avatar));
    ASSERT_TRUE(RunUntil([] {
        UIFriendLeaderboard* card = UIFriendLeaderboard::Current();
        return card && card->IsShowed();
    }));
    EXPECT_EQ(UIFriendLeaderboard::Current()->user.k, pia.id);
    EXPECT_EQ(UIFriendLeaderboard::Current()->txtName->text(), "Pia");
}

// What a row shows of the record it is given, and which slots the clan list fills: the player's
// own records never, an item the game does not know leaves its slot as it was.
TEST_F(ClanAidListsTest, ARowShowsItsRecordAndTheClanListSkipsThePlayersOwn) {
    const auto record = [](const char* id, const char* user, ClanAidType type) {
        ClanAid aid;
        aid.aidId = id;
        aid.userId = user;
        aid.name = user;
        aid.aidType = type;
        return aid;
    };
    PopupListReqClanAid* list = PopupListReqClanAid::Instance();
    ASSERT_NE(list, nullptr);
    list->Show({record("1", "PLAYERAAAA", ClanAidType::CHEST_EPIC), record("2", "PLAYERBBBB", ClanAidType::_10000_GOLD),
                record("3", "PLAYERCCCC", static_cast<ClanAidType>(18)), record("4", "PLAYERCCCC", ClanAidType::SHIP_10),
                record("5", "PLAYERDDDD", ClanAidType::_2000_GOLD)},
               false);
    StepSeconds(0.5f);
    const struct {
        bool shown;
        const char* count;
        const char* sprite;
    } slots[] = {
        {false, "", ""},  // the player's own
        {true, "10,000", "UI/ClanAid/Gold10000"},
        {false, "", ""},  // no such item
        {true, "x1", "UI/ClanAid/Ship10"},
        {true, "2,000", "UI/ClanAid/Gold2000"},
    };
    for (size_t i = 0; i < std::size(slots); ++i) {
        UiAidPack* row = list->listAidPack[i].get();
        EXPECT_EQ(Shown(row), slots[i].shown) << i;
        EXPECT_EQ(row->countItem->text(), slots[i].count) << i;
        EXPECT_EQ(row->sptPack->spriteName(), slots[i].sprite) << i;
        if (slots[i].shown) {
            EXPECT_FALSE(row->btnAccept->interactable()) << "gifts not allowed: " << i;
        }
    }
    EXPECT_TRUE(Shown(list->hasReq));
    EXPECT_FALSE(Shown(list->noReq));

    list->Close();
    StepSeconds(0.5f);
    EXPECT_EQ(PopupListReqClanAid::Current(), nullptr);
}

}  // namespace
