// Clan aid in the clan chat, against the real server and chat service, with the clan's leader a
// scripted player speaking the same protocols: the notice's JSON form, the chat's aid rows, a
// gift from a row (always the server's record of the notice's id, whatever the notice says), the
// player's own request announced to the clan, and a claim paid once.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend/PeyroRequestBehaviour.h"
#include "backend/identity/BackendIdentity.h"
#include "backend/messages/ClanAidMessages.h"
#include "backend/messages/ClanMessages.h"
#include "chat/ChatHandler.h"
#include "chat/ChatPanelManager.h"
#include "chat/UIChannelManager.h"
#include "chat/UIChatChannel.h"
#include "clans/ClanAidLists.h"
#include "clans/ClanAidNotice.h"
#include "clans/ClanAidScreens.h"
#include "clans/UIClanAidItem.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "engine/input/Input.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/UIWating.h"
#include "framework/localization/LocalizationManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "server/chat/ChatStore.h"
#include "support/ChatBot.h"
#include "support/HomeScreen.h"
#include "support/UiDriver.h"
#include "DrawnFrame.h"
#include "clans/ClanAidNotice.h"
#include "framework/localization/LocalizationManager.h"
#include "support/VoidrushServer.h"
#include "../server/ClanPeer.h"

namespace {

TEST(ClanAidNotice, TheJsonFormNamesTheItemAndReadsANameOrANumber) {
    ClanAidData aid;
    aid.aidId = "17";
    aid.clanId = 6;
    aid.userId = "PLAYERAAAA";
    aid.name = "Kai";
    aid.aidType = ClanAidType::SHIP_4;
    aid.time = 1700000000000;
    EXPECT_EQ(clan_aid::ToJson(aid),
              R"({"aidId":"17","clanId":6,"userId":"PLAYERAAAA","name":"Kai","aidType":"SHIP_4","time":1700000000000,)"
              R"("approved":false,"aidedUserId":null,"aidedName":null,"aidedTime":0})");
    const auto back = clan_aid::Parse(clan_aid::ToJson(aid));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->aidType, ClanAidType::SHIP_4);
    EXPECT_EQ(back->userId, "PLAYERAAAA");
    EXPECT_EQ(back->aidedName, "") << "null reads as empty";

    const struct {
        const char* json;
        bool readable;
        ClanAidType type;
    } cases[] = {
        {R"({"aidId":"1","aidType":11})", true, ClanAidType::SHIP_4},
        {R"({"aidId":"1","aidType":"_10000_GOLD"})", true, ClanAidType::_10000_GOLD},
        {R"({"aidId":"1","aidType":18})", true, ClanAidType::None},
        {R"({"aidId":"1","aidType":"GOLD_BARS"})", true, ClanAidType::None},
        {R"({"aidId":"1","aidType":4.5})", true, ClanAidType::None},
        {R"({"aidType":"CHEST_EPIC"})", false, ClanAidType::None},
        {R"(["aidId"])", false, ClanAidType::None},
        {"not json", false, ClanAidType::None},
    };
    for (const auto& c : cases) {
        const auto read = clan_aid::Parse(c.json);
        EXPECT_EQ(read.has_value(), c.readable) << c.json;
        if (read) {
            EXPECT_EQ(read->aidType, c.type) << c.json;
        }
    }
    EXPECT_EQ(clan_aid::CountOfItem(ClanAidType::_10000_GOLD), 10000);
    EXPECT_EQ(clan_aid::CountOfItem(ClanAidType::CHEST_EPIC), 1);
    EXPECT_EQ(clan_aid::CountOfItem(ClanAidType::None), 0);
}

