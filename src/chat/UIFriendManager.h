#pragma once
// The chat panel's friends tab: one scrolling list of the player's friends and of the friend
// requests that arrived, a badge that counts the requests, and the taps that add, accept, deny,
// unfriend and open a conversation. The friend list itself (storage, limit, requests on the wire)
// is the chat handler's; this screen shows it and turns taps into its operations, talking to the
// chat heads through the event bus.
#include <string>
#include <utility>
#include <vector>

#include "chat/ChatRecords.h"
#include "chat/UIChannelManager.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Text;
class Toggle;
class Transform;
}  // namespace engine

// A row that hears presence reports for its user while it is enabled.
class UIFriendRowBase : public UIChatUser {
public:
    engine::Ref<engine::RawImage> avarta;
    engine::Ref<engine::Text> nickNameText;

    void OnEnable() override;
    void OnDisable() override;
    void MovetToTop();

protected:
    void ShowUser(const ChatUserData& user);

private:
    int statusListener_ = 0;
};

class UIFriendItem : public UIFriendRowBase {
public:
    std::string nickname;
    engine::Ref<engine::Button> unfriendButton, chatButton, playWithMeButton;

    void SetData(const ChatUserData& user);
    // Raises UnfriendEvent with this row, then the row is gone at once.
    void OnUnfriendClick();
    void OnChatClick();
    void OnPlayWithMeClick() {}
    void Start() override;
};

class UIFriendRequestItem : public UIFriendRowBase {
public:
    engine::Ref<engine::Button> acceptButton, denyButton;

    void SetData(const ChatUserData& user);
    void OAddFriendClick();
    void OnRemoveFriendClick();
    void Start() override;
};

// A badge: with isFriendNotification it counts the friend requests; Noti() makes it a plain "!".
class FriendNotification : public engine::Component {
public:
    bool isFriendNotification = true;
    engine::Ref<engine::Text> number;
    engine::Ref<engine::Image> backgroundImg;
    // The animation state played last.
    std::string lastAnimation;

    void Noti();
    void OnFriendRequestCountEvent(int count);
    bool Shown() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Play();
    int listener_ = 0;
};

class UIFriendManager : public engine::Component {
public:
    static constexpr float kEmptyNoticeDelay = 0.2f;

    engine::Ref<engine::Transform> friendListContent;
    const engine::Template* friendItemTemplate = nullptr;
    const engine::Template* friendRequestTemplate = nullptr;
    engine::Ref<engine::GameObject> friendText;
    std::vector<engine::Ref<UIFriendItem>> friendList;
    std::vector<engine::Ref<UIFriendRequestItem>> friendRequestList;
    int friendRequestCount = 0;

    // Shows the given friends (the handler's list) in place of the friend rows already shown:
    // the panel calls this after every connection. Request rows stay.
    void InstanceAllFriendList(const std::vector<ChatUserData>& friends);
    UIFriendItem* InstanceFriendItem(const ChatUserData& newFriend);

    void OnFriendStatusUpdate(const StatusData& status);
    void OnFriendRequestEvent(const ChatUserData& requester);
    void OnAddFriendEvent(const ChatUserData& user);
    void OnAcceptFriendEvent(const ChatUserData& user);
    void OnDenyFriendEvent(const ChatUserData& user);
    void OnUnfriendEvent(UIChatUser* row);
    void RemoveFriendRequest(const ChatUserData& user);
    void CheckHideFriendStatus();

    void OnEnable() override;
    void OnDisable() override;
    // The rows one under another from the top of the list, newest first, each kRowPitch below
    // the one before; the content as tall as they are, so the list scrolls to the last one.
    void LateUpdate() override;
    static constexpr float kRowPitch = 130.0f;

private:
    UIFriendRequestItem* MakeRequestRow(const ChatUserData& requester);
    void AnnounceRequestCount();
    // Chat heads re-read whether their partner is a friend.
    static void RefreshChatHeads();
    engine::Routine HideNoticeLater();

    engine::Coroutine pendingNotice_;
    int statusListener_ = 0, requestListener_ = 0;
    std::vector<std::pair<int, int>> busListeners_;
};

namespace chat_ui {

inline constexpr char kFriendItemTemplate[] = "Chat/FriendItem";
inline constexpr char kFriendRequestTemplate[] = "Chat/FriendRequestItem";

// The friends tab under the panel's body, with the chat/friends tab pair: the friends list
// shows while its tab is on, the channels while the chat tab is on.
UIFriendManager* BuildFriendsTab(engine::GameObject& body, engine::Toggle& chatTab);
void RegisterFriendTemplates();

}  // namespace chat_ui
