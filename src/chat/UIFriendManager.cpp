/*
 * Shows friends and incoming friend requests as rows in one scrolling list and turns taps on them
 * into chat handler calls. The handler's delegates feed the manager, which makes request rows and
 * passes presence reports on through the event bus to the rows. Taps travel the other way: a row
 * raises a bus event, the manager calls the handler, then adds or removes rows. The request list
 * and its counter change together, and the badge hears the counter over the bus. The builders at
 * the end assemble the tab and the row templates, which must be in place before the manager can
 * make rows.
 */
#include "chat/UIFriendManager.h"

#include <algorithm>
#include <any>

#include "chat/ChatHandler.h"
#include "chat/ChatPanelBuilder.h"
#include "chat/ChatPanelManager.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/backkey/EventManager.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "social/Avatars.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

constexpr char kGreeting[] = "Hi";
constexpr char kBadgeAnimation[] = "NotificationAnimation";

// Drops the entry that points at the given row, and clears out empty references on the same pass.
// Rows are compared by address, not by user.
template <class Row>
void Forget(std::vector<engine::Ref<Row>>& rows, const Row* row) {
    std::erase_if(rows, [row](const engine::Ref<Row>& r) { return !r || r.get() == row; });
}

}  // namespace

// --- rows ---

void UIFriendRowBase::OnEnable() {
    engine::Ref<UIFriendRowBase> self(this);
    // The listener tests self before use because the bus holds the callback separately from the
    // row. A payload that is not a StatusData is ignored.
    statusListener_ = EventManager::AddListener(EventName::FriendStatusUpdateEvent, [self](const std::any& p) {
        if (const auto* s = std::any_cast<StatusData>(&p); self && s) self->OnFriendStatusUpdate(*s);
    });
    // Reports that came while the row was hidden are kept on the stored friend.
    if (ChatHandler* handler = ChatHandler::Existing(); handler && handler->IsFriend(info) && onlineStateText)
        onlineStateText->SetText(StatusData::ReadableStatus(handler->GetFriendStatus(info)));
}

void UIFriendRowBase::OnDisable() {
    // Undoes the registration made in OnEnable, so a row that is switched off and on again does
    // not hear each report twice.
    EventManager::RemoveListener(EventName::FriendStatusUpdateEvent, statusListener_);
    statusListener_ = 0;
}

// Sibling order is display order: LateUpdate of the manager places the first active child at the
// top.
void UIFriendRowBase::MovetToTop() { transform()->SetAsFirstSibling(); }

// Stores the user before drawing anything, because the taps, the status lookup and the search for
// a request row read info later. A user without an avatar leaves the image as the template made
// it.
void UIFriendRowBase::ShowUser(const ChatUserData& user) {
    info = user;
    if (auto* t = nickNameText.get()) t->SetText(user.Nickname());
    if (user.IsHaveAvatar() && avarta) FBAvatarDownloader::Instance()->LoadOrDownloadAvatar(avarta.get(), user.fbId);
}

void UIFriendItem::Start() {
    engine::Ref<UIFriendItem> self(this);
    if (auto* b = unfriendButton.get()) b->onClick.AddListener([self] { if (self) self->OnUnfriendClick(); });
    if (auto* b = chatButton.get()) b->onClick.AddListener([self] { if (self) self->OnChatClick(); });
    if (auto* b = playWithMeButton.get()) b->onClick.AddListener([self] { if (self) self->OnPlayWithMeClick(); });
}

// Reads the presence from the handler at once, so a new row does not stay blank until the next
// report. Request rows skip this step and show just the name and avatar.
void UIFriendItem::SetData(const ChatUserData& user) {
    nickname = user.Nickname();
    ShowUser(user);
    if (ChatHandler* handler = ChatHandler::Existing(); handler && onlineStateText)
        onlineStateText->SetText(StatusData::ReadableStatus(handler->GetFriendStatus(user)));
}

void UIFriendItem::OnUnfriendClick() {
    // The cast fixes the type stored in the payload: any_cast needs an exact match, so a
    // UIFriendItem pointer would be ignored by the manager's listener. The event goes out before
    // the row is destroyed because listeners read info through this pointer.
    EventManager::TriggerEvent(EventName::UnfriendEvent, static_cast<UIChatUser*>(this));
    engine::DestroyImmediate(gameObject());
}