// The game's player is a member of "Givers", which Lea leads; both are in the clan channel.
class ClanAidChatTest : public testsupport::HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        server = std::make_unique<testsupport::VoidrushServer>();
        server->UseForGame();
        engine::Prefs::SetString(stored_keys::NAME_USER, "Pilot");
        StepSeconds(6.0f);
        OpenHome();
        auto identity = BackendIdentity::Acquire();
        ASSERT_TRUE(identity);
        ASSERT_TRUE(StepUntil([&] { return identity->isDone(); }, 1800));
        BackendIdentity::Settle(identity);
        me = std::make_unique<servertest::ClanPeer>(server->url(), "UNUSED0001");
        me->id = BackendIdentity::PlayerId();
        me->token = BackendIdentity::Token();
        GAMESTATE::user_id = me->id;
        GAMESTATE::name = "Pilot";
        lea = std::make_unique<servertest::ClanPeer>(server->url(), "LEADER0001");
        Clan::CreateClanRequest create;
        create.name = "Lea";
        Clan::ClanInfo info;
        info.name = "Givers";
        create.clan = info;
        ASSERT_EQ(lea->Send<Clan::CreateClanResponse>(create).status, 0);
        clanId = lea->Send<Clan::ReadClanInfoResponse>(Clan::ReadClanInfoRequest{}).clan->clanId;
        Join(*me, "Pilot");
        channel = server::chat::ClanChannelName(clanId);
        engine::Prefs::SetString(stored_keys::CLAN_NAME, "Givers");
        engine::Prefs::SetString(stored_keys::CLAN_CHANNEL_ID, channel.substr(0, 10));
        engine::Prefs::SetInt(stored_keys::ID_CLAN, clanId);
        PeyroRequestBehaviour::Ready();

        auto* panel = ChatPanelManager::Instance.get();
        ASSERT_TRUE(panel && testsupport::Click(panel->showButton.get()));
        ASSERT_TRUE(StepUntil([panel] { return panel->isShowed && ChatHandler::Instance()->IsConnected(); }, 1800));
        ASSERT_NE(ChatHandler::Instance()->ClanChannelInfo(), nullptr);
        clanView = panel->ChannelManager->publicChannels[1].get();
        // The player goes to the clan tab, as the clan's view is under the world's until then.
        StepFrames(1);  // the opened views start on the next frame
        ASSERT_TRUE(testsupport::SetToggle(clanView->tabToggle.get(), true));
        leaChat = InChannel(*lea, "LEADER0001Lea");
    }
    // `member` joins the clan Lea leads.
    void Join(servertest::ClanPeer& member, const std::string& name) {
        Clan::AskJoinClanRequest ask;
        ask.name = name;
        ask.clanId = clanId;
        ASSERT_EQ(member.Send<Clan::AskJoinClanResponse>(ask).status, 0);
        Clan::FetchJoinClanRequest fetch;
        fetch.limit = 50;
        Clan::ApproveJoinClanRequest approve;
        approve.reqId = lea->Send<Clan::FetchJoinClanResponse>(fetch).records->front().reqId;
        approve.accept = true;
        ASSERT_EQ(lea->Send<Clan::ApproveJoinClanResponse>(approve).status, 0);
    }
    // A member's chat in the clan channel.
    std::unique_ptr<testsupport::ChatBot> InChannel(servertest::ClanPeer& member, const std::string& chatId) {
        auto bot = std::make_unique<testsupport::ChatBot>(*server, testsupport::Registered{member.id, member.token}, chatId);
        EXPECT_TRUE(StepUntil([&] { return bot->Connected(); }, 1800));
        bot->client().Subscribe({channel});
        EXPECT_TRUE(StepUntil([&] { return !bot->subscribed.empty(); }, 1800));
        return bot;
    }
    // Another member of the clan, in its channel; each speaks once (the service holds every
    // sender to one message per five seconds).
    testsupport::ChatBot& Member(const std::string& wantedId, const std::string& name) {
        peers.push_back(std::make_unique<servertest::ClanPeer>(server->url(), wantedId));
        Join(*peers.back(), name);
        bots.push_back(InChannel(*peers.back(), wantedId.substr(0, 10) + name));
        return *bots.back();
    }
    static void SetGold(int value) {
        DecodeData::Set(GAMESTATE::GOLD, value);
        GoldInapp::gold = value;
    }
    void TearDown() override {
        bots.clear();
        leaChat.reset();
        HomeScreenTest::TearDown();
        server.reset();
    }
    // Lea asks the clan for `type`; the server's record.
    Clan::ClanAid LeaAsks(ClanAidType type) {
        Clan::AskClanAidRequest ask;
        ask.clanId = clanId;
        ask.name = "Lea";
        ask.aidType = static_cast<int32_t>(type);
        const auto answer = lea->Send<Clan::AskClanAidResponse>(ask);
        EXPECT_EQ(answer.status, 0);
        return answer.data.value_or(Clan::ClanAid{});
    }
    // `who` publishes a notice (the text of their choosing) in the clan channel; the row it makes.
    UIClanAidItem* Publishes(testsupport::ChatBot& who, const std::string& noticeJson) {
        const size_t before = clanView->mMessages.size();
        who.client().PublishMessage(channel, MessageData(MessageCmd::ClanAid, noticeJson).ToMessage(), true);
        if (!StepUntil([&] { return clanView->mMessages.size() > before; }, 1800)) return nullptr;
        return dynamic_cast<UIClanAidItem*>(clanView->mMessages.back().get());
    }
    static bool GiveShown(UIClanAidItem* row) { return row->btnSent && row->btnSent->gameObject()->activeSelf(); }
    // The aid notices Lea's chat received, read back.
    std::vector<ClanAidData> NoticesLeaGot() {
        std::vector<ClanAidData> got;
        for (const std::string& payload : leaChat->PayloadsOn(channel)) {
            const auto message = MessageData::Parse(payload);
            if (!message || message->cmd != MessageCmd::ClanAid) continue;
            if (auto aid = clan_aid::Parse(message->msg)) got.push_back(*aid);
        }
        return got;
    }
    std::string Notice(const std::string& aidId, const char* type, bool approved) {
        return nlohmann::json{{"aidId", aidId}, {"clanId", clanId}, {"userId", lea->id}, {"name", "Lea"}, {"aidType", type},
                              {"approved", approved}}
            .dump();
    }

    std::unique_ptr<testsupport::VoidrushServer> server;
    std::unique_ptr<servertest::ClanPeer> me, lea;
    std::unique_ptr<testsupport::ChatBot> leaChat;
    std::vector<std::unique_ptr<servertest::ClanPeer>> peers;
    std::vector<std::unique_ptr<testsupport::ChatBot>> bots;
    int32_t clanId = 0;
    std::string channel;
    UIChatChannel* clanView = nullptr;
};

