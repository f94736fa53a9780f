/*
 * Runs the duel lobby over a chat connection: it publishes this member's state, watches both clans
 * and settles invitations by private message. Connect makes the client, Update polls it, and its
 * events come back through the listener methods. An invitation moves the challenger from Online to
 * SendRequest and the invited member to WaitRespone. userTarget names the partner, and an
 * acceptance or refusal from anyone else is ignored. Channel messages are held until the history
 * read ends, then passed on as one list.
 */
#include "clans/duels/ClanPvPChat.h"

#include "backend/PeyroRequestBehaviour.h"
#include "backend/identity/BackendIdentity.h"
#include "chat/LoadChannelHisTory.h"
#include "clans/ClanOperations.h"
#include "clans/duels/ClanRoomManager.h"
#include "clans/duels/DuelLobbyRows.h"
#include "clans/duels/UiPrivateMessage.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/time/WebServiceConfig.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "pvp/PvPGameFlowHandler.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

constexpr float kConnectDelay = 3.0f;
constexpr float kAcceptOverlaySeconds = 10.0f;

using screenkit::Localize;

// The chat service sits on the same loopback gateway as the rooms.
std::string ChatUrl() {
    // A configured chat address wins. Otherwise the rooms address has its ending swapped, so
    // X/mp/v1 becomes X/chat/v1; with another ending the result is empty, which Connect treats as
    // having no chat service.
    std::string url = WebServiceConfig::Get(WebServiceConfig::kChatUrl);
    if (!url.empty()) return url;
    url = WebServiceConfig::Get(WebServiceConfig::kRoomsUrl);
    const std::string rooms = "/mp/v1";
    // The length is tested first because the subtraction is unsigned: with a shorter address it
    // would wrap to a huge position and compare would throw.
    if (url.size() < rooms.size() || url.compare(url.size() - rooms.size(), rooms.size(), rooms) != 0) return {};
    return url.substr(0, url.size() - rooms.size()) + "/chat/v1";
}

// The states in which a handshake or a match is going on. Offline, Online and Out_Of_Turn are
// among those that leave the member free to go.
bool Busy(clan_duel::ChatUserState s) {
    using S = clan_duel::ChatUserState;
    return s == S::Playing || s == S::SendRequest || s == S::WaitRespone || s == S::OnReview;
}

}  // namespace

void ClanPvPChat::Start() { Connect(); }

void ClanPvPChat::Update() {
    if (chatClient_) chatClient_->Poll();
}

// The state is sent only if the client is still connected; otherwise just userState changes.
void ClanPvPChat::OnDisable() { SetUserStatus(State::Offline); }

void ClanPvPChat::OnDestroy() {
    if (!chatClient_) return;
    // The listener is detached first so that closing the connection cannot call OnDisconnected on
    // an object that is being destroyed.
    chatClient_->SetListener(nullptr);
    chatClient_->Disconnect();
    chatClient_.reset();
}

// Runs on pause and on resume, and leaves the room both times. Only a resume goes on to close the
// handshake popups and open a new connection.
void ClanPvPChat::OnApplicationPause(bool paused) {
    PvPGameFlowHandler::Instance()->LeaveRoom(nullptr);
    if (paused) return;
    if (privateMessage) privateMessage->HideAll();
    Connect();
}

void ClanPvPChat::Connect() {
    // Identity and channel are read anew for each connection. nameUser is the identity's exact
    // JSON text, the same form that partners and watched members are addressed by.
    user = clan_duel::OwnIdentity();
    nameUser = clan_duel::ToJson(user);
    channel_ = GAMESTATE::clanPvPMatch ? GAMESTATE::clanPvPMatch->matchId.value_or("") : "";
    if (chatClient_) {
        // The old client is silenced before it closes; its disconnect would otherwise put the
        // "disconnected" overlay over the new attempt.
        chatClient_->SetListener(nullptr);
        chatClient_->Disconnect();
    }
    chatClient_ = std::make_unique<ChatClient>();
    chatClient_->SetListener(this);
    const std::string url = ChatUrl();
    if (url.empty()) {
        // No chat service configured: the lobby stays offline with its reconnect button.
        OnDisconnected("no chat service");
        return;
    }
    chatClient_->Connect(url, BackendIdentity::Token(), kChatAppId, kLobbyVersion, nameUser);
}

