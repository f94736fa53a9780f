#include "ScreenStates.h"

#include <gtest/gtest.h>

#include <cctype>

#include "ScreenCatalog.h"
#include "scenes/GameRegistry.h"

#include "backend/messages/ClanMessages.h"
#include "chat/ChatHandler.h"
#include "chat/ChatPanelManager.h"
#include "chat/UIChannelManager.h"
#include "chat/UIChatChannel.h"
#include "clans/ClanAidLists.h"
#include "clans/ClanHomeManager.h"
#include "clans/ClanShop.h"
#include "clans/duels/ClanPvPManager.h"
#include "clans/duels/DuelLobbyRows.h"
#include "clans/duels/PopupPvPClan.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ui/PointerTap.h"
#include "liveops/UIDailyGiftNew.h"
#include "profile/GAMESTATE.h"
#include "round/GameManager.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/PvPGameManager.h"

namespace {

void TapPath(const char* path) {
    engine::GameObject* g = engine::GameObject::Find(path);
    if (!g) ADD_FAILURE() << "no " << path << " to tap";
    else EXPECT_TRUE(engine::Tap(g)) << path << " takes no tap";
}

// The home's chat panel open, as a connection opens it.
ChatPanelManager* OpenChatPanel() {
    ChatPanelManager* panel = ChatPanelManager::Instance.get();
    if (!panel) {
        ADD_FAILURE() << "no chat panel on home";
        return nullptr;
    }
    panel->Show();
    return panel;
}

// The world channel with a few messages: two lines from another player, one of the player's own
// and another player's long one, each stamped with the time the service gave it.
void FillWorldChannel() {
    ChatPanelManager* panel = OpenChatPanel();
    if (!panel) return;
    UIChatChannel* world = panel->ChannelManager->publicChannels[0].get();
    world->AssignChannel(ChannelData("unknownW0", "World"), 30);
    ChatHandler::Instance()->myInfo = ChatUserData{"pppppppppp", "Pilot"};
    const ChatUserData bob{"bbbbbbbbbb", "Bob"}, ann{"aaaaaaaaaa", "Ann"};
    const auto say = [world](const ChatUserData& who, const char* text) {
        MessageData m(MessageCmd::Chat, text);
        m.time = "09:30:00 AM";
        world->AddNewMessage(who, m);
    };
    say(bob, "Anyone up for a duel?");
    say(bob, "Ship 3 here");
    say(ChatHandler::Instance()->myInfo, "Me! Give me a minute");
    say(ann, "The boss on level 8 drops a lot of crystals if you bring the shield booster along");
}

// Every row of the duel lobby's lists and channel shown, as a full clan and a busy channel show.
void FillDuelLobby() {
    engine::GameObject* lobby = engine::GameObject::Find("PvPClan");
    ASSERT_TRUE(lobby);
    for (const char* list : {"MyClanUsers/Content", "OpClanUsers/Content", "Chat/ListChat/Content", "Match/History/Content"}) {
        engine::Transform* content = lobby->transform()->Find(list);
        ASSERT_TRUE(content) << list;
        for (int i = 0; i < content->childCount(); ++i) {
            engine::GameObject* row = content->GetChild(i)->gameObject();
            row->SetActive(true);
            // Each member and each past match names its players, as the lobby's lists fill them.
            const std::string n = std::to_string(i + 1);
            if (auto* member = row->GetComponent<PvPClanUser>()) member->user = UserPvPClan("Member " + n, "MEMBER00" + n, 7);
            if (auto* match = row->GetComponent<UiHistoryClanPvP>()) {
                match->history.userId = std::string("MEMBER00") + n;
                match->history.opUserId = std::string("RIVAL000") + n;
            }
        }
    }
    if (engine::Transform* overlay = lobby->transform()->Find("PopupWating")) overlay->gameObject()->SetActive(false);
}

// A player who leads a clan of twelve, as the clan home reads them before it opens.
void LeadAClan() {
    GAMESTATE::clanInfo = {};
    GAMESTATE::clanInfo.clanId = 7;
    GAMESTATE::clanInfo.name = "Nebula Wardens";
    GAMESTATE::clanInfo.memberCount = 12;
    GAMESTATE::clanInfo.maxSize = 20;
    GAMESTATE::clanInfo.clanPoint = 4200;
    GAMESTATE::clanInfo.clanGold = 950;
    GAMESTATE::idLeader = GAMESTATE::user_id;
    GAMESTATE::nameLeader = "Captain";
}

// Three clans as the server suggests or ranks them.
std::vector<Clan::ClanInfo> SomeClans() {
    std::vector<Clan::ClanInfo> clans;
    for (const char* name : {"Nebula Wardens", "Comet Tails", "Void Runners"}) {
        Clan::ClanInfo c;
        c.clanId = static_cast<int32_t>(clans.size()) + 10;
        c.name = name;
        c.memberCount = 8 + static_cast<int32_t>(clans.size());
        c.maxSize = 20;
        clans.push_back(c);
    }
    return clans;
}

// Three requests as the clan's list and the player's own list read them.
std::vector<ClanAid> AidRequests(bool own) {
    std::vector<ClanAid> list;
    const ClanAidType types[] = {ClanAidType::_10000_GOLD, ClanAidType::CHEST_EPIC, ClanAidType::SHIP_4};
    for (int i = 0; i < 3; ++i) {
        ClanAid aid;
        aid.aidId = "aid" + std::to_string(i);
        aid.userId = own ? GAMESTATE::user_id : "MEMBER000" + std::to_string(i);
        aid.name = own ? "Me" : "Member " + std::to_string(i + 1);
        aid.aidType = types[i];
        aid.approved = own && i == 0;
        list.push_back(aid);
    }
    return list;
}

// A match of the flow's own configuration ends as the flow ends it: the result dialog follows.
void EndTheMatch(bool win) {
    PVPBaseController* flow = PvPGameFlowHandler::Instance()->PVPController();
    flow->InitData(PvPGameConfig::CreateGameConfig(2, 1000, BetType::Gold, "", PVPType::PvP1vs1, 3));
    flow->isMatchEnded = true;
    if (win) GameManager::Instance->ShowWinMulti();
    else GameManager::Instance->ShowLoseMulti();
}

// As the room reports the last opponent gone: the rematch closes.
void OpponentLeft() {
    if (auto* round = dynamic_cast<PvPGameManager*>(GameManager::Instance.get())) round->OnLastOptHasLeaveRoom();
}

}  // namespace

