/*
 * Routes chat messages and taps to the views of the chat panel. Public channels use a fixed list
 * of views, paired with the default channels in LoadStart, while a private conversation gets a
 * view and a chat head on demand, kept in actIndivChannel under the channel id. Chat heads don't
 * call the manager: they trigger events for a tap or a deletion, and the manager listens for these
 * between OnEnable and OnDisable. A view or head can be destroyed while its entry remains, so the
 * handles are tested before use.
 */
#include "chat/UIChannelManager.h"

#include <any>

#include "chat/ChatHandler.h"
#include "chat/ChatPanelManager.h"
#include "chat/UIChatChannel.h"
#include "chat/UIFriendManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/backkey/EventManager.h"
#include "framework/StoredKeys.h"
#include "social/Avatars.h"

// --- chat users and heads ---

void UIChatUser::ShowStatus() {
    if (hasStatus && onlineStateText) onlineStateText->SetText(mStatusData.GetReadableStatus());
}

void UIChatUser::OnFriendStatusUpdate(const StatusData& status) {
    mStatusData = status;
    hasStatus = true;
    if (status.user.IsSameUser(info) && onlineStateText) onlineStateText->SetText(status.GetReadableStatus());
}

// The widget listeners are added once here, unlike the event listeners, which come and go with
// OnEnable and OnDisable.
void UIChatHeadItem::Start() {
    engine::Ref<UIChatHeadItem> self(this);
    if (auto* t = toggle.get()) t->onValueChanged.AddListener([self](bool on) { if (self) self->OnToggleClick(on); });
    if (auto* b = deleteButton.get()) b->onClick.AddListener([self] { if (self) self->OnDeleteConversationClick(); });
    if (auto* b = addFriendButton.get()) b->onClick.AddListener([self] { if (self) self->OnAddFriendClick(); });
}

void UIChatHeadItem::OnEnable() {
    engine::Ref<UIChatHeadItem> self(this);
    // A payload of another type gives a null pointer from any_cast and counts as no match.
    auto sameUser = [self](const std::any& p) {
        const auto* user = std::any_cast<ChatUserData>(&p);
        return self && user && user->IsSameUser(self->info);
    };
    auto add = [this](EventName name, EventManager::Listener fn) {
        // The event name is stored with the id because removing a listener takes both.
        listeners_.emplace_back(static_cast<int>(name), EventManager::AddListener(name, std::move(fn)));
    };
    // The payload is not read. Whoever was unfriended, the head asks the handler about its own
    // user and shows the answer.
    add(EventName::UnfriendEvent, [self](const std::any&) {
        if (self) self->UpdateFriendState(ChatHandler::Instance()->IsFriend(self->info));
    });
    add(EventName::FriendStatusUpdateEvent, [self](const std::any& p) {
        if (const auto* s = std::any_cast<StatusData>(&p); self && s) self->OnFriendStatusUpdate(*s);
    });
    add(EventName::AcceptFriendRequestSucessEvent, [self, sameUser](const std::any& p) {
        if (sameUser(p)) self->UpdateFriendState(true);
    });
    add(EventName::AddFriendSuccessEvent, [self, sameUser](const std::any& p) {
        if (sameUser(p)) self->UpdateFriendState(true);
    });
    // This event carries a partner's id as text, not a user record, so it is compared directly. A
    // match clears the badge of this head.
    add(EventName::ActivePrivateChannel, [self](const std::any& p) {
        if (const auto* id = std::any_cast<std::string>(&p); self && id && *id == self->info.id) self->HideNotification();
    });
}

void UIChatHeadItem::OnDisable() {
    for (auto [name, id] : listeners_) EventManager::RemoveListener(static_cast<EventName>(name), id);
    // Emptied because OnEnable appends: old ids left here would be removed a second time at the
    // next OnDisable.
    listeners_.clear();
}

void UIChatHeadItem::SetData(const ChatUserData& user, bool friendNow) {
    info = user;
    if (auto* t = nickNameText.get()) t->SetText(user.name);
    UpdateFriendState(friendNow);
    ShowStatus();
    if (user.IsHaveAvatar() && avarta) FBAvatarDownloader::Instance()->LoadOrDownloadAvatar(avarta.get(), user.fbId);
}

void UIChatHeadItem::UpdateFriendState(bool friendNow) {
    // The button and the status text exclude each other: a friend shows the online state, anyone
    // else the offer to add them.
    isFriend = friendNow;
    if (auto* b = addFriendButton.get()) b->gameObject()->SetActive(!friendNow);
    if (auto* t = onlineStateText.get()) t->gameObject()->SetActive(friendNow);
}