bool ClanPvPChat::CheckValidatePlay() { return clan_duel::CheckValidatePlay(GAMESTATE::turnPlayClanPvP); }

void ClanPvPChat::SetUserStatus(State status) {
    // Asking for Online can end in Out_Of_Turn. With 0 turns left, or 2 turns and fewer than 2
    // crystals, the member is published as out of turns and can neither challenge nor be invited.
    if (status == State::Online && !CheckValidatePlay()) status = State::Out_Of_Turn;
    if (chatClient_ && chatClient_->IsConnected()) chatClient_->SetOnlineStatus(static_cast<int>(status));
    // Kept even when nothing could be sent, because the handshake decides by userState and not by
    // what the service last heard.
    userState = status;
}

void ClanPvPChat::SendPublicMessage(const std::string& message) {
    if (chatClient_ && !channel_.empty()) chatClient_->PublishMessage(channel_, message, true);
}

// targetUser is the partner's whole identity text, not the bare user id, and type is one of the
// PrivateType values. The room id is sent empty.
void ClanPvPChat::SendPrivateMusic(const std::string& targetUser, int type) {
    if (!chatClient_ || targetUser.empty()) return;
    chatClient_->SendPrivateMessage(targetUser, clan_duel::ToJson(clan_duel::DataMessagePrivate{type, ""}));
}

void ClanPvPChat::SubsChannleChat(const std::vector<std::string>& channelName) {
    if (chatClient_) chatClient_->Subscribe(channelName, HistoryLengthToFetch);
}

void ClanPvPChat::OnConnected() {
    if (reConnect) reConnect->SetActive(false);
    SetUserStatus(State::Online);
    HideWaiting();
    chatClient_->AddFriends(GAMESTATE::listOpClanPvP);
    WatchClanMates();
    // Without a match id there is no channel: members are still watched, but nothing is subscribed
    // and SendPublicMessage sends nothing.
    if (!channel_.empty()) SubsChannleChat({channel_});
}

// The own clan's list takes its rows from the clan-mates' states, which the service reports only
// to those who watch them: the mates are read from the clan (as the opponents were on the way in)
// and watched. A failed read leaves the own list empty until the next connection reads again.
void ClanPvPChat::WatchClanMates() {
    // On a reconnect the mates already read are reused; the new client still has to be told whom
    // to watch.
    if (!clanMates.empty()) {
        chatClient_->AddFriends(clanMates);
        return;
    }
    auto& read = PeyroRequestBehaviour::mReadFullClanInfor;
    const int32_t clan = GAMESTATE::clanInfo.clanId;
    if (!read || clan == 0) return;
    engine::Ref<ClanPvPChat> self(this);
    read->Request(
        "", clan,
        [self, clan](const Clan::ReadFullClanInfoResponse& answer) {
            // If two reads overlap, the first answer fills the list and the later one is dropped,
            // so no mate is listed twice.
            if (!self || !self->clanMates.empty()) return;
            for (const Clan::MemberInfo& m : answer.members.value_or(std::vector<Clan::MemberInfo>{})) {
                const std::string id = m.userId.value_or("");
                // A member without an id is left out, and the player is not counted as a mate.
                if (id.empty() || id == GAMESTATE::user_id) continue;
                self->clanMates.push_back(clan_duel::ToJson(UserPvPClan(m.name.value_or(""), id, clan)));
            }
            // The connection may have dropped during the read. The list is kept, so the next
            // OnConnected adds these mates without reading again.
            if (self->chatClient_ && self->chatClient_->IsConnected() && !self->clanMates.empty())
                self->chatClient_->AddFriends(self->clanMates);
        },
        [](bool) {});
}

