#pragma once
// The home chat's one connection to the chat service: a handler that survives scene changes,
// joins the world channel of the player's country group and, for clan members, the clan channel
// (whose stored history comes from the clan server), publishes to channels, sends and receives
// private messages, keeps the friend list on the device with the friends' presence, and hands
// what it receives to the chat screens through its delegates. Everything runs on the main thread:
// the client is serviced every frame and, while connected, also every 10 seconds.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chat/ChatClient.h"
#include "chat/ChatRecords.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Event.h"
#include "framework/StoredKeys.h"

class LoadChannelHisTory;
namespace Clan {
struct ChannelMsg;
}

class ChatHandler : public engine::Component, public ChatClient::Listener {
public:
    static constexpr char kAppVersion[] = "1.1";
    static constexpr int MAX_FRIEND_PERMISION = 50;
    static constexpr float kKeepAliveSeconds = 10.0f;
    static constexpr float kStatusDelaySeconds = 0.5f;
    // The service's reason for refusing a chat id bound to another player.
    static constexpr char kNotYourIdentity[] = "notYourIdentity";
    // Where an unreadable stored friend list is kept instead of being written over.
    static constexpr const char* kUnreadableFriendListKey = stored_keys::FRIEND_LIST_UNREADABLE;

    // The delegate types (the listener's name for each is On<Type>).
    using GetMessagesEvent = engine::Event<const ChannelData&, std::vector<ChatUserData>&, std::vector<MessageData>&>;
    using GetPrivateMessagesEvent = engine::Event<const ChannelData&, const ChatUserData&, const MessageData&>;
    using FriendStatusUpdateEvent = engine::Event<const StatusData&>;
    using FriendRequestEvent = engine::Event<const ChatUserData&>;

    // The live handler; creates "[ChatMananger]" (kept across scene loads) when there is none.
    static ChatHandler* Instance();
    // The live handler or nullptr.
    static ChatHandler* Existing();
    static void ResetStatics();

    // The world group of a country code (upper-cased first); every code outside the three lists,
    // the placeholder included, is in "BDIDIDIDI".
    static std::string WorldGroupId(const std::string& countryCode);
    // The chat service's address (the server's /chat/v1); empty when none is configured.
    static std::string ServiceUrl();

    // --- connection ---
    void QuickConnect(bool reloadHistory, std::function<void(bool)> callback);
    void RealConnect(const std::string& name, bool reloadHistory, std::function<void(bool)> callback);
    void Connect(const std::string& name, const std::string& socialId, const std::vector<std::string>& channelNames,
                 bool reloadHistory, std::function<void(bool)> callback);
    // Closes the live handler's connection at the app's request (no reconnect prompt).
    static void Disconnected();
    bool IsConnected() const { return isConnected; }

    // --- channels ---
    void SubcribleDefautChannel();
    // Brings the clan channel in line with the stored clan ("clanId"): the channel of a clan the
    // player is no longer in is left and forgotten, and the channel of a clan joined since the
    // connection is added, to be entered with the other default channels.
    void FollowStoredClan();
    void UnsubscribeDefaultChannels();
    void SubscribeChannel(const ChannelData& channel, std::function<void(const std::vector<ChannelData>&)> callback);
    void UnSubscribeChannel(const ChannelData& channel);
    void AddConnectedPrivateChannel(const ChannelData& channel);
    void RemoveConnectedPrivateChannel(const ChannelData& channel);
    const std::vector<ChannelData>& DefaultChannelToJoint() const { return mChannelsToJoinOnConnect; }
    // The clan channel of the last connect, or nullptr without one.
    const ChannelData* ClanChannelInfo() const;
    bool IsPublicChannel(const ChannelData& channel) const;
    bool IsItMe(const ChatUserData& user) const;

    // --- sending ---
    void SendPublishMessage(const ChannelData& channel, MessageData message);
    void SendPrivateMessage(const ChannelData& channel, MessageData message);
    void SendChatMessage(const ChannelData& channel, MessageData message) { SendPrivateMessage(channel, std::move(message)); }
    // Withdraws a play-with-me challenge (`pwmJson` is the challenge's JSON).
    void SendCancelPWM(const ChannelData& channel, bool isPublicChannel, const std::string& pwmJson);
    // Tells the clan about an aid request or gift (`aidJson` is the aid record's JSON): on
    // `channel` when given, else on the clan channel; without either nothing is published.
    // Returns whether it was published.
    bool SendClanAidNotice(const std::string& aidJson, const ChannelData* channel = nullptr);