void UIFriendItem::OnChatClick() {
    // Without a chat panel or its channel manager the tap does nothing.
    ChatPanelManager* panel = ChatPanelManager::Instance.get();
    if (UIChannelManager* channels = panel ? panel->ChannelManager.get() : nullptr)
        channels->ShowOrCreatePrivateChannel(ChannelData::Parse(info));
}

void UIFriendRequestItem::Start() {
    engine::Ref<UIFriendRequestItem> self(this);
    if (auto* b = acceptButton.get()) b->onClick.AddListener([self] { if (self) self->OAddFriendClick(); });
    if (auto* b = denyButton.get()) b->onClick.AddListener([self] { if (self) self->OnRemoveFriendClick(); });
}

void UIFriendRequestItem::SetData(const ChatUserData& user) { ShowUser(user); }

// Raises the event with the user's data and leaves the row in place. The manager removes it once
// the friend has been added, so after a failure the player can tap again.
void UIFriendRequestItem::OAddFriendClick() { EventManager::TriggerEvent(EventName::AcceptFriendRequestEvent, info); }

void UIFriendRequestItem::OnRemoveFriendClick() { EventManager::TriggerEvent(EventName::DenyFriendRequestEvent, info); }

// --- badge ---

void FriendNotification::Awake() {
    if (auto* b = backgroundImg.get()) b->gameObject()->SetActive(false);
    if (auto* n = number.get()) n->gameObject()->SetActive(false);
}

void FriendNotification::OnEnable() {
    // A badge that does not count requests never registers, so listener_ stays 0 and OnDisable has
    // nothing to remove.
    if (!isFriendNotification) return;
    engine::Ref<FriendNotification> self(this);
    listener_ = EventManager::AddListener(EventName::RemainFriendRequestEvent, [self](const std::any& p) {
        if (const auto* n = std::any_cast<int>(&p); self && n) self->OnFriendRequestCountEvent(*n);
    });
}

void FriendNotification::OnDisable() {
    if (listener_ != 0) EventManager::RemoveListener(EventName::RemainFriendRequestEvent, listener_);
    listener_ = 0;
}

// A count of 3 shows "3" on its background. A count of 0 still writes "0" but hides both parts, so
// the old number cannot reappear. The animation is started in both cases.
void FriendNotification::OnFriendRequestCountEvent(int count) {
    if (auto* n = number.get()) {
        n->SetText(std::to_string(count));
        n->gameObject()->SetActive(count > 0);
    }
    if (auto* b = backgroundImg.get()) b->gameObject()->SetActive(count > 0);
    Play();
}

// Writes "!" over a number shown earlier. On a badge that listens for requests, the next count
// event replaces it again.
void FriendNotification::Noti() {
    if (auto* n = number.get()) {
        n->SetText("!");
        n->gameObject()->SetActive(true);
    }
    if (auto* b = backgroundImg.get()) b->gameObject()->SetActive(true);
    Play();
}

// Judges by the background's own active flag, so a badge under a hidden parent can still count as
// shown.
bool FriendNotification::Shown() const { return backgroundImg && backgroundImg->gameObject()->activeSelf(); }

void FriendNotification::Play() {
    // Recorded before the animator is looked up, so the name is set even on a badge that has no
    // animator.
    lastAnimation = kBadgeAnimation;
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->Play(kBadgeAnimation);
}

// --- the friends list ---

