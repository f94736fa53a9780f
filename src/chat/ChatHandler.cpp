/*
 * Keeps the home chat running over one ChatClient, from choosing the channels to handing messages
 * to the screens. A connect request only stores an address; Service(), run from Update(), a
 * repeating timer and Connect() itself, obtains a session token, opens the connection and then
 * polls it. Polling calls back into the listener methods here, which update the buffers and the
 * friend list and then invoke the delegates. Clan messages have two sources, live frames and
 * stored history, and firtTimeInit holds the live ones back until the history has been answered.
 * The default channel list keeps the world channel at index 0 and the clan channel at index 1, an
 * order several methods rely on.
 */
#include "chat/ChatHandler.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "backend/identity/BackendIdentity.h"
#include "chat/ChatPanelManager.h"
#include "chat/LoadChannelHisTory.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "social/UIInputName.h"
#include "framework/flags/FlagManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/time/WebServiceConfig.h"
#include "liveops/DailyQuestManager.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/FBManager.h"
#include "social/Avatars.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

// Names the repeating timer, so that CancelInvoke stops exactly what InvokeRepeating started.
constexpr char kKeepAlive[] = "ChatKeepAlive";
// The chat application id of the multiplayer settings; the server keeps channels of different
// applications and versions apart.
constexpr char kChatAppId[] = "voidrush-chat";

// A group's id becomes the front part of its world channel's id. The codes are views of string
// literals, which live as long as the program, so nothing here owns text.
struct WorldGroup {
    const char* id;
    std::vector<std::string_view> codes;
};

// Built on the first call and shared afterwards. Codes must be upper case, because WorldGroupId
// compares them with an upper-cased input. A code listed in two groups would resolve to the
// earlier one.
const std::array<WorldGroup, 3>& WorldGroups() {
    static const std::array<WorldGroup, 3> groups = {{
        {"BDIDIDIDA", {"AU", "AT", "CA", "DK", "FR", "DE", "JP", "NZ", "NO", "SE", "CH", "GB", "US"}},
        {"BDIDIDIDB", {"BE", "FI", "HK", "IS", "IE", "IT", "KR", "KW", "LU", "MO", "NL",
                       "PL", "PT", "QA", "RU", "SA", "SG", "ZA", "SP", "TW", "UA", "AE"}},
        {"BDIDIDIDC", {"BS", "BH", "BR", "CL", "CY", "CZ", "EE", "GH", "GR", "HU", "IN", "ID", "IL", "KE",
                       "LT", "MT", "MX", "ML", "NA", "NP", "OM", "PH", "PR", "RO", "SI", "TH", "TR", "VN"}},
    }};
    return groups;
}
constexpr char kOtherGroup[] = "BDIDIDIDI";

using screenkit::Localize;

}  // namespace

// Looks at the cached reference first and searches the scene only when that is empty, storing what
// it finds so that later calls skip the search. It creates nothing, which makes it the right call
// for code that must not bring a handler to life, such as Disconnected().
ChatHandler* ChatHandler::Existing() {
    if (ChatHandler* live = instance_.get()) return live;
    if (ChatHandler* found = engine::FindObjectOfType<ChatHandler>()) instance_ = found;
    return instance_.get();
}

ChatHandler* ChatHandler::Instance() {
    if (ChatHandler* live = Existing()) return live;
    auto* host = engine::GameObject::Create("[ChatMananger]");
    engine::DontDestroyOnLoad(host);
    return host->AddComponent<ChatHandler>();
}

void ChatHandler::ResetStatics() { instance_ = nullptr; }

// The first group containing the code wins. "de" becomes "DE" and gives "BDIDIDIDA"; "unknown"
// becomes "UNKNOWN", matches no list and gives "BDIDIDIDI". The lambda takes unsigned char because
// std::toupper is undefined for negative values, which a plain char can hold for non-ASCII bytes.
std::string ChatHandler::WorldGroupId(const std::string& countryCode) {
    std::string upper = countryCode;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (const auto& group : WorldGroups())
        if (std::find(group.codes.begin(), group.codes.end(), upper) != group.codes.end()) return group.id;
    return kOtherGroup;
}