void ClanPvPChat::OnDisconnected(const std::string& reason) {
    engine::Log::Info("Clan lobby: chat disconnected (" + reason + ")");
    OnShowWaiting(Localize("txt_disconnected") + "...");
    // Set directly because there is no connection to publish on. The overlay stays up until
    // something hides it, as OnConnected does after a successful reconnect.
    userState = State::Offline;
    if (reConnect) reConnect->SetActive(true);
}

void ClanPvPChat::OnSubscribed(const std::vector<std::string>& channels) {
    // Once FlushRecords has cleared isFirstTime, later subscriptions read no history.
    if (!isFirstTime || channels.empty()) return;
    // The lobby's messages are kept as the clan server's history of the channel; they follow
    // whatever the chat service delivered meanwhile. A failed read still shows those.
    auto* history = gameObject()->GetComponent<LoadChannelHisTory>();
    if (!history) history = gameObject()->AddComponent<LoadChannelHisTory>();
    engine::Ref<ClanPvPChat> self(this);
    history->Request(channels.front(), [self](const std::vector<Clan::ChannelMsg>* records, const std::string*) {
        // A resubscription before the first answer starts a second read. Whichever answer comes
        // first flushes the lists, and this test drops the other, so the history is not shown
        // twice.
        if (!self || !self->isFirstTime) return;
        if (records) {
            for (const Clan::ChannelMsg& m : *records) {
                // The two lists run in parallel, so a missing sender or text is stored as an empty
                // string to keep the positions matched.
                self->sendersRecord.push_back(m.Sender.value_or(std::string()));
                self->messagesRecord.push_back(m.Message.value_or(std::string()));
            }
        }
        self->FlushRecords();
    });
}

void ClanPvPChat::FlushRecords() {
    // From here on OnGetMessages passes messages straight to the handler. The held lists are
    // emptied even when there is no handler to take them.
    isFirstTime = false;
    if (handlerPublishMessage && !sendersRecord.empty()) handlerPublishMessage->ReceveListChat(sendersRecord, messagesRecord);
    sendersRecord.clear();
    messagesRecord.clear();
}

void ClanPvPChat::OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                                const std::vector<std::string>& payloads) {
    // Only the current match's channel is shown; messages from another one are dropped.
    if (channel != channel_) return;
    if (isFirstTime) {
        sendersRecord.insert(sendersRecord.end(), senders.begin(), senders.end());
        messagesRecord.insert(messagesRecord.end(), payloads.begin(), payloads.end());
        return;
    }
    if (handlerPublishMessage) handlerPublishMessage->ReceveListChat(senders, payloads);
}

void ClanPvPChat::OnPrivateMessage(const std::string& sender, const std::string& payload, const std::string&) {
    RecivePrivateMessage(sender, payload);
}

void ClanPvPChat::OnStatusUpdate(const std::string& who, int status, bool, const std::string&) { StatusOf(who, status); }

// A refusal is only logged: the operation is not repeated, and userState stays as it was.
void ClanPvPChat::OnRefused(const std::string& operation, const std::string& reason, int64_t retryAfterMs) {
    engine::Log::Info("Clan lobby: the chat service refused " + operation + " (" + reason + ", retry in " +
                      std::to_string(retryAfterMs) + " ms)");
}

void ClanPvPChat::StatusOf(const std::string& who, int status) {
    const std::optional<UserPvPClan> member = clan_duel::ParseUser(who);
    if (!member) return;
    if (handlerListUserClan) handlerListUserClan->UpdateStatus(*member, status);
    // A partner who goes offline is treated like one who refuses. userTarget can outlast the
    // handshake, but in the Online state RejectRoom then only hides the overlay.
    if (status == static_cast<int>(State::Offline) && userTarget && clan_duel::Equal(*userTarget, member)) RejectRoom();
}

bool ClanPvPChat::FromPartner(const UserPvPClan& sender) const { return userTarget && clan_duel::Equal(sender, *userTarget); }

