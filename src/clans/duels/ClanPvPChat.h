#pragma once
// The clan duel lobby's connection to the chat service and its state machine. The lobby speaks as
// the member's duel identity, watches the opponent clan's members (and its own clan-mates, so that
// both lists show who is in the lobby), joins the match's channel and
// publishes its state as the member's online status. A duel is agreed over private messages:
// invitation, acceptance, refusal. Only the partner of the handshake in progress is listened to
// for answers (the server stamps every sender), and a busy member drops invitations unanswered.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat/ChatClient.h"
#include "backend/ClanRecords.h"
#include "clans/duels/ClanDuel.h"
#include "engine/Object.h"
#include "framework/Singleton.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class ClanRoomManager;
class HandlerListChat;
class HandlerListUserClan;
class UiPrivateMessage;

class ClanPvPChat : public Singleton<ClanPvPChat>, public ChatClient::Listener {
public:
    using State = clan_duel::ChatUserState;
    static constexpr int HistoryLengthToFetch = 30;
    // The lobby's own application version on the chat service (the home chat's is "1.1").
    static constexpr const char* kLobbyVersion = "1.0";
    static constexpr const char* kChatAppId = "voidrush-chat";

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void Connect();
    void Reconnect() { Connect(); }
    // Online becomes Out_Of_Turn when the member cannot pay the next duel.
    void SetUserStatus(State status);
    static bool CheckValidatePlay();
    void SendPublicMessage(const std::string& message);
    void SendPrivateMusic(const std::string& targetUser, int type);
    void SubsChannleChat(const std::vector<std::string>& channelName);

    // A member row's challenge: `rowStatus` is the state the row last saw published.
    void Challenge(const UserPvPClan& target, int rowStatus);
    void RecivePrivateMessage(const std::string& sender, const std::string& message);
    void ShowInvite(const UserPvPClan& thisUser);
    void AcceptRoom(const UserPvPClan& sender);
    void RejectRoom();
    // A watched member's state: the member list, and the partner gone offline ends the handshake.
    void StatusOf(const std::string& user, int status);

    void OnShowWaiting(const std::string& message);
    void HideWaiting();
    void OnHideWaiting() { HideWaiting(); }
    // The back key: stays while a duel is being agreed, else the clan home.
    void ActionBack();

    // Chat-service notices.
    void OnConnected() override;
    void OnDisconnected(const std::string& reason) override;
    void OnSubscribed(const std::vector<std::string>& channels) override;
    void OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                       const std::vector<std::string>& payloads) override;
    void OnPrivateMessage(const std::string& sender, const std::string& payload, const std::string& channel) override;
    void OnStatusUpdate(const std::string& user, int status, bool gotMessage, const std::string& message) override;
    void OnRefused(const std::string& operation, const std::string& reason, int64_t retryAfterMs) override;

    engine::GameObject* popupWating = nullptr;
    engine::Text* watingString = nullptr;
    engine::GameObject* reConnect = nullptr;
    ClanRoomManager* roomManager = nullptr;
    HandlerListChat* handlerPublishMessage = nullptr;
    HandlerListUserClan* handlerListUserClan = nullptr;
    UiPrivateMessage* privateMessage = nullptr;

    State userState = State::Offline;
    std::string nameUser;
    bool isFirstTime = true;
    UserPvPClan user;
    std::optional<UserPvPClan> userTarget;
    std::vector<std::string> sendersRecord;
    std::vector<std::string> messagesRecord;
    // The own clan's other members' identities, read from the clan server once the lobby is
    // connected, and watched on every connection after.
    std::vector<std::string> clanMates;
    ChatClient* client() { return chatClient_.get(); }
    const std::string& channel() const { return channel_; }

    static void BuildScene();

private:
    void FlushRecords();
    void WatchClanMates();
    bool FromPartner(const UserPvPClan& sender) const;
    std::unique_ptr<ChatClient> chatClient_;
    std::string channel_;
};