// The clan view's aid button on the home screen opens the aid popup with the cooldowns the server
// holds for the player, read behind the waiting popup; its close button and the back key close it.
TEST_F(ClanAidChatTest, TheClanViewsAidButtonOpensThePopupWithTheServersCooldowns) {
    const auto open = [&]() -> PopupClanAid* {
        engine::Button* button = clanView->clanAidButton.get();
        EXPECT_TRUE(button && testsupport::Click(button));
        UIWating* waiting = UIWating::Current();
        EXPECT_TRUE(waiting && waiting->IsShowed()) << "the cooldowns are read behind the waiting popup";
        if (!StepUntil([] { return PopupClanAid::Current() && PopupClanAid::Current()->IsShowed(); }, 1800)) return nullptr;
        StepFrames(1);
        return PopupClanAid::Current();
    };
    const auto ready = Localization::LocalizationManager::Instance()->GetLocalizedValue("market_7");

    // Nothing asked or given yet: everything can be asked for, both cooldowns read ready.
    PopupClanAid* aid = open();
    ASSERT_NE(aid, nullptr);
    EXPECT_FALSE(UIWating::Current() && UIWating::Current()->IsShowed());
    EXPECT_FALSE(aid->countTimeAsk);
    EXPECT_FALSE(aid->countTimeAid);
    EXPECT_EQ(aid->txtTimeWaitAsk->text(), ready);
    EXPECT_EQ(aid->txtTimeAccpet->text(), ready);
    for (const engine::Ref<UiBegClan>& ask : aid->listBegClan) EXPECT_TRUE(ask->btnBeg->interactable());
    // Each ask button shows the item it asks for: its picture, its name and what one unit is.
    const struct {
        ClanAidType type;
        const char* sprite;
        const char* name;
        const char* unit;
    } faces[] = {
        {ClanAidType::CHEST_EPIC, "UI/ClanAid/ChestEpic", "Epic chest", "x1"},
        {ClanAidType::_10000_GOLD, "UI/ClanAid/Gold10000", "Gold", "10,000"},
        {ClanAidType::_2000_GOLD, "UI/ClanAid/Gold2000", "Gold", "2,000"},
        {ClanAidType::BOOSTER_HEART, "UI/ClanAid/Heart", "Extra life", "x1"},
        {ClanAidType::SHIP_10, "UI/ClanAid/Ship10", "Ship 10 part", "x1"},
    };
    for (const auto& f : faces) {
        UiBegClan* button = aid->listBegClan[static_cast<size_t>(f.type) - 1].get();
        ASSERT_EQ(button->type, f.type);
        const engine::Transform* face = button->transform();
        EXPECT_EQ(face->Find("Item")->gameObject()->GetComponent<engine::Image>()->spriteName(), f.sprite);
        EXPECT_EQ(face->Find("TxtName/Label")->gameObject()->GetComponent<engine::Text>()->text(), f.name);
        EXPECT_EQ(face->Find("TxtCount")->gameObject()->GetComponent<engine::Text>()->text(), f.unit);
    }
    engine::Ref<PopupClanAid> shown(aid);
    ASSERT_TRUE(testsupport::Click(aid->btnClose.get()));
    ASSERT_TRUE(StepUntil([&] { return !shown; }, 1800)) << "the close button closes it";

    // The player asked and gave meanwhile (on another device, say): both cooldowns run.
    Clan::AskClanAidRequest ask;
    ask.clanId = clanId;
    ask.name = "Pilot";
    ask.aidType = static_cast<int32_t>(ClanAidType::CHEST_NORMAL);
    ASSERT_EQ(me->Send<Clan::AskClanAidResponse>(ask).status, 0);
    Clan::AcceptClanAidRequest give;
    give.aidId = LeaAsks(ClanAidType::_2000_GOLD).aidId;
    give.name = "Pilot";
    ASSERT_EQ(me->Send<Clan::AcceptClanAidResponse>(give).status, 0);
    aid = open();
    ASSERT_NE(aid, nullptr);
    EXPECT_TRUE(aid->countTimeAsk);
    EXPECT_TRUE(aid->countTimeAid);
    for (const engine::Ref<UiBegClan>& button : aid->listBegClan) EXPECT_FALSE(button->btnBeg->interactable());
    for (engine::Text* label : {aid->txtTimeWaitAsk, aid->txtTimeAccpet}) {
        const std::string left = label->text();
        EXPECT_TRUE(left.size() == 8 && left[2] == ':' && left[5] == ':' && left != "00:00:00") << "counted down: " << left;
    }

    // The back key: the chat panel under the popup slides away first, then the popup closes.
    shown = aid;
    for (int press = 0; press < 3 && shown; ++press) {
        engine::Input::InjectKey(engine::KeyCode::Escape);
        StepSeconds(0.5f);
    }
    EXPECT_FALSE(shown);
}