void UIChatHeadItem::MoveToTop(bool showNoti) {
    // The first sibling leads the strip, so the heads end up with the latest activity first. The
    // badge is separate and appears only when showNoti is set.
    transform()->SetAsFirstSibling();
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->Play("PopAnimation");
    if (showNoti) {
        if (auto* n = notification.get()) {
            n->SetActive(true);
            if (auto* badge = n->GetComponent<FriendNotification>()) badge->Noti();
        }
    }
}

void UIChatHeadItem::SetToggleGroup(engine::ToggleGroup* group) {
    if (auto* t = toggle.get()) t->SetGroup(group);
}

void UIChatHeadItem::SetToggleState(bool isOn) {
    // Marks the change as made by code. Without the flag OnToggleClick would take it for a tap and
    // trigger ChatClickEvent, whose listener ShowOrCreatePrivateChannel sets this toggle again.
    ForceToggleState = true;
    if (auto* t = toggle.get()) t->SetIsOn(isOn);
    // Cleared here as well as in OnToggleClick, because a toggle that already had this state may
    // report no change. A flag left set would swallow the player's next tap.
    ForceToggleState = false;
}

void UIChatHeadItem::HideNotification() {
    if (auto* n = notification.get()) n->SetActive(false);
}

void UIChatHeadItem::OnToggleClick(bool isOn) {
    // Being switched off, as when another head of the group is chosen, needs no action; the newly
    // chosen head triggers the event.
    if (isOn && !ForceToggleState) {
        HideNotification();
        EventManager::TriggerEvent(EventName::ChatClickEvent, ChannelData::Parse(info));
    }
    ForceToggleState = false;
}

void UIChatHeadItem::OnDeleteConversationClick() {
    // The manager answers this event by destroying the head, possibly before the call returns, so
    // nothing of the head may be used after it.
    EventManager::TriggerEvent(EventName::DeleteChatConversationEvent, ChannelData::Parse(info));
}

void UIChatHeadItem::OnAddFriendClick() { EventManager::TriggerEvent(EventName::AddFriendEvent, info); }

// --- the channel manager ---

void UIChannelManager::OnEnable() {
    // Both the handler's delegates and the event manager get listeners here. OnDisable must remove
    // all four, or the next OnEnable would add a second set and each message would be handled
    // twice.
    ChatHandler* handler = ChatHandler::Instance();
    engine::Ref<UIChannelManager> self(this);
    publishListener_ = handler->PublishMessagesDelegate.AddListener(
        [self](const ChannelData& c, std::vector<ChatUserData>& s, std::vector<MessageData>& m) {
            if (self) self->OnGetMessages(c, s, m);
        });
    privateListener_ = handler->PrivateMessagesDelegate.AddListener(
        [self](const ChannelData& c, const ChatUserData& s, const MessageData& m) {
            if (self) self->OnGetPrivateMessages(c, s, m);
        });
    deleteListener_ = EventManager::AddListener(EventName::DeleteChatConversationEvent, [self](const std::any& p) {
        if (const auto* c = std::any_cast<ChannelData>(&p); self && c) self->ClosePrivateChannel(*c);
    });
    clickListener_ = EventManager::AddListener(EventName::ChatClickEvent, [self](const std::any& p) {
        if (const auto* c = std::any_cast<ChannelData>(&p); self && c) self->ShowOrCreatePrivateChannel(*c);
    });
}

void UIChannelManager::OnDisable() {
    // The handler may already be gone when the panel is disabled, and then there is nothing to
    // remove from it.
    if (ChatHandler* handler = ChatHandler::Existing()) {
        handler->PublishMessagesDelegate.RemoveListener(publishListener_);
        handler->PrivateMessagesDelegate.RemoveListener(privateListener_);
    }
    EventManager::RemoveListener(EventName::DeleteChatConversationEvent, deleteListener_);
    EventManager::RemoveListener(EventName::ChatClickEvent, clickListener_);
    publishListener_ = privateListener_ = deleteListener_ = clickListener_ = 0;
}

// The given view, public or private, becomes the seen one and every other view unseen. With null,
// all become unseen.
void UIChannelManager::ShowOnly(UIChatChannel* front) {
    for (auto& view : publicChannels)
        if (auto* v = view.get()) v->SetSeen(v == front);
    for (auto& [id, conversation] : actIndivChannel)
        if (auto* v = conversation.chatChannel.get()) v->SetSeen(v == front);
}