void ClanPvPChat::Challenge(const UserPvPClan& target, int rowStatus) {
    if (userState != State::Online) return;  // busy or out of turns: the row shows no button
    // The row's last known status must be Online too, so members who are busy or out of turns are
    // not invited.
    if (rowStatus != static_cast<int>(State::Online)) return;
    SendPrivateMusic(clan_duel::ToJson(target), clan_duel::kInvite);
    SetUserStatus(State::SendRequest);
    if (roomManager) roomManager->OnClickCreate(target.id);
    // Replies count only from now on, as FromPartner answers false while no target is set.
    userTarget = target;
    if (privateMessage) privateMessage->ShowWaitingEnemyAccept(target);
}

void ClanPvPChat::RecivePrivateMessage(const std::string& sender, const std::string& message) {
    const std::optional<UserPvPClan> from = clan_duel::ParseUser(sender);
    if (!from || from->id == GAMESTATE::user_id) return;  // the echo of our own message, or not a member
    const std::optional<clan_duel::DataMessagePrivate> body = clan_duel::ParsePrivate(message);
    if (!body) return;
    switch (body->type) {
        case clan_duel::kRefuse:
            // Only the partner of the handshake in progress can end it.
            if (FromPartner(*from)) RejectRoom();
            break;
        case clan_duel::kAccept:
            if (FromPartner(*from)) AcceptRoom(*from);
            break;
        case clan_duel::kInvite:
            // Invitations come only from the opponent clan, and reach only a free member.
            if (userState == State::Online && from->idClan != user.idClan) {
                // Reached only by a free member. If two members invite each other at the same
                // moment, both are already in SendRequest and neither invitation is shown.
                ShowInvite(*from);
                userTarget = from;
            }
            break;
        default: break;
    }
}

void ClanPvPChat::ShowInvite(const UserPvPClan& thisUser) {
    SetUserStatus(State::WaitRespone);
    // Connecting starts while the invited member is still deciding, and the result is ignored
    // here.
    PvPGameFlowHandler::Instance()->Connect([](bool) {}, kConnectDelay);
    if (privateMessage) privateMessage->ShowWaitingToAccept(thisUser);
}

void ClanPvPChat::AcceptRoom(const UserPvPClan& sender) {
    // The invited member answers twice (when it accepts and once it has asked to join); the
    // challenger takes the first, and the room starts the match either way.
    if (userState != State::SendRequest) return;
    OnShowWaiting("Connecting to Opponent...");
    // A timer left from an earlier acceptance could otherwise close this new overlay too soon.
    CancelInvoke("hideWaiting");
    SetUserStatus(State::Playing);
    if (privateMessage && privateMessage->WaitingEnemyAccept) privateMessage->WaitingEnemyAccept->SetActive(false);
    GAMESTATE::dataEndClanPvP.opName = sender.name;
    GAMESTATE::dataEndClanPvP.opUserId = sender.id;
    engine::Ref<ClanPvPChat> self(this);
    // Takes the overlay down after 10 seconds if nothing has hidden it before. The reference
    // covers the case that the lobby is gone by then.
    Invoke("hideWaiting", kAcceptOverlaySeconds, [self] {
        if (self) self->HideWaiting();
    });
}

// Ends the handshake according to how far it got: a challenger still waiting cancels, an invited
// member rejects, and a member already in Playing leaves and asks for Online again, which may
// become Out_Of_Turn. In other states only the overlay is hidden, so a late or repeated refusal
// changes nothing else.
void ClanPvPChat::RejectRoom() {
    HideWaiting();
    if (!privateMessage) return;
    switch (userState) {
        case State::Playing:
            privateMessage->Leave();
            SetUserStatus(State::Online);
            break;
        case State::SendRequest: privateMessage->Cancel(); break;
        case State::WaitRespone: privateMessage->ClickReject(); break;
        default: break;
    }
}

void ClanPvPChat::OnShowWaiting(const std::string& message) {
    if (watingString) watingString->SetText(message);
    if (popupWating) popupWating->SetActive(true);
}

void ClanPvPChat::HideWaiting() {
    if (popupWating) popupWating->SetActive(false);
}

void ClanPvPChat::ActionBack() {
    // Going back is ignored during a handshake or match, for example while an invitation is
    // unanswered; the member has to end that first.
    if (Busy(userState)) return;
    WaitScene::Instance()->LoadScene(scene_names::kClanHome);
}