// A notice claiming a chest for Lea's request of 10,000 gold: the row gives what the server
// recorded, the gold, and tells the clan the server's record; a notice for an id the server does
// not have, or one already given, offers nothing to give.
TEST_F(ClanAidChatTest, ARowGivesTheServersRecordAndAForgedNoticeDecidesNothing) {
    const Clan::ClanAid asked = LeaAsks(ClanAidType::_10000_GOLD);
    const std::string aidId = asked.aidId.value_or("");
    ASSERT_FALSE(aidId.empty());
    SetGold(25000);
    ItemManager::AddEpicChest(2);
    const int chests = ItemManager::GetEpicChest();

    // Max forges Lea's request as a chest; Ned names a request the server never had; Oli tells of
    // it as given.
    UIClanAidItem* forged = Publishes(Member("MAXXXXXXXX", "Max"), Notice(aidId, "CHEST_EPIC", false));
    ASSERT_NE(forged, nullptr);
    EXPECT_EQ(forged->countItem->text(), "1") << "the row shows what the notice says";
    ASSERT_TRUE(StepUntil([&] { return forged->record.has_value(); }, 1800)) << "the row looks the id up";
    EXPECT_EQ(forged->record->aidType, ClanAidType::_10000_GOLD);
    EXPECT_TRUE(GiveShown(forged));
    UIClanAidItem* missing = Publishes(Member("NEDDDDDDDD", "Ned"), Notice("999999", "_1_CRYSTAL", false));
    ASSERT_NE(missing, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !GiveShown(missing); }, 1800)) << "no such request on the server";
    UIClanAidItem* given = Publishes(Member("OLIIIIIIII", "Oli"), Notice(aidId, "_10000_GOLD", true));
    ASSERT_NE(given, nullptr);
    EXPECT_FALSE(given->obBeg->activeSelf());
    EXPECT_TRUE(given->obGive->activeSelf());
    EXPECT_EQ(given->name->text(), "Lea");
    // What the rows draw: the item asked for, by its name and picture, and on a given one the
    // asker's name and face.
    StepFrames(2);
    const std::string crystal = Localization::LocalizationManager::Instance()->GetLocalizedValue(
        std::string_view(clan_aid::ItemNameKey(ClanAidType::_1_CRYSTAL)));
    EXPECT_TRUE(clanframe::ShowsTextIn(missing->gameObject(), crystal)) << "which item is asked for";
    const auto item = clanframe::PicturesIn(missing->itemPicture->gameObject());
    EXPECT_NE(std::find(item.begin(), item.end(), clan_aid::ItemSprite(ClanAidType::_1_CRYSTAL)), item.end());
    EXPECT_TRUE(clanframe::ShowsTextIn(given->gameObject(), "Lea"));
    EXPECT_FALSE(clanframe::PicturesIn(given->imgAvata->gameObject()).empty()) << "the asker's picture";

    ASSERT_TRUE(testsupport::Click(forged->btnSent.get()));
    ASSERT_TRUE(StepUntil([&] { return !GiveShown(forged); }, 1800));
    EXPECT_EQ(GoldInapp::gold, 15000) << "the server's item left the giver";
    EXPECT_EQ(ItemManager::GetEpicChest(), chests) << "not the notice's";
    ASSERT_TRUE(StepUntil([&] { return NoticesLeaGot().size() == 4; }, 1800)) << "three members' and the player's";
    const ClanAidData told = NoticesLeaGot().back();
    EXPECT_EQ(told.aidId, aidId);
    EXPECT_TRUE(told.approved);
    EXPECT_EQ(told.aidType, ClanAidType::_10000_GOLD);
    EXPECT_EQ(told.userId, lea->id);
    EXPECT_TRUE(forged->data.approved) << "the row holds what it told";
    EXPECT_EQ(forged->data.aidType, ClanAidType::_10000_GOLD);

    // The same request again, from an honest notice: the server has it given, so nothing to give.
    UIClanAidItem* again = Publishes(*leaChat, Notice(aidId, "_10000_GOLD", false));
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !GiveShown(again); }, 1800));
    again->SentItem();
    StepFrames(30);
    EXPECT_EQ(GoldInapp::gold, 15000);
}