std::string ChatHandler::ServiceUrl() { return WebServiceConfig::Get(WebServiceConfig::kChatUrl); }

// Keeps a single request component on the handler's own object and reuses it. Going through
// Instance() means that this call may create the handler.
LoadChannelHisTory* ChatHandler::HistoryRequest() {
    ChatHandler* handler = Instance();
    auto* request = handler->gameObject()->GetComponent<LoadChannelHisTory>();
    return request ? request : handler->gameObject()->AddComponent<LoadChannelHisTory>();
}

void ChatHandler::Awake() { instance_ = this; }

void ChatHandler::Update() { Service(); }

// Does one step of connection work and never waits: while a token exchange is running it returns,
// and a later call picks up from there. A non-empty pendingUrl_ is what marks a connect as still
// to be made.
void ChatHandler::Service() {
    if (!chatClient) return;
    if (!pendingUrl_.empty()) {
        // The hello carries the install's session token: fetch one first when none is held.
        if (BackendIdentity::Token().empty() && BackendIdentity::Configured()) {
            // The operation is kept in a member so that repeated calls watch the same exchange
            // instead of starting one each frame. Once it is done it is settled and dropped, and
            // the connect goes ahead with whatever Token() then returns.
            if (!tokenExchange_) tokenExchange_ = BackendIdentity::Acquire();
            if (tokenExchange_ && !tokenExchange_->isDone()) return;
            if (tokenExchange_) BackendIdentity::Settle(tokenExchange_);
            tokenExchange_.reset();
        }
        const std::string url = std::move(pendingUrl_);
        // A moved-from string has no guaranteed content, so it is cleared explicitly. If it stayed
        // non-empty, the next call would connect again.
        pendingUrl_.clear();
        chatClient->Connect(url, BackendIdentity::Token(), kChatAppId, kAppVersion, myInfo.SenderID());
    }
    chatClient->Poll();
}

// The listener is removed before disconnecting, so that the client cannot report the end of the
// connection to a handler that is being destroyed.
void ChatHandler::OnDestroy() {
    if (chatClient) {
        chatClient->SetListener(nullptr);
        chatClient->Disconnect();
    }
}

void ChatHandler::OnApplicationQuit() {
    if (chatClient) chatClient->Disconnect();
}

void ChatHandler::HideLoading() {
    if (auto* wait = WaitScene::Existing()) wait->HideLoading();
}

// --- connection ---

void ChatHandler::QuickConnect(bool reloadHistory, std::function<void(bool)> callback) {
    myClanName = engine::Prefs::GetString(stored_keys::CLAN_NAME, "");
    // Without a network the callback gets false here and no connection state is touched, so an
    // existing client stays as it was.
    if (engine::Device::internetReachability() == engine::NetworkReachability::NotReachable) {
        DialogConfirm::Instance()->Show(Localize("msg_check_internet"));
        if (callback) callback(false);
        return;
    }
    const std::string name = engine::Prefs::GetString(stored_keys::NAME_USER, "");
    const auto* fb = FBManager::Existing();
    // A logged-in FBManager is enough even without a stored name; otherwise the name must be set
    // and differ from the placeholder "NoName".
    if ((fb && fb->isLogin) || (!name.empty() && name != "NoName")) {
        RealConnect(name, reloadHistory, std::move(callback));
        return;
    }
    // The name dialog can outlive this handler, so its callback holds a Ref and checks it before
    // use.
    engine::Ref<ChatHandler> self(this);
    UIInputName::Instance()->Show([self, reloadHistory, callback] {
        if (self) self->RealConnect(engine::Prefs::GetString(stored_keys::NAME_USER, ""), reloadHistory, callback);
    });
    // The caller hears false at once because nothing is connected yet. The dialog holds its own
    // copy of the callback, so the same function can run a second time with the real result once a
    // name has been entered.
    if (callback) callback(false);
}