void UIChannelManager::LoadStart() {
    ChatHandler* handler = ChatHandler::Instance();
    handler->SubcribleDefautChannel();
    const auto& defaults = handler->DefaultChannelToJoint();
    // Channels and views are paired by index up to the end of the shorter list: with two channels
    // and three views, the third view gets no channel.
    for (std::size_t i = 0; i < defaults.size() && i < publicChannels.size(); ++i)
        if (auto* view = publicChannels[i].get()) view->AssignChannel(defaults[i], publicChannelLimitMesssage);
    // A view without a channel keeps its tab too (the clan's, for a player without a clan, shows
    // its notice): that tab belongs to the panel's group as much as the others, or turning it on
    // would leave the tab before it marked on, and a tap there would change nothing.
    for (auto& view : publicChannels)
        if (auto* v = view.get()) v->JoinTabGroup();
    // A stored id is a request to open that conversation once. It is cleared after use, so the
    // next start doesn't open it again.
    const std::string opt = engine::Prefs::GetString(stored_keys::OPT_ID, "");
    if (!opt.empty()) {
        ShowOrCreatePrivateChannel(ChannelData::Parse(opt));
        engine::Prefs::SetString(stored_keys::OPT_ID, "");
    }
}

void UIChannelManager::OnGetMessages(const ChannelData& channel, std::vector<ChatUserData>& senders,
                                     std::vector<MessageData>& messages) {
    ChatHandler* handler = ChatHandler::Instance();
    if (handler->IsPublicChannel(channel)) {
        for (auto& view : publicChannels) {
            // A view without a channel is passed over before its channelInfo is compared. The
            // batch goes to the first match, and if no view matches it is not shown.
            if (auto* v = view.get(); v && v->hasChannel && v->channelInfo.IsSameChannel(channel)) {
                v->AddNewMessages(senders, messages);
                break;
            }
        }
    } else {
        UpdatePrivateChannel(channel, senders, messages);
    }
    // The lists belong to the caller and come by reference. Emptying them marks the batch as taken
    // on both paths, so nothing after this point may read them.
    senders.clear();
    messages.clear();
}

void UIChannelManager::OnGetPrivateMessages(const ChannelData& channel, const ChatUserData& sender, const MessageData& message) {
    // One message becomes two lists of one entry, so single messages and batches follow the same
    // path.
    UpdatePrivateChannel(channel, std::vector<ChatUserData>{sender}, std::vector<MessageData>{message});
}

// Null means either that there is no conversation with this partner or that its view has been
// destroyed.
UIChatChannel* UIChannelManager::Conversation(const std::string& partnerId) const {
    auto it = actIndivChannel.find(partnerId);
    return it == actIndivChannel.end() ? nullptr : it->second.chatChannel.get();
}

void UIChannelManager::UpdatePrivateChannel(const ChannelData& channel, const std::vector<ChatUserData>& senders,
                                            const std::vector<MessageData>& messages) {
    auto it = actIndivChannel.find(channel.id);
    // An entry whose view is gone counts as missing; the new conversation replaces it under the
    // same id.
    if (it == actIndivChannel.end() || !it->second.chatChannel) {
        InstantiateNewPrivateChannel(channel, senders, messages);
        return;
    }
    UIChatChannel* view = it->second.chatChannel.get();
    view->AddNewMessages(senders, messages);
    // A conversation's tab is its chat head.
    UIChatHeadItem* head = it->second.chatHead.get();
    const bool selected = head && head->toggle && head->toggle->isOn();
    // The head moves up with a badge only for a message from the partner in a conversation that
    // isn't selected. The first sender decides for the whole batch.
    if (!senders.empty() && !ChatHandler::Instance()->IsItMe(senders.front()) && !selected && head) head->MoveToTop(true);
}

