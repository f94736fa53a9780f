#pragma once
// One tab of the chat panel (the world channel, the clan channel or a private conversation) and
// its message rows. Text and emotion rows are built here; a following text of the same sender is
// added under the last text row. Challenge rows and clan aid rows come from the factories their
// screens install; a challenge that is taken or withdrawn disables every row with its room code.
// Sends go through the view's own rate limiter; the player's own message shows when the service
// echoes it back.
#include <functional>
#include <string>
#include <vector>

#include "chat/ChatRecords.h"
#include "chat/ChatTimeValidator.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class RawImage;
class Text;
class Toggle;
class Transform;
}  // namespace engine

class UIChatChannel;

enum class MessageRowKind { Text, PlayWithMe, ClanAid };

class UIMessageBase : public engine::Component {
public:
    ChatUserData info;
    engine::Ref<engine::Text> userInfo;
    engine::Ref<engine::RawImage> avartar;
    bool isEmotionMsg = false;
    bool isPrivateChannel = false;
    bool isOptMessage = false;

    virtual MessageRowKind Kind() const = 0;
    bool IsOfType(MessageRowKind kind) const { return Kind() == kind; }
    // The room code of a challenge row (empty for other rows) and how such a row is closed.
    virtual std::string RoomCode() const { return {}; }
    virtual void DisablePWM() {}
    // In a public channel, another player's avatar opens the conversation with that player.
    void OnAvatarClick();
    void Delete();
};

class UIMessageItem : public UIMessageBase {
public:
    static constexpr char kUserLineOpt[] = "<color=#fb078b>{0}</color> {1}";
    static constexpr char kEmotionLineOpt[] = "<color=#ffffff>{0} {1}</color>";

    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> emotion;
    engine::Ref<engine::Text> chatMessage;
    engine::Ref<engine::Component> scaler;
    bool isAvatarLoaded = false;

    MessageRowKind Kind() const override { return MessageRowKind::Text; }
    void SetAdapter(const ChatUserData& sender, bool isOptMessage, const MessageData& message, bool isPrivateChannel,
                    const engine::SpriteRef& emotionSprite);
    void AddChatMessage(const MessageData& message);
};

class UIChatChannel : public engine::Component {
public:
    static constexpr std::size_t kPublicTextLimit = 100;

    // Installed by the screens that own those rows: make the row for a message under `content`
    // (named `name`) and fill it, or return nullptr when the message cannot be shown.
    using RowFactory = std::function<UIMessageBase*(UIChatChannel& view, engine::Transform& content, const std::string& name,
                                                    const ChatUserData& sender, const MessageData& message)>;
    static inline RowFactory playWithMeRow;
    static inline RowFactory clanAidRow;
    // The emotion picture of a code (nullptr for none) and the picker; installed by the emotions.
    static inline std::function<engine::SpriteRef(const std::string&)> emotionSprite;
    static inline std::function<void(std::function<void(const std::string&)>)> emotionPicker;
    // The challenge button's steps (bet chooser, checks, the coded room); installed with them.
    static inline std::function<void(UIChatChannel&)> raisePlayWithMe;
    static void ResetStatics();

    ChannelType channelType = ChannelType::World;
    ChannelData channelInfo;
    bool hasChannel = false;
    engine::Ref<engine::Toggle> tabToggle;
    engine::Ref<engine::Text> channelNameText;
    engine::Ref<engine::Transform> content;
    const engine::Template* optChatMessage = nullptr;
    const engine::Template* myChatMessage = nullptr;
    engine::Ref<engine::InputField> InputFieldChat;
    engine::Ref<engine::Button> emotionButton, pwmButton, clanAidButton, goClanButton;
    // Sends what the input holds, as the keyboard's return does.
    engine::Ref<engine::Button> sendButton;
    engine::Ref<engine::GameObject> clanMsg;
    engine::Ref<engine::GameObject> notification;
    std::vector<engine::Ref<UIMessageBase>> mMessages;
    engine::Ref<UIMessageItem> mLastSenderMessage;
    int messageIndex = 0;
    int messageLimit = 0;
    std::string mLastPWMJson;
    ChatTimeValidator mChatTimeValidator;

    void AssignChannel(const ChannelData& channel, int rowLimit);
    // Puts the view's tab into the panel's tab group, so that turning it on turns the others off.
    void JoinTabGroup();
    // Whether the view is seen and touched: only the view in front is; the others keep
    // receiving their messages out of sight.
    void SetSeen(bool seen);
    bool Seen() const;
    // Brings the view in sight and puts the manager's other views out of it.
    void ComeToFront();
    void Show();
    void Hide();
    bool IsTabActive() const;
    void AddNewMessages(const std::vector<ChatUserData>& senders, const std::vector<MessageData>& messages);
    void AddNewMessage(const ChatUserData& sender, const MessageData& message);
    void TruncateMessages();
    void CheckShowClanNoti(const ChatUserData& sender);
    void CheckHideClanNoti();

    void OnEnterSend();
    void OnClickEmotion();
    void OnEmotionEnter(const std::string& code);
    void SendOnEnterOrClick(const std::string& emotionCode);
    void SendPublishMessage(const std::string& emotionCode);
    void SendPrivateMessage();
    static std::string GetCutChatMsg(const std::string& text);
    void ClickGoClan();
    void ClickClanAidMsg();
    void ClickRaisePWMEvent();
    // Posts a challenge message into the view's channel (privately in a conversation).
    void SendPWMMessage(const MessageData& message);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTabChanged(bool isOn);
    void Append(UIMessageBase* row);
    engine::Routine PreselectClanTab();
    int deleteListener_ = 0;
};