void UIFriendManager::OnEnable() {
    ChatHandler* handler = ChatHandler::Instance();
    engine::Ref<UIFriendManager> self(this);
    statusListener_ = handler->FriendStatusUpdateDelegate.AddListener([self](const StatusData& s) {
        if (self) self->OnFriendStatusUpdate(s);
    });
    requestListener_ = handler->FriendRequestDelegate.AddListener([self](const ChatUserData& u) {
        if (self) self->OnFriendRequestEvent(u);
    });
    // Keeps each event name with its listener id, since removal needs both. OnDisable walks this
    // list, so a listener added through here needs no extra cleanup code.
    auto listen = [this](EventName name, EventManager::Listener fn) {
        busListeners_.emplace_back(static_cast<int>(name), EventManager::AddListener(name, std::move(fn)));
    };
    // Wraps a member function that takes a user into a bus listener. The wrapper checks that the
    // manager still exists and that the payload really is a ChatUserData before calling it.
    auto withUser = [self](void (UIFriendManager::*handle)(const ChatUserData&)) {
        return [self, handle](const std::any& p) {
            if (const auto* u = std::any_cast<ChatUserData>(&p); self && u) (self.get()->*handle)(*u);
        };
    };
    listen(EventName::AddFriendEvent, withUser(&UIFriendManager::OnAddFriendEvent));
    listen(EventName::AcceptFriendRequestEvent, withUser(&UIFriendManager::OnAcceptFriendEvent));
    listen(EventName::DenyFriendRequestEvent, withUser(&UIFriendManager::OnDenyFriendEvent));
    // This event carries a row pointer instead of a user, so withUser does not fit.
    listen(EventName::UnfriendEvent, [self](const std::any& p) {
        if (auto* const* row = std::any_cast<UIChatUser*>(&p); self && row) self->OnUnfriendEvent(*row);
    });
    // A request that came while the list was closed still waits in the handler, and the handler
    // ignores a second request from the same player: without a row here it could never be
    // answered.
    for (const ChatUserData& waiting : handler->waitingRequestList) {
        // Closing the list does not clear its request rows, so a waiting request may already have
        // one. Matching by user keeps a reopened list from showing the same request twice.
        const bool shown = std::any_of(friendRequestList.begin(), friendRequestList.end(),
                                       [&](const auto& r) { return r && r->info.IsSameUser(waiting); });
        if (!shown) MakeRequestRow(waiting);
    }
    // Sent even when no row was added, so that the badge gets the current total each time the list
    // is enabled.
    AnnounceRequestCount();
    CheckHideFriendStatus();
}

void UIFriendManager::OnDisable() {
    // Uses Existing() and tests it, since the handler may already be gone when the list is
    // switched off. The ids are then cleared either way.
    if (ChatHandler* handler = ChatHandler::Existing()) {
        handler->FriendStatusUpdateDelegate.RemoveListener(statusListener_);
        handler->FriendRequestDelegate.RemoveListener(requestListener_);
    }
    statusListener_ = requestListener_ = 0;
    for (auto [name, id] : busListeners_) EventManager::RemoveListener(static_cast<EventName>(name), id);
    busListeners_.clear();
}

void UIFriendManager::InstanceAllFriendList(const std::vector<ChatUserData>& friends) {
    // After a reconnection the handler's list is the truth: the rows shown before are replaced,
    // so that no friend is shown twice.
    for (auto& row : friendList)
        if (auto* r = row.get()) engine::DestroyImmediate(r->gameObject());
    friendList.clear();
    // Each new row moves to the top, so the given order ends up reversed: friends A, B, C appear
    // as C, B, A, above the request rows that stayed. The object names still follow the input
    // index, so A is "0".
    for (std::size_t i = 0; i < friends.size(); ++i)
        if (UIFriendItem* row = InstanceFriendItem(friends[i])) row->gameObject()->SetName(std::to_string(i));
    CheckHideFriendStatus();
}

// Adds one friend row at the top and returns it, or null when the template, the content or the row
// component is missing. It does not look for an existing row of the same user.
UIFriendItem* UIFriendManager::InstanceFriendItem(const ChatUserData& newFriend) {
    if (!friendItemTemplate || !friendListContent) return nullptr;
    auto* row = engine::Instantiate(*friendItemTemplate, friendListContent.get())->GetComponent<UIFriendItem>();
    if (!row) return nullptr;
    friendList.emplace_back(row);
    row->SetData(newFriend);
    row->MovetToTop();
    return row;
}

// Together with RemoveFriendRequest this keeps friendRequestCount equal to the number of request
// rows. The caller announces the new count, so that OnEnable can add several rows and announce
// once.
UIFriendRequestItem* UIFriendManager::MakeRequestRow(const ChatUserData& requester) {
    if (!friendRequestTemplate || !friendListContent) return nullptr;
    auto* row = engine::Instantiate(*friendRequestTemplate, friendListContent.get())->GetComponent<UIFriendRequestItem>();
    if (!row) return nullptr;
    row->SetData(requester);
    if (auto* rt = row->gameObject()->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, 0});
    row->MovetToTop();
    friendRequestList.emplace_back(row);
    ++friendRequestCount;
    return row;
}

void UIFriendManager::AnnounceRequestCount() { EventManager::TriggerEvent(EventName::RemainFriendRequestEvent, friendRequestCount); }

void UIFriendManager::OnFriendStatusUpdate(const StatusData& status) {
    // Rows listen on the bus, not to the handler, so this relay is how a live presence report
    // reaches them.
    EventManager::TriggerEvent(EventName::FriendStatusUpdateEvent, status);
}