void ChatHandler::RealConnect(const std::string& name, bool reloadHistory, std::function<void(bool)> callback) {
    WaitScene::Instance()->ShowLoading();
    // World goes in first and clan second. ClanChannelInfo() and FollowStoredClan() find the clan
    // channel by that position.
    std::vector<std::string> names{chat_names::kWorld};
    if (!myClanName.empty()) names.emplace_back(chat_names::kClan);
    Connect(name, GAMESTATE::user_id, names, reloadHistory, [callback](bool ok) {
        HideLoading();
        if (callback) callback(ok);
        // The panel is shown after the caller's callback, so whatever the callback sets up is in
        // place by then.
        if (ok) {
            if (ChatPanelManager* panel = ChatPanelManager::Instance.get()) panel->Show();
        }
    });
}

// Starts a fresh session: new client, new channel list, and history marked as not yet fetched. An
// open connection is reused when reloadHistory is false, in which case the given name and channels
// are ignored. Otherwise the outcome arrives later, through OnConnected() or OnDisconnected().
void ChatHandler::Connect(const std::string& name, const std::string& socialId, const std::vector<std::string>& channelNames,
                          bool reloadHistory, std::function<void(bool)> callback) {
    if (isConnected && !reloadHistory) {
        if (callback) callback(true);
        return;
    }
    // Forgetting which channels had their history fetched makes OnSubscribed() request it again,
    // and firtTimeInit holds live clan messages until that answer comes.
    GAMESTATE::firstTimeInitChat.clear();
    firtTimeInit = true;
    myInfo = ChatUserData::Create(name);
    // Must follow the line above: Create() replaces the whole of myInfo, and setFacebookId() then
    // writes the id into the new record as well as into facebookId_.
    setFacebookId(socialId);
    mChannelsToJoinOnConnect.clear();
    for (const auto& channelName : channelNames) {
        if (channelName == chat_names::kWorld) {
            const auto* flags = FlagManager::Existing();
            const std::string country = flags ? flags->GetMyContryCode() : std::string("unknown");
            // The group id gets the suffix "0": country "US" gives the channel id "BDIDIDIDA0".
            // When there is no FlagManager, "unknown" leads to "BDIDIDIDI0".
            mChannelsToJoinOnConnect.emplace_back(WorldGroupId(country) + "0", chat_names::kWorld);
        } else if (channelName == chat_names::kClan) {
            const std::string clanId = engine::Prefs::GetString(stored_keys::CLAN_CHANNEL_ID, "");
            // A clan without a stored channel id is left out, so the list can hold the world
            // channel alone.
            if (!clanId.empty()) mChannelsToJoinOnConnect.emplace_back(clanId, chat_names::kClan);
        }
    }
    mConnectSuccessCallback = std::move(callback);
    identityRedrawn_ = false;
    // The earlier client is dropped without a goodbye; its server side times out.
    if (chatClient) chatClient->SetListener(nullptr);
    chatClient = std::make_unique<ChatClient>();
    chatClient->SetListener(this);
    isConnected = false;
    const std::string url = ServiceUrl();
    if (url.empty()) {
        // An offline game has no chat to reach: the player is told, and the next press asks again.
        engine::Log::Warning("Chat: no chat service is configured; not connecting");
        pendingUrl_.clear();
        HideLoading();
        // The callback is moved out and the member emptied before the call, so a callback that
        // starts another Connect() does not have its new callback wiped afterwards.
        auto refused = std::move(mConnectSuccessCallback);
        mConnectSuccessCallback = nullptr;
        DialogConfirm::Instance()->Show(Localize("chat_no_service"));
        if (refused) refused(false);
        return;
    }
    pendingUrl_ = url;
    // Drops an exchange left from an earlier connect, so that this one does not wait on it.
    // Service() is then called directly to start without waiting for the next frame.
    tokenExchange_.reset();
    Service();
}

void ChatHandler::Disconnected() {
    ChatHandler* handler = Existing();
    if (!handler || !handler->chatClient || !handler->isConnected) return;
    // Set before Disconnect(), because OnDisconnected() reads it to skip the reconnect prompt and
    // then resets it. The isConnected check above keeps the flag from being raised when there is
    // no connection to close.
    handler->forceDisconnect = true;
    if (auto* avatars = FBAvatarDownloader::Existing()) avatars->FlushCache();
    handler->chatClient->Disconnect();
}