const std::vector<ScreenState>& ScreenStates() {
    static const std::vector<ScreenState> states = {
        {"daily gift's reward", "Popups/UIDailyGiftNew",
         {[] { engine::Tap(UIDailyGiftNew::Instance()->listDayBg[0]->gameObject()); }}},
        {"won round", "Level", {[] { GameManager::Instance->Win(); }, [] {}, [] {}}},
        {"lost round", "Level", {[] { GameManager::Instance->GameOver(); }, [] {}}},
        // A one-against-one match for 1,000 gold, won and lost: the match's result dialogs, once
        // the opponent has left the room (no room here to ask for a rematch in).
        {"won match", "MultiPlayerGame", {[] { EndTheMatch(true); }, [] {}, [] {}, OpponentLeft, [] {}}},
        {"lost match", "MultiPlayerGame", {[] { EndTheMatch(false); }, [] {}, [] {}, OpponentLeft, [] {}}},
        {"upgrade's drone tab", "Upgrade", {[] { TapPath("Upgrade/Screen/TabMini"); }}},
        {"upgrade's skin view", "Upgrade", {[] { TapPath("Upgrade/Picker/BtnSkin"); }}},
        // The notice an offline game gets is put away first.
        {"clan duel lobby", "PvPClan",
         {[] { TapPath("[PopupManager]/Popups/DialogConfirm(Clone)/Frame/BtnOk"); }, [] { FillDuelLobby(); }}},
        // An invitation over the full lobby: only its accept and refuse buttons answer.
        {"clan duel invitation", "PvPClan",
         {[] { TapPath("[PopupManager]/Popups/DialogConfirm(Clone)/Frame/BtnOk"); },
          [] {
              FillDuelLobby();
              engine::GameObject* lobby = engine::GameObject::Find("PvPClan");
              engine::Transform* panel = lobby ? lobby->transform()->Find("WaitingToAccept") : nullptr;
              ASSERT_TRUE(panel);
              panel->gameObject()->SetActive(true);
          }}},
        // The clan home of a member: the own clan's page instead of the search.
        {"clan home with a clan", "ClanHome", {[] { LeadAClan(); engine::SceneManager::LoadScene("ClanHome"); }, [] {}}},
        // The clan home's own popups, each over the page it opens from.
        {"suggested clans", "ClanHome",
         {[] {
             ClanHomeManager::Existing()->ButtonClans();
             ClanHomeManager::Existing()->ShowClanList(SomeClans());
         }}},
        {"clan search", "ClanHome", {[] { TapPath("ClanHome/Tabs/BtnMainSearch"); }}},
        {"clan features", "ClanHome", {[] { LeadAClan(); engine::SceneManager::LoadScene("ClanHome"); }, [] {}, [] { TapPath("ClanHome/MyClan/BtnFeature"); }}},
        {"what clan points are", "ClanHome", {[] { LeadAClan(); engine::SceneManager::LoadScene("ClanHome"); }, [] {}, [] { TapPath("ClanHome/MyClan/BtnHelpClanPoint"); }}},
        {"top clans", "ClanHome",
         {[] {
             ClanHomeManager::Existing()->listTopClan = SomeClans();
             TapPath("ClanHome/BtnTop");
         }}},
        {"clan creation", "ClanHome", {[] { ClanHomeManager::Existing()->ShowCreatClan(); }}},
        {"clan donation", "ClanHome", {[] { LeadAClan(); engine::SceneManager::LoadScene("ClanHome"); }, [] {}, [] { ClanHomeManager::Existing()->ShowDonate(); }}},
        {"clan editing", "ClanHome", {[] { LeadAClan(); engine::SceneManager::LoadScene("ClanHome"); }, [] {}, [] { ClanHomeManager::Existing()->ShowEditClan(); }}},
        {"clan duels", "ClanHome", {[] { LeadAClan(); engine::SceneManager::LoadScene("ClanHome"); }, [] {}, [] { PopupPvPClan::ClickPvPClan(); }}},
        // The aid lists as the aid popup opens them: empty, and with requests to give or claim.
        {"clan aid requests, none", "Home", {[] { PopupListReqClanAid::Instance()->Show({}, true); }}},
        {"clan aid requests", "Home", {[] { PopupListReqClanAid::Instance()->Show(AidRequests(false), true); }}},
        // The player's own requests: a player in a clan has the id the server gave them.
        {"own clan aid requests", "Home",
         {[] {
             if (GAMESTATE::user_id.empty()) GAMESTATE::user_id = "PLAYER0001";
             PopupListSendClanAid::Instance()->Show(AidRequests(true));
         }}},
        // The clan boss's and the tournament's own panels, opened by their buttons.
        {"clan boss hour", "BossClan", {[] { TapPath("BossClan/Wating/BtnModifyBoss"); }}},
        {"clan tournament rules", "ClanTour", {[] { TapPath("ClanTour/BtnDetail"); }}},
        {"clan tournament boards", "ClanTour", {[] { TapPath("ClanTour/BtnLeaderboard"); }}},
        // The home's chat: its panel over home, a busy world channel and the friends tab.
        {"Chat panel", "Home", {[] { OpenChatPanel(); }}},
        {"Chat panel with messages", "Home", {[] { FillWorldChannel(); }, [] {}}},
        {"Chat panel friends", "Home", {[] { OpenChatPanel(); }, [] { TapPath("Home/ChatPanel/Panel/TabFriends"); }}},
        {"clan shop", "ClanHome", {[] { LeadAClan(); engine::SceneManager::LoadScene("ClanHome"); }, [] {}, [] { PopupShop::Instance()->Show(); }}},
    };
    return states;
}

void ForgetScreenStates() {
    GAMESTATE::clanInfo = {};
    GAMESTATE::idLeader.clear();
}

std::vector<std::string> RegisteredScreens() {
    scenes::RegisterGame();
    std::vector<std::string> names;
    for (const ScreenCase& c : CatalogScreens()) names.push_back(c.name);
    return names;
}

std::string ScreenCaseName(const testing::TestParamInfo<std::string>& info) {
    std::string out;
    for (char ch : info.param) out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return out;
}