void UIFriendManager::OnFriendRequestEvent(const ChatUserData& requester) {
    // No row means nothing was counted, so the badge is left as it was.
    if (!MakeRequestRow(requester)) return;
    CheckHideFriendStatus();
    AnnounceRequestCount();
}

void UIFriendManager::OnAcceptFriendEvent(const ChatUserData& user) {
    engine::Ref<UIFriendManager> self(this);
    // The answer may come after the event has ended, so the callback holds its own copy of the
    // user and checks that the manager still exists.
    ChatHandler::Instance()->AddFriend(user, [self, user](bool ok, const std::string& message) {
        // A refused add shows the handler's message and changes nothing else: the request row
        // stays and can be answered again.
        if (!ok) {
            DialogConfirm::Instance()->Show(message);
            return;
        }
        EventManager::TriggerEvent(EventName::AcceptFriendRequestSucessEvent, user);
        // The acceptance is completed before the self test, so it goes through even if the list
        // has been destroyed meanwhile. What follows is display only.
        ChatHandler::Instance()->AcceptFriend(user);
        if (!self) return;
        self->RemoveFriendRequest(user);
        self->InstanceFriendItem(user);
        self->CheckHideFriendStatus();
    });
}

// Unlike accepting, denying waits for no result: the row goes as soon as the handler has been
// told.
void UIFriendManager::OnDenyFriendEvent(const ChatUserData& user) {
    ChatHandler::Instance()->DenyFriendRequest(user);
    RemoveFriendRequest(user);
}

void UIFriendManager::OnAddFriendEvent(const ChatUserData& user) {
    engine::Ref<UIFriendManager> self(this);
    ChatHandler::Instance()->AddFriend(user, [self, user](bool ok, const std::string& message) {
        if (!ok) {
            DialogConfirm::Instance()->Show(message);
            return;
        }
        ChatHandler* handler = ChatHandler::Instance();
        // The add answers the other player's own request: no greeting goes back.
        if (handler->IsWaitingRequestAccept(user)) {
            // Both players asked for each other, so this counts as an acceptance and the waiting
            // request row is removed as well.
            handler->AcceptFriend(user);
            if (self) self->RemoveFriendRequest(user);
        } else {
            handler->SendFriendRequest(ChannelData(user.id, user.Nickname()), kGreeting);
        }
        if (self) {
            self->InstanceFriendItem(user);
            self->CheckHideFriendStatus();
        }
        // Raised outside the self test, so other listeners hear of the new friend even when this
        // list no longer exists.
        EventManager::TriggerEvent(EventName::AddFriendSuccessEvent, user);
    });
}

void UIFriendManager::OnUnfriendEvent(UIChatUser* row) {
    if (!row) return;
    // The friend must leave the handler's list before RefreshChatHeads runs, because that asks
    // IsFriend for each chat head.
    ChatHandler::Instance()->RemoveFriend(row->info);
    Forget(friendList, static_cast<const UIFriendItem*>(row));
    // A chat head that heard the event before the friend was removed still shows a friend.
    RefreshChatHeads();
    CheckHideFriendStatus();
}

// Gives every individual conversation that has a chat head the handler's current answer. Without a
// chat panel or channel manager there is nothing to refresh.
void UIFriendManager::RefreshChatHeads() {
    ChatPanelManager* panel = ChatPanelManager::Instance.get();
    UIChannelManager* channels = panel ? panel->ChannelManager.get() : nullptr;
    if (!channels) return;
    ChatHandler* handler = ChatHandler::Instance();
    for (auto& [id, conversation] : channels->actIndivChannel)
        if (auto* head = conversation.chatHead.get()) head->UpdateFriendState(handler->IsFriend(head->info));
}

void UIFriendManager::RemoveFriendRequest(const ChatUserData& user) {
    auto it = std::find_if(friendRequestList.begin(), friendRequestList.end(),
                           [&](const auto& r) { return r && r->info.IsSameUser(user); });
    if (it != friendRequestList.end()) {
        // The object is fetched first because erase invalidates the iterator, and the reference
        // leaves the list before its row is destroyed.
        engine::GameObject* row = (*it)->gameObject();
        friendRequestList.erase(it);
        engine::DestroyImmediate(row);
        --friendRequestCount;
        // Denying the last row must bring the empty-list notice back too.
        CheckHideFriendStatus();
    }
    // Announced even when no row matched. The count is unchanged then, and the badge just shows
    // the same number again.
    AnnounceRequestCount();
}