void ChatHandler::OnConnected() {
    HideLoading();
    // Cancelling first keeps a second connect from leaving two timers running.
    CancelInvoke(kKeepAlive);
    isConnected = true;
    // The list has to be loaded before the loop below, which watches each friend found in it.
    LoadLocalFriendListData();
    // Friends are watched by their chat id alone, so that a friend who changed name is still reported.
    for (const auto& f : mFriendListData.friendsList) Watch({f.id}, {});
    chatClient->SetOnlineStatus(ChatClient::kStatusOnline);
    // Runs a copy, so the callback may replace mConnectSuccessCallback while it is executing.
    if (auto callback = mConnectSuccessCallback) callback(true);
    engine::Ref<ChatHandler> self(this);
    InvokeRepeating(kKeepAlive, 0.0f, kKeepAliveSeconds, [self] { if (self) self->Service(); });
}

void ChatHandler::OnDisconnected(const std::string& reason) {
    engine::Log::Info("Chat: disconnected (" + reason + ")");
    CancelInvoke(kKeepAlive);
    isConnected = false;
    // A chat id restored from another player's cloud save is bound to that player: this install
    // draws its own and says hello again (once per connect, so a refusal never loops).
    if (reason == kNotYourIdentity && !identityRedrawn_ && !ServiceUrl().empty()) {
        identityRedrawn_ = true;
        engine::Log::Warning("Chat: the stored chat id belongs to another player; drawing a new one");
        // The stored id is emptied before Create() builds the new record. That record replaces
        // myInfo entirely, so the Facebook id is put back afterwards.
        engine::Prefs::SetString(stored_keys::CHAT_ID, "");
        myInfo = ChatUserData::Create(myInfo.name);
        myInfo.fbId = facebookId_;
        // Only the address is set here. The next Service() call connects, outside this callback
        // from the client. Returning before HideLoading() leaves the loading display up during the
        // second attempt.
        pendingUrl_ = ServiceUrl();
        return;
    }
    HideLoading();
    if (forceDisconnect) {
        forceDisconnect = false;
        return;
    }
    // The reconnect prompt appears on the home screen only; elsewhere the connection ends without
    // a dialog. Accepting passes reloadHistory as true, so Connect() builds a new client.
    if (ItemManager::isHome) {
        engine::Ref<ChatHandler> self(this);
        DialogConfirm::Instance()->Show(
            Localize("text_disconnect_chat_msg"),
            [self] { if (self) self->QuickConnect(true, nullptr); },
            [] { if (ChatPanelManager* panel = ChatPanelManager::Instance.get()) panel->OnHideClick(); });
    }
}

void ChatHandler::OnRefused(const std::string& operation, const std::string& reason, int64_t retryAfterMs) {
    engine::Log::Warning("Chat: the service refused " + operation + ": " + reason +
                         (retryAfterMs > 0 ? " (wait " + std::to_string(retryAfterMs) + " ms)" : ""));
}

// --- channels ---

void ChatHandler::FollowStoredClan() {
    myClanName = engine::Prefs::GetString(stored_keys::CLAN_NAME, "");
    if (mChannelsToJoinOnConnect.empty()) return;  // not connected yet: the connect reads the stored clan
    const std::string stored = engine::Prefs::GetString(stored_keys::CLAN_CHANNEL_ID, "");
    // With the clan channel "c1" in the list and "c2" stored, "c1" is cut off and unsubscribed
    // here, and the next step appends "c2". With nothing stored, "c1" is only left. When both are
    // equal neither step does anything.
    if (mChannelsToJoinOnConnect.size() >= 2 && mChannelsToJoinOnConnect[1].id != stored) {
        // A copy, not a reference: resize() destroys the element, and its name is still needed to
        // unsubscribe.
        const ChannelData old = mChannelsToJoinOnConnect[1];
        mChannelsToJoinOnConnect.resize(1);
        if (chatClient && isConnected) chatClient->Unsubscribe({old.ToChannelInfo()});
    }
    if (mChannelsToJoinOnConnect.size() == 1 && !stored.empty()) {
        mChannelsToJoinOnConnect.emplace_back(stored, chat_names::kClan);  // entered with the defaults
    }
}