// The player's own request is announced to the clan as the server recorded it, offers the player
// no gift, and once Lea gives it is claimed once: a second claim pays nothing.
TEST_F(ClanAidChatTest, AnOwnRequestIsAnnouncedAndItsGiftIsClaimedOnce) {
    PopupClanAid* popup = PopupClanAid::Instance();
    ASSERT_NE(popup, nullptr);
    popup->Show(0, 0);
    UiBegClan* ask = popup->listBegClan[static_cast<size_t>(ClanAidType::_2000_GOLD) - 1].get();
    ASSERT_NE(ask, nullptr);
    ASSERT_EQ(ask->type, ClanAidType::_2000_GOLD);
    ask->Beg();
    ASSERT_TRUE(StepUntil([&] { return !NoticesLeaGot().empty(); }, 1800)) << "the clan hears of the request";
    const ClanAidData notice = NoticesLeaGot().front();
    EXPECT_FALSE(notice.aidId.empty());
    EXPECT_EQ(notice.userId, me->id);
    EXPECT_EQ(notice.aidType, ClanAidType::_2000_GOLD);
    EXPECT_FALSE(notice.approved);
    EXPECT_TRUE(popup->countTimeAsk) << "the ask cooldown restarts";
    ASSERT_TRUE(StepUntil([&] { return !clanView->mMessages.empty(); }, 1800)) << "the player's own notice comes back";
    auto* own = dynamic_cast<UIClanAidItem*>(clanView->mMessages.back().get());
    ASSERT_NE(own, nullptr);
    StepFrames(30);
    EXPECT_FALSE(GiveShown(own)) << "nobody gives to themselves";

    Clan::AcceptClanAidRequest give;
    give.aidId = notice.aidId;
    give.name = "Lea";
    ASSERT_EQ(lea->Send<Clan::AcceptClanAidResponse>(give).status, 0);
    SetGold(100);
    popup->ListAsk();
    UiAidPack* row = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            PopupListSendClanAid* list = PopupListSendClanAid::Current();
            row = list && list->IsShowed() ? list->listAidPack[0].get() : nullptr;
            return row && row->gameObject()->activeSelf() && row->isClaim;
        },
        1800));
    EXPECT_EQ(row->data.aidId, notice.aidId);
    ASSERT_TRUE(testsupport::Click(row->btnCancel.get()));
    ASSERT_TRUE(StepUntil([&] { return GoldInapp::gold == 2100; }, 1800));
    row->Cancel();  // the row's second press, as a double tap would send it
    StepFrames(60);
    EXPECT_EQ(GoldInapp::gold, 2100) << "claimed twice, paid once";
}

}  // namespace