// Lays the rows out afresh each frame from the children themselves, so adding, removing or
// reordering a row needs no layout call. Inactive children are skipped and leave no gap.
void UIFriendManager::LateUpdate() {
    engine::Transform* rows = friendListContent.get();
    if (!rows) return;
    std::vector<engine::RectTransform*> shown;
    for (int i = 0; i < rows->childCount(); ++i) {
        engine::GameObject* row = rows->GetChild(i)->gameObject();
        if (row->activeSelf()) shown.push_back(engine::RectTransform::Of(row));
    }
    auto* content = engine::RectTransform::Of(rows->gameObject());
    // Three visible rows give a height of 390, with rows centred at -65, -195 and -325. Each row
    // is 120 high, which leaves 10 between neighbours.
    const float height = kRowPitch * static_cast<float>(shown.size());
    // Written only when it differs, so an unchanged list does not have its scroll content resized
    // every frame.
    if (content->sizeDelta().y != height) content->SetSizeDelta({content->sizeDelta().x, height});
    for (size_t i = 0; i < shown.size(); ++i) {
        engine::RectTransform* row = shown[i];
        // Anchoring to the top centre makes the offsets below count from the top edge, so rows
        // keep their place when the content grows.
        row->SetAnchors({0.5f, 1}, {0.5f, 1});
        row->SetSizeDelta({940, kRowPitch - 10.0f});
        row->SetAnchoredPosition({0, -kRowPitch * (static_cast<float>(i) + 0.5f)});
    }
}

void UIFriendManager::CheckHideFriendStatus() {
    // Only the last request decides.
    StopCoroutine(pendingNotice_);
    // An inactive list starts no coroutine. Nothing is lost, because OnEnable calls this method
    // again.
    if (gameObject()->activeInHierarchy()) pendingNotice_ = StartCoroutine(HideNoticeLater());
}

engine::Routine UIFriendManager::HideNoticeLater() {
    // The wait matters on unfriending: the manager asks for this check while the tapped row is
    // still a child of the content, and the row is destroyed just after. Counting later sees the
    // list without it.
    co_await engine::WaitForSeconds{kEmptyNoticeDelay};
    // Request rows count too, so the notice stays hidden while a request is waiting even if there
    // are no friends.
    if (auto* notice = friendText.get()) notice->SetActive(!friendListContent || friendListContent->childCount() == 0);
}

// --- building ---