void ChatHandler::SubcribleDefautChannel() {
    // Updates the list first, so that a clan joined or left since the connect is respected in the
    // subscription that follows.
    FollowStoredClan();
    if (!chatClient || mChannelsToJoinOnConnect.empty()) return;
    std::vector<std::string> names;
    for (const auto& c : mChannelsToJoinOnConnect) names.push_back(c.ToChannelInfo());
    chatClient->Subscribe(names, mHistoryLengthToFetch);
}

void ChatHandler::UnsubscribeDefaultChannels() {
    if (!chatClient || mChannelsToJoinOnConnect.empty()) return;
    std::vector<std::string> names;
    for (const auto& c : mChannelsToJoinOnConnect) names.push_back(c.ToChannelInfo());
    chatClient->Unsubscribe(names);
}

// The callback is stored before the request goes out, so that OnSubscribed() finds it when the
// answer arrives. A later call replaces it. The channel is recorded at once, without waiting for
// the server's answer.
void ChatHandler::SubscribeChannel(const ChannelData& channel, std::function<void(const std::vector<ChannelData>&)> callback) {
    OnSubscribedPrivateChannel = std::move(callback);
    if (chatClient) chatClient->Subscribe({channel.ToChannelInfo()}, mHistoryLengthToFetch);
    AddConnectedPrivateChannel(channel);
}

void ChatHandler::UnSubscribeChannel(const ChannelData& channel) {
    if (chatClient) chatClient->Unsubscribe({channel.ToChannelInfo()});
    RemoveConnectedPrivateChannel(channel);
}

// Entries are keyed by channelName, so adding a name again overwrites the earlier entry.
void ChatHandler::AddConnectedPrivateChannel(const ChannelData& channel) { connectedPrivateChannels[channel.channelName] = channel; }
void ChatHandler::RemoveConnectedPrivateChannel(const ChannelData& channel) { connectedPrivateChannels.erase(channel.channelName); }

// The pointer refers into mChannelsToJoinOnConnect. Connect() and FollowStoredClan() change that
// vector, so use the result right away and do not keep it.
const ChannelData* ChatHandler::ClanChannelInfo() const {
    return mChannelsToJoinOnConnect.size() >= 2 ? &mChannelsToJoinOnConnect[1] : nullptr;
}

bool ChatHandler::IsPublicChannel(const ChannelData& channel) const {
    return std::any_of(mChannelsToJoinOnConnect.begin(), mChannelsToJoinOnConnect.end(),
                       [&](const ChannelData& c) { return c.id == channel.id; });
}

bool ChatHandler::IsItMe(const ChatUserData& user) const { return user.id == myInfo.id; }

// Requests stored history for each channel that is neither a world channel nor already fetched
// since the last Connect(), then tells the waiting SubscribeChannel() caller.
void ChatHandler::OnSubscribed(const std::vector<std::string>& channels) {
    engine::Ref<ChatHandler> self(this);
    for (const auto& full : channels) {
        const auto& fetched = GAMESTATE::firstTimeInitChat;
        if (std::find(fetched.begin(), fetched.end(), full) != fetched.end()) continue;
        if (full.find(chat_names::kWorld) != std::string::npos) continue;
        HistoryRequest()->Request(full, [self](const std::vector<Clan::ChannelMsg>* records, const std::string* name) {
            if (self) self->OnHistory(records, name);
        });
    }
    if (OnSubscribedPrivateChannel) {
        std::vector<ChannelData> parsed;
        for (const auto& full : channels) parsed.push_back(ChannelData::Parse(full));
        // Called through a copy, because the callback may itself call SubscribeChannel() and
        // replace the member while it is running.
        auto callback = OnSubscribedPrivateChannel;
        callback(parsed);
        firtTimeInit = false;
    }
}

void ChatHandler::PublishClanBuffer(const std::string& fullName) {
    if (PublishMessagesDelegate.listenerCount() == 0) return;
    PublishMessagesDelegate.Invoke(ChannelData::Parse(fullName), users, msg);
}