UIChatChannel* UIChannelManager::InstantiateNewPrivateChannel(const ChannelData& channel, const std::vector<ChatUserData>& senders,
                                                              const std::vector<MessageData>& messages) {
    // Tested before anything is created, so a failure leaves neither a view without a head nor a
    // map entry.
    if (!privateChannelTemplate || !chatHeadTemplate) {
        engine::Log::Error("Chat: the conversation templates are missing");
        return nullptr;
    }
    // A conversation's channel stands for the partner: its id and name serve as the user's. The
    // head's events turn this user back into a channel, whose id must lead to the same map entry.
    ChatUserData partner{channel.id, channel.channelName};
    partner.fbId = channel.fbId;
    engine::Transform* parent = privateChannelParent ? privateChannelParent.get() : transform();
    engine::GameObject* viewObj = engine::Instantiate(*privateChannelTemplate, parent);
    viewObj->transform()->SetLocalPosition({0, 0, 0});
    auto* view = viewObj->GetComponent<UIChatChannel>();
    // Hidden at first, because an incoming message may start a conversation while the player reads
    // another channel. ShowOrCreatePrivateChannel shows the view when the player asked for it.
    viewObj->SetActive(false);
    view->channelType = ChannelType::Individual;
    view->AssignChannel(channel, privateChannelLimitMesssage);
    if (!senders.empty()) view->AddNewMessages(senders, messages);

    engine::Transform* strip = chatHeadContent ? chatHeadContent.get() : transform();
    engine::GameObject* headObj = engine::Instantiate(*chatHeadTemplate, strip);
    headObj->SetName(std::to_string(activeChatHeadIndex));
    auto* head = headObj->GetComponent<UIChatHeadItem>();
    ChatHandler* handler = ChatHandler::Instance();
    head->SetData(partner, handler->IsFriend(partner));
    // The head joins its group before it is switched on, so the group can take the change into
    // account.
    head->SetToggleGroup(chatHeadToggleGroup.get());
    head->SetToggleState(true);
    // A badge appears only if the conversation starts with the partner's message. One opened by
    // the player has no senders yet and gets none.
    head->MoveToTop(!senders.empty() && !handler->IsItMe(senders.front()));
    // Numbers the heads' object names. Closing a conversation doesn't lower it, so a later head
    // won't reuse a name.
    ++activeChatHeadIndex;
    actIndivChannel[channel.id] = IndividualChannelInfo{partner, view, head};
    ChatPanelScaleManager::Instance()->UpdateChannelSize();
    return view;
}

void UIChannelManager::ShowOrCreatePrivateChannel(const ChannelData& channel) {
    // The request can come from outside the chat tab, so the tab is switched on and the panel
    // brought to the front before the conversation shows.
    if (auto* tab = chatTabToggle.get()) tab->SetIsOn(true);
    transform()->SetAsLastSibling();
    auto it = actIndivChannel.find(channel.id);
    if (it != actIndivChannel.end() && it->second.chatChannel) {
        it->second.chatChannel->Show();
        // SetToggleState marks the head without triggering another ChatClickEvent, which would
        // lead back here.
        if (auto* head = it->second.chatHead.get()) head->SetToggleState(true);
    } else if (UIChatChannel* view = InstantiateNewPrivateChannel(channel, {}, {})) {
        view->Show();
    }
    ChatPanelScaleManager::Instance()->UpdateChannelSize();
}

void UIChannelManager::ClosePrivateChannel(const ChannelData& channel) {
    auto it = actIndivChannel.find(channel.id);
    if (it != actIndivChannel.end()) {
        // Copied because erasing destroys the entry. The entry goes before the objects, so code
        // that runs during their destruction no longer finds the conversation.
        IndividualChannelInfo info = it->second;
        actIndivChannel.erase(it);
        if (auto* v = info.chatChannel.get()) engine::DestroyImmediate(v->gameObject());
        if (auto* h = info.chatHead.get()) engine::DestroyImmediate(h->gameObject());
        // Only a conversation that was in the map is unsubscribed; for an unknown channel just the
        // panel size is refreshed.
        ChatHandler::Instance()->UnSubscribeChannel(channel);
    }
    ChatPanelScaleManager::Instance()->UpdateChannelSize();
}

// An index past the end still brings the panel to the front but leaves the views as they are.
void UIChannelManager::ShowPublic(std::size_t index) {
    transform()->SetAsLastSibling();
    if (index < publicChannels.size())
        if (auto* v = publicChannels[index].get()) v->Show();
}

// Positions 0 and 1 are fixed here and in the update methods below, so publicChannels must hold
// the world view first and the country view second. The default channels must come in the same
// order for LoadStart to pair them rightly.
void UIChannelManager::ShowWorldChannel() { ShowPublic(0); }
void UIChannelManager::ShowCountryChannel() { ShowPublic(1); }

// Writes straight to the view without the channel comparison of OnGetMessages, so the caller must
// know that the messages belong there.
void UIChannelManager::UpdateWorldChannel(const std::vector<ChatUserData>& senders, const std::vector<MessageData>& messages) {
    if (!publicChannels.empty())
        if (auto* v = publicChannels[0].get()) v->AddNewMessages(senders, messages);
}

void UIChannelManager::UpdateCountryChangel(const std::vector<ChatUserData>& senders, const std::vector<MessageData>& messages) {
    // With fewer than two views there is no country view, and the messages are dropped.
    if (publicChannels.size() > 1)
        if (auto* v = publicChannels[1].get()) v->AddNewMessages(senders, messages);
}

void UIChannelManager::UpdatePrivateChannel(const ChatUserData& user, const MessageData& message) {
    if (publicChannels.size() > 2)
        if (auto* v = publicChannels[2].get()) v->AddNewMessage(user, message);
}