namespace chat_ui {

using VASKPlugins::AddButton;
using VASKPlugins::AddImage;
using VASKPlugins::AddText;
using VASKPlugins::AddUiChild;
using screenkit::Place;

namespace {

engine::Toggle* AddTab(engine::GameObject& parent, const std::string& name, engine::Vector2 at) {
    auto* obj = AddImage(parent, name, {220, 80})->gameObject();
    Place(obj, at, {220, 80});
    return obj->AddComponent<engine::Toggle>();
}

// A row: avatar, name and presence on the left, its buttons on the right.
template <class Row>
Row* BuildRowBase(engine::GameObject& root) {
    // The root stays off while its parts are attached. The two row builders switch it on after
    // setting their buttons, so Start finds the buttons to connect.
    root.SetActive(false);
    if (auto* rt = root.GetComponent<engine::RectTransform>()) rt->SetSizeDelta({940, 120});
    auto* row = root.AddComponent<Row>();
    auto* avatar = AddUiChild(root, "Avatar", {100, 100});
    Place(avatar, {-410, 0}, {100, 100});
    row->avarta = avatar->AddComponent<engine::RawImage>();
    row->nickNameText = AddText(root, "Name", {400, 60});
    Place(row->nickNameText->gameObject(), {-140, 20}, {400, 60});
    row->onlineStateText = AddText(root, "Status", {400, 40});
    Place(row->onlineStateText->gameObject(), {-140, -30}, {400, 40});
    return row;
}

// The buttons are 110 wide and the rows place them 120 apart, at 170, 290 and 410, which leaves 10
// between them.
engine::Button* AddRowButton(engine::GameObject& root, const char* name, float x) {
    engine::Button* b = AddButton(root, name, nullptr);
    Place(b->gameObject(), {x, 0}, {110, 100});
    return b;
}

void BuildFriendRow(engine::GameObject& root) {
    auto* row = BuildRowBase<UIFriendItem>(root);
    row->chatButton = AddRowButton(root, "BtnChat", 170);
    row->playWithMeButton = AddRowButton(root, "BtnPlayWithMe", 290);
    row->unfriendButton = AddRowButton(root, "BtnUnfriend", 410);
    root.SetActive(true);
}

void BuildRequestRow(engine::GameObject& root) {
    auto* row = BuildRowBase<UIFriendRequestItem>(root);
    row->acceptButton = AddRowButton(root, "BtnAccept", 290);
    row->denyButton = AddRowButton(root, "BtnDeny", 410);
    root.SetActive(true);
}

}  // namespace

UIFriendManager* BuildFriendsTab(engine::GameObject& body, engine::Toggle& chatTab) {
    // The two tabs: exactly one is on. They come before the list among the body's children, so
    // that the badge is listening when the list announces its count on being shown.
    auto* group = body.AddComponent<engine::ToggleGroup>();
    Place(chatTab.gameObject(), {-130, 650}, {220, 80});
    chatTab.SetGroup(group);
    engine::Toggle* friendsTab = AddTab(body, "TabFriends", {130, 650});
    screenkit::AddLabel("btn_friends", body, "TabFriends");
    MarkWhenOn(*friendsTab);
    friendsTab->SetGroup(group);
    auto* badgeObj = AddUiChild(*friendsTab->gameObject(), "Noti", {50, 50});
    Place(badgeObj, {100, 30}, {50, 50});
    // Keeps the default isFriendNotification, so this badge counts friend requests.
    auto* badge = badgeObj->AddComponent<FriendNotification>();
    badge->backgroundImg = AddImage(*badgeObj, "Bg", {50, 50});
    badge->number = AddText(*badgeObj, "Number", {50, 50});

    auto* root = AddUiChild(body, "Friends", {1000, 1200});
    const bool wasActive = root->activeSelf();
    // Off until the content and both templates are set: the manager's OnEnable makes rows for
    // waiting requests, and without these fields MakeRequestRow returns null. The earlier state
    // comes back at the end.
    root->SetActive(false);
    auto* manager = root->AddComponent<UIFriendManager>();
    // The list covers the channels while its tab is on; the channels stay live underneath so
    // that no message is missed.
    // Up to 50 friends and the requests beside them: the rows stack from the top of a content
    // as tall as they are, which scrolls inside the list's box.
    auto* view = AddImage(*root, "List", {1000, 1200})->gameObject();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    view->AddComponent<engine::RectMask2D>();
    // The height is just a starting value, since LateUpdate sets it from the number of visible
    // rows.
    auto* content = AddUiChild(*view, "Content", {940, 1100});
    scroll->SetContent(engine::RectTransform::Of(content));
    manager->friendListContent = content->transform();
    // The notice sits beside the content, not inside it. As a child of the content it would be
    // counted as a row and the list would never look empty.
    manager->friendText = AddText(*view, "TxtNoFriend", {800, 80})->gameObject();
    screenkit::AddLabel("chat_no_friend", *view, "TxtNoFriend");
    manager->friendText->SetActive(false);
    manager->friendItemTemplate = engine::Resources::Load(kFriendItemTemplate);
    manager->friendRequestTemplate = engine::Resources::Load(kFriendRequestTemplate);

    engine::Ref<engine::GameObject> list(view), rootRef(root);
    // Hides the list's box and not the root that carries the manager, so requests are still
    // received and counted while the chat tab is on.
    chatTab.onValueChanged.AddListener([list](bool on) {
        if (on && list) list->SetActive(false);
    });
    friendsTab->onValueChanged.AddListener([list, rootRef](bool on) {
        if (!on || !list) return;
        list->SetActive(true);
        // The last sibling is drawn on top, which is how the list covers the channels.
        rootRef->transform()->SetAsLastSibling();
    });
    view->SetActive(false);
    // The chat tab is selected without running the listeners above, so the list is hidden by hand
    // in the step before.
    chatTab.SetIsOnWithoutNotify(true);
    root->SetActive(wasActive);
    return manager;
}

// Ties each template name to its builder. BuildFriendsTab loads the templates by these same names.
void RegisterFriendTemplates() {
    engine::Resources::RegisterTemplate(kFriendItemTemplate, BuildFriendRow);
    engine::Resources::RegisterTemplate(kFriendRequestTemplate, BuildRequestRow);
}

}  // namespace chat_ui