// Merges the clan server's answer into the clan buffers and lets live clan messages through again.
// Null arguments mean that the request failed: the channel is not marked as fetched, so a later
// subscription asks again, and messages held so far are published if both channel names are known.
void ChatHandler::OnHistory(const std::vector<Clan::ChannelMsg>* records, const std::string* channelName) {
    if (!records || !channelName) {
        if (!nameClan.empty() && !nameWorld.empty()) PublishClanBuffer(nameClan);
        firtTimeInit = false;
        return;
    }
    const ChannelData channel = ChannelData::Parse(*channelName);
    const bool isClan = channel.channelName == chat_names::kClan;
    if (!records->empty()) {
        if (isClan) {
            std::vector<ChatUserData> senders;
            std::vector<MessageData> payloads;
            for (const auto& r : *records) {
                auto payload = MessageData::Parse(r.Message.value_or(""));
                // An unreadable record is skipped before its sender is added, which keeps
                // senders[i] and payloads[i] describing the same message.
                if (!payload) {
                    engine::Log::Warning("Chat: a stored clan message is not readable; skipped");
                    continue;
                }
                senders.push_back(ChatUserData::Parse(r.Sender.value_or("")));
                payloads.push_back(std::move(*payload));
            }
            // Stored messages go in front of the live ones that arrived while the request was
            // running. Two stored and one live message end up as stored, stored, live.
            users.insert(users.begin(), senders.begin(), senders.end());
            msg.insert(msg.begin(), payloads.begin(), payloads.end());
            PublishClanBuffer(*channelName);
            firtTimeInit = false;
        }
        GAMESTATE::firstTimeInitChat.push_back(*channelName);
        return;
    }
    GAMESTATE::firstTimeInitChat.push_back(*channelName);
    // An empty history also ends the waiting; otherwise live clan messages would stay held back.
    if (isClan) firtTimeInit = false;
}

// Appends to the world or clan buffers and passes the delegate the whole buffer, not just the new
// messages. The references are not const, so a listener can remove what it has taken. With no
// listener, or on another kind of channel, nothing is buffered.
void ChatHandler::OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                                const std::vector<std::string>& payloads) {
    if (PublishMessagesDelegate.listenerCount() == 0) return;
    const ChannelData parsed = ChannelData::Parse(channel);
    const bool world = parsed.channelName == chat_names::kWorld;
    const bool clan = parsed.channelName == chat_names::kClan;
    if (!world && !clan) return;
    auto& bufferUsers = world ? usersWorld : users;
    auto& bufferMsgs = world ? msgWorld : msg;
    (world ? nameWorld : nameClan) = channel;
    // The shorter list sets the count: three senders and two payloads give two messages, and
    // neither list is read past its end.
    const std::size_t n = std::min(senders.size(), payloads.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto payload = MessageData::Parse(payloads[i]);
        if (!payload) {
            engine::Log::Warning("Chat: a message on " + channel + " is not readable; skipped");
            continue;
        }
        bufferUsers.push_back(ChatUserData::Parse(senders[i]));
        bufferMsgs.push_back(std::move(*payload));
    }
    // The messages are already in the buffer at this point and are only not announced. OnHistory()
    // puts the stored ones in front of them and publishes both together.
    if (clan && firtTimeInit) return;
    PublishMessagesDelegate.Invoke(parsed, bufferUsers, bufferMsgs);
}

// --- sending ---

void ChatHandler::SendPublishMessage(const ChannelData& channel, MessageData message) {
    if (!facebookId_.empty()) message.fbId = facebookId_;
    if (chatClient) chatClient->PublishMessage(channel.ToChannelInfo(), message.ToMessage(), channel.channelName == chat_names::kClan);
    // isGoChat is cleared after use, so one raised flag counts one message toward the quest.
    if (DailyQuestManager::isGoChat) {
        DailyQuestManager::UpdateData(1, TypeDailyQuest::PVP, 26);
        DailyQuestManager::isGoChat = false;
    }
}

