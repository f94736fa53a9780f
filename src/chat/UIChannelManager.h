#pragma once
// Routes what the chat handler receives to the panel's views: a batch of a default channel to
// its public view, anything else to a private conversation, opened on demand with its chat head.
// Chat heads are ordered most recently active first; a message from somebody else in a
// conversation whose tab is not selected moves its head to the top with a badge.
#include <map>
#include <string>
#include <vector>

#include "chat/ChatRecords.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Resources.h"

namespace engine {
class Button;
class GameObject;
class RawImage;
class Text;
class Toggle;
class ToggleGroup;
class Transform;
}  // namespace engine

class UIChatChannel;
class UIChatHeadItem;

// Base of chat heads and friend rows: the user and the presence text.
class UIChatUser : public engine::Component {
public:
    ChatUserData info;
    engine::Ref<engine::Text> onlineStateText;
    StatusData mStatusData;
    bool hasStatus = false;

    void ShowStatus();
    void OnFriendStatusUpdate(const StatusData& status);
};

class UIChatHeadItem : public UIChatUser {
public:
    engine::Ref<engine::RawImage> avarta;
    engine::Ref<engine::Text> nickNameText;
    engine::Ref<engine::Button> addFriendButton, deleteButton;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::GameObject> notification;
    bool ForceToggleState = false;
    bool isFriend = false;

    void SetData(const ChatUserData& user, bool friendNow);
    void UpdateFriendState(bool friendNow);
    void MoveToTop(bool showNoti);
    void SetToggleGroup(engine::ToggleGroup* group);
    void SetToggleState(bool isOn);
    void HideNotification();
    void OnToggleClick(bool isOn);
    void OnDeleteConversationClick();
    void OnAddFriendClick();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::pair<int, int>> listeners_;
};

struct IndividualChannelInfo {
    ChatUserData userData;
    engine::Ref<UIChatChannel> chatChannel;
    engine::Ref<UIChatHeadItem> chatHead;
};

class UIChannelManager : public engine::Component {
public:
    // The public views: 0 the world's, 1 the clan's, and a further one where a screen carries it.
    std::vector<engine::Ref<UIChatChannel>> publicChannels;
    int publicChannelLimitMesssage = 30;
    int privateChannelLimitMesssage = 20;
    const engine::Template* privateChannelTemplate = nullptr;
    engine::Ref<engine::Transform> privateChannelParent;
    const engine::Template* chatHeadTemplate = nullptr;
    engine::Ref<engine::Transform> chatHeadContent;
    engine::Ref<engine::ToggleGroup> chatHeadToggleGroup;
    engine::Ref<engine::Toggle> chatTabToggle;
    int activeChatHeadIndex = 0;
    std::map<std::string, IndividualChannelInfo> actIndivChannel;

    void LoadStart();
    // Only `front` of the public views and the conversations is in sight.
    void ShowOnly(UIChatChannel* front);
    void OnGetMessages(const ChannelData& channel, std::vector<ChatUserData>& senders, std::vector<MessageData>& messages);
    void OnGetPrivateMessages(const ChannelData& channel, const ChatUserData& sender, const MessageData& message);
    void UpdatePrivateChannel(const ChannelData& channel, const std::vector<ChatUserData>& senders,
                              const std::vector<MessageData>& messages);
    UIChatChannel* InstantiateNewPrivateChannel(const ChannelData& channel, const std::vector<ChatUserData>& senders,
                                                const std::vector<MessageData>& messages);
    void ShowOrCreatePrivateChannel(const ChannelData& channel);
    void ClosePrivateChannel(const ChannelData& channel);
    void ShowWorldChannel();
    void ShowCountryChannel();
    void UpdateWorldChannel(const std::vector<ChatUserData>& senders, const std::vector<MessageData>& messages);
    void UpdateCountryChangel(const std::vector<ChatUserData>& senders, const std::vector<MessageData>& messages);
    // One message into the further public view, when the screen carries one.
    void UpdatePrivateChannel(const ChatUserData& user, const MessageData& message);
    // The open conversation with a partner's chat id, or nullptr.
    UIChatChannel* Conversation(const std::string& partnerId) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowPublic(std::size_t index);
    int publishListener_ = 0, privateListener_ = 0, deleteListener_ = 0, clickListener_ = 0;
};