    const std::string& facebookId() const { return facebookId_; }
    void setFacebookId(const std::string& id) { facebookId_ = id; myInfo.fbId = id; }

    // --- friends ---
    const std::vector<ChatUserData>& FriendList() const { return mFriendListData.friendsList; }
    bool IsFriend(const ChatUserData& user) const;
    void AddFriend(const ChatUserData& user, const std::function<void(bool, const std::string&)>& callback);
    void RemoveFriend(const ChatUserData& user);
    void UpdateFriendData(const ChatUserData& user);
    void AcceptFriend(const ChatUserData& user) { CheckRemoveWaitingRequestFriend(user); }
    void DenyFriendRequest(const ChatUserData& user) { CheckRemoveWaitingRequestFriend(user); }
    bool IsWaitingRequestAccept(const ChatUserData& user) const;
    void CheckRemoveWaitingRequestFriend(const ChatUserData& user);
    void SendFriendRequest(const ChannelData& target, const std::string& greeting);
    int GetFriendStatus(const ChatUserData& user) const;
    void SetPlayingStatus();
    void LoadLocalFriendListData();
    void SaveLocalFriendList(const FriendListData& list);

    // --- history from the clan server ---
    // The clan server's history request (shared with the duel lobby).
    static LoadChannelHisTory* HistoryRequest();

    // --- delegates ---
    GetMessagesEvent PublishMessagesDelegate;
    GetPrivateMessagesEvent PrivateMessagesDelegate;
    FriendStatusUpdateEvent FriendStatusUpdateDelegate;
    FriendRequestEvent FriendRequestDelegate;

    // --- state the screens read ---
    std::unique_ptr<ChatClient> chatClient;
    int mHistoryLengthToFetch = ChatClient::kHistoryLength;
    bool isConnected = false;
    bool forceDisconnect = false;
    ChatUserData myInfo;
    std::string myClanName;
    std::vector<ChannelData> mChannelsToJoinOnConnect;
    std::function<void(bool)> mConnectSuccessCallback;
    std::map<std::string, ChannelData> connectedPrivateChannels;
    std::function<void(const std::vector<ChannelData>&)> OnSubscribedPrivateChannel;
    std::vector<ChatUserData> usersWorld, users;
    std::vector<MessageData> msgWorld, msg;
    std::string nameWorld, nameClan;
    bool firtTimeInit = false;
    FriendListData mFriendListData;
    std::vector<ChatUserData> waitingRequestList;

    // Stored clan history handler (public so the history request's answer can reach it).
    void OnHistory(const std::vector<Clan::ChannelMsg>* records, const std::string* channelName);

    // engine
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // ChatClient::Listener
    void OnConnected() override;
    void OnSubscribed(const std::vector<std::string>& channels) override;
    void OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                       const std::vector<std::string>& payloads) override;
    void OnPrivateMessage(const std::string& sender, const std::string& payload, const std::string& channel) override;
    void OnStatusUpdate(const std::string& user, int status, bool gotMessage, const std::string& message) override;
    void OnRefused(const std::string& operation, const std::string& reason, int64_t retryAfterMs) override;
    void OnDisconnected(const std::string& reason) override;

private:
    static inline engine::Ref<ChatHandler> instance_;

    void Service();
    void HandleFriendRequest(ChatUserData sender, const MessageData& payload);
    void PublishClanBuffer(const std::string& fullName);
    engine::Routine DelayStatus(StatusData status);
    void Watch(const std::vector<std::string>& add, const std::vector<std::string>& remove);
    static void HideLoading();

    std::string facebookId_;
    std::string pendingUrl_;  // the address to connect to once a session token is held
    bool identityRedrawn_ = false;  // a refused chat id was replaced during this connect
    engine::net::WebRequestOperationPtr tokenExchange_;
};