void ChatHandler::SendPrivateMessage(const ChannelData& channel, MessageData message) {
    if (!facebookId_.empty()) message.fbId = facebookId_;
    if (chatClient) chatClient->SendPrivateMessage(channel.ToChannelInfo(), message.ToMessage());
}

void ChatHandler::SendCancelPWM(const ChannelData& channel, bool isPublicChannel, const std::string& pwmJson) {
    MessageData message(MessageCmd::CancelPWM, pwmJson);
    if (isPublicChannel)
        SendPublishMessage(channel, std::move(message));
    else
        SendPrivateMessage(channel, std::move(message));
}

bool ChatHandler::SendClanAidNotice(const std::string& aidJson, const ChannelData* channel) {
    const ChannelData* target = channel ? channel : ClanChannelInfo();
    if (!target) return false;
    SendPublishMessage(*target, MessageData(MessageCmd::ClanAid, aidJson));
    return true;
}

void ChatHandler::OnPrivateMessage(const std::string& sender, const std::string& payload, const std::string& channel) {
    // "own:partner" for both ends: the second field is the partner.
    const auto colon = channel.find(':');
    // "A:B" gives "B"; a name without a colon is used whole. Because the partner is taken from the
    // channel, a message the player sent is filed under the same conversation as the replies.
    const std::string partner = colon == std::string::npos ? channel : channel.substr(colon + 1);
    ChannelData partnerChannel = ChannelData::Parse(partner);
    ChatUserData from = ChatUserData::Parse(sender);
    auto message = MessageData::Parse(payload);
    if (!message) {
        engine::Log::Warning("Chat: a private message is not readable; skipped");
        return;
    }
    // Handled before the listener check below, so a request is recorded even while no screen is
    // listening for private messages.
    if (message->cmd == MessageCmd::FriendRequest) {
        HandleFriendRequest(std::move(from), *message);
        return;
    }
    if (PrivateMessagesDelegate.listenerCount() == 0) return;
    partnerChannel.fbId = message->fbId;
    PrivateMessagesDelegate.Invoke(partnerChannel, from, *message);
}

// --- friends ---

void ChatHandler::Watch(const std::vector<std::string>& add, const std::vector<std::string>& remove) {
    if (!chatClient) return;
    if (!add.empty()) chatClient->AddFriends(add);
    if (!remove.empty()) chatClient->RemoveFriends(remove);
}

bool ChatHandler::IsFriend(const ChatUserData& user) const {
    const auto& list = mFriendListData.friendsList;
    return std::any_of(list.begin(), list.end(), [&](const ChatUserData& f) { return f.IsSameUser(user); });
}

// Adds a new friend or refreshes a known one. For a user already in the list the stored entry is
// replaced and saved only if the new data carries a Facebook id, and the callback is not called.
void ChatHandler::AddFriend(const ChatUserData& user, const std::function<void(bool, const std::string&)>& callback) {
    if (static_cast<int>(mFriendListData.friendsList.size()) > MAX_FRIEND_PERMISION) {
        if (callback) callback(false, "Reach max friend");
        return;
    }
    if (IsFriend(user)) {
        if (user.fbId.empty()) return;
        UpdateFriendData(user);
        SaveLocalFriendList(mFriendListData);
        return;
    }
    // Runs before the list changes, so a callback that reads FriendList() does not see the new
    // friend yet.
    if (callback) callback(true, "");
    Watch({user.id}, {});
    CheckRemoveWaitingRequestFriend(user);
    mFriendListData.friendsList.push_back(user);
    SaveLocalFriendList(mFriendListData);
}

void ChatHandler::RemoveFriend(const ChatUserData& user) {
    auto& list = mFriendListData.friendsList;
    auto it = std::find_if(list.begin(), list.end(), [&](const ChatUserData& f) { return f.IsSameUser(user); });
    if (it == list.end()) return;
    // The watch is ended with the id from the stored entry, which must be read before the entry is
    // erased. Erasing comes last also because `user` may be a reference into this same list, for
    // instance one taken from FriendList().
    Watch({}, {it->id});
    CheckRemoveWaitingRequestFriend(user);
    list.erase(it);
    SaveLocalFriendList(mFriendListData);
}

void ChatHandler::UpdateFriendData(const ChatUserData& user) {
    auto& list = mFriendListData.friendsList;
    auto it = std::find_if(list.begin(), list.end(), [&](const ChatUserData& f) { return f.IsSameUser(user); });
    if (it != list.end()) *it = user;
}

bool ChatHandler::IsWaitingRequestAccept(const ChatUserData& user) const {
    return std::any_of(waitingRequestList.begin(), waitingRequestList.end(),
                       [&](const ChatUserData& w) { return w.IsSameUser(user); });
}

void ChatHandler::CheckRemoveWaitingRequestFriend(const ChatUserData& user) {
    auto it = std::find_if(waitingRequestList.begin(), waitingRequestList.end(),
                           [&](const ChatUserData& w) { return w.IsSameUser(user); });
    if (it != waitingRequestList.end()) waitingRequestList.erase(it);
}

void ChatHandler::SendFriendRequest(const ChannelData& target, const std::string& greeting) {
    SendPrivateMessage(target, MessageData(MessageCmd::FriendRequest, greeting));
}

// Someone who is not in the list gets 0, the same number as ChatClient::kStatusOffline, so the
// result alone does not tell a stranger from an offline friend.
int ChatHandler::GetFriendStatus(const ChatUserData& user) const {
    for (const auto& f : mFriendListData.friendsList)
        if (f.IsSameUser(user)) return f.status;
    return 0;
}

void ChatHandler::SetPlayingStatus() {
    if (chatClient) chatClient->SetOnlineStatus(6);
}

// Replaces the list in memory with the stored one. OnConnected() calls it on each connect, so a
// change to the list has to be saved to survive a reconnect.
void ChatHandler::LoadLocalFriendListData() {
    const std::string stored = engine::Prefs::GetString(stored_keys::FRIEND_LIST_B, "");
    auto parsed = FriendListData::TryParse(stored);
    if (!parsed) {
        // Kept aside before the next save writes over it, so a damaged list can still be mended.
        engine::Log::Error("Chat: the stored friend list is not readable; kept as \"" + std::string(kUnreadableFriendListKey) +
                           "\" and starting from an empty one");
        engine::Prefs::SetString(kUnreadableFriendListKey, stored);
    }
    mFriendListData = parsed ? std::move(*parsed) : FriendListData{};
}

void ChatHandler::SaveLocalFriendList(const FriendListData& list) {
    engine::Prefs::SetString(stored_keys::FRIEND_LIST_B, list.ToJson());
}

// Ignores requests from friends, from the player and from anyone already waiting, so repeated
// requests leave one entry. The Facebook id comes from the message, and the request stays in
// waitingRequestList even when nobody is listening.
void ChatHandler::HandleFriendRequest(ChatUserData sender, const MessageData& payload) {
    if (IsFriend(sender) || IsItMe(sender) || IsWaitingRequestAccept(sender)) return;
    sender.fbId = payload.fbId;
    waitingRequestList.push_back(sender);
    if (FriendRequestDelegate.listenerCount() > 0) FriendRequestDelegate.Invoke(sender);
}

// The friend's stored status changes at once, while the delegate follows half a second later. A
// screen that calls GetFriendStatus() in between already sees the new value.
void ChatHandler::OnStatusUpdate(const std::string& user, int status, bool gotMessage, const std::string& message) {
    StatusData data;
    data.user = ChatUserData::Parse(user);
    data.status = status;
    data.gotMessage = gotMessage;
    data.message = message;
    for (auto& f : mFriendListData.friendsList) {
        if (f.IsSameUser(data.user)) {
            f.status = status;
            break;
        }
    }
    StartCoroutine(DelayStatus(std::move(data)));
}

// Takes the status by value: the coroutine resumes after the caller's local data is gone, so a
// reference would dangle. Listeners are counted after the wait, so one added during the delay is
// still told.
engine::Routine ChatHandler::DelayStatus(StatusData status) {
    co_await engine::WaitForSeconds{kStatusDelaySeconds};
    if (FriendStatusUpdateDelegate.listenerCount() > 0) FriendStatusUpdateDelegate.Invoke(status);
}
