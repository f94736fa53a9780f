/*
 * Turns received chat messages into rows of one view, and hands what the player types, picks or
 * raises as a challenge to ChatHandler. AddNewMessage chooses by command whether to close
 * challenge rows, call an installed factory, extend the last text row or build a new one; new rows
 * then pass through Append, which enforces the row limit. Tabs and visibility work together:
 * turning a tab on brings its view to the front, and showing a view turns its tab on.
 * AssignChannel has to come before sending, because the sends use channelInfo, and it also sets
 * the row limit. The factories and emotion hooks are static, so all views share them.
 */
#include "chat/UIChatChannel.h"

#include <fmt/format.h>

#include "backend/PeyroRequestBehaviour.h"
#include "chat/ChatHandler.h"
#include "chat/ChatPanelManager.h"
#include "chat/UIChannelManager.h"
#include "clans/ClanAidScreens.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/backkey/EventManager.h"
#include "framework/dialogs/DialogConfirm.h"
#include "social/UIInputName.h"
#include "framework/localization/LocalizationManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "social/Avatars.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

// Counted in bytes, not letters. A text of five bytes such as "hello" is never looked up as an
// emotion, while "ok" is, and stays plain text if the lookup returns no sprite.
constexpr std::size_t kEmotionCodeMax = 4;

using screenkit::Localize;

engine::SpriteRef EmotionOf(const std::string& text) {
    if (text.empty() || text.size() > kEmotionCodeMax || !UIChatChannel::emotionSprite) return nullptr;
    return UIChatChannel::emotionSprite(text);
}

}  // namespace

// --- rows ---

void UIMessageBase::OnAvatarClick() {
    // A conversation with this person is already open in a private view, and the player's own rows
    // have nobody to open one with.
    if (isPrivateChannel || !isOptMessage) return;
    EventManager::TriggerEvent(EventName::ChatClickEvent, ChannelData::Parse(info));
}

void UIMessageBase::Delete() { engine::DestroyImmediate(gameObject()); }

// Fills the row in one of two layouts, chosen by whether a sprite was found. Each branch sets the
// parts the other one changes, so calling this again on the same row with the other kind of
// message still switches the picture, background and text correctly.
void UIMessageItem::SetAdapter(const ChatUserData& sender, bool optMessage, const MessageData& message, bool privateChannel,
                               const engine::SpriteRef& emotionSprite) {
    isPrivateChannel = privateChannel;
    isOptMessage = optMessage;
    info = sender;
    // The fbId carried by the message replaces the sender's, so the row's info and the avatar
    // loaded below agree.
    info.fbId = message.fbId;
    // A message without a time gets the present clock text.
    const std::string time = message.time.empty() ? ChatClockText() : message.time;
    if (emotionSprite) {
        isEmotionMsg = true;
        if (emotion) {
            emotion->SetSprite(emotionSprite);
            emotion->gameObject()->SetActive(true);
            // The picture may have a child named "Code" that shows the emotion's code as text; a
            // prefab without it is accepted.
            if (engine::Transform* face = emotion->transform()->Find("Code")) {
                if (auto* code = face->GetComponent<engine::Text>()) code->SetText(message.msg);
            }
        }
        if (chatMessage) chatMessage->SetText("");
        if (background) background->SetEnabled(false);
        if (scaler) scaler->SetEnabled(false);
        // Another player's emotion keeps a line with name and time. The player's own hides that
        // line, which is why the text branch has to activate it again.
        if (userInfo) {
            if (optMessage)
                userInfo->SetText(fmt::format(fmt::runtime(kEmotionLineOpt), info.name, time));
            else
                userInfo->gameObject()->SetActive(false);
        }
    } else {
        isEmotionMsg = false;
        if (scaler) scaler->SetEnabled(true);
        if (userInfo) {
            userInfo->SetText(optMessage ? fmt::format(fmt::runtime(kUserLineOpt), info.name, time) : time);
            userInfo->gameObject()->SetActive(true);
        }
        if (emotion) emotion->gameObject()->SetActive(false);
        if (chatMessage) chatMessage->SetText(message.msg);
        if (background) background->SetEnabled(true);
    }
    // The flag limits the row to one avatar request, however often it is filled.
    if (!message.fbId.empty() && avartar && !isAvatarLoaded) {
        FBAvatarDownloader::Instance()->LoadOrDownloadAvatar(avartar.get(), message.fbId);
        isAvatarLoaded = true;
    }
}

// Puts the text on a new line under what the row already shows. The name and time line is left
// alone, so it keeps the time of the first message in the row.
void UIMessageItem::AddChatMessage(const MessageData& message) {
    if (chatMessage) chatMessage->SetText(fmt::format("{0}\n{1}", chatMessage->text(), message.msg));
}

// --- the view ---

void UIChatChannel::ResetStatics() {
    // Clears the hooks for all views at once. Until they are installed again, clan aid and
    // challenge messages only log a warning, emotion codes appear as plain text, and the emotion
    // and challenge buttons do nothing.
    playWithMeRow = nullptr;
    clanAidRow = nullptr;
    emotionSprite = nullptr;
    emotionPicker = nullptr;
    raisePlayWithMe = nullptr;
}

void UIChatChannel::Start() {
    // The listeners capture this Ref and test it before use, so a callback that arrives after the
    // view is gone does nothing.
    engine::Ref<UIChatChannel> self(this);
    if (auto* input = InputFieldChat.get())
        input->onEndEdit.AddListener([self](const std::string&) { if (self) self->OnEnterSend(); });
    if (auto* b = emotionButton.get()) b->onClick.AddListener([self] { if (self) self->OnClickEmotion(); });
    if (auto* b = sendButton.get()) b->onClick.AddListener([self] { if (self) self->OnEnterSend(); });
    if (auto* b = pwmButton.get()) b->onClick.AddListener([self] { if (self) self->ClickRaisePWMEvent(); });
    if (auto* t = tabToggle.get()) t->onValueChanged.AddListener([self](bool on) { if (self) self->OnTabChanged(on); });
    if (auto* b = goClanButton.get()) b->onClick.AddListener([self] { if (self) self->ClickGoClan(); });
    if (auto* b = clanAidButton.get()) b->onClick.AddListener([self] { if (self) self->ClickClanAidMsg(); });
    // What follows concerns the clan view only. With no stored clan channel id the notice is shown
    // and the input and its buttons are locked; with one, the notice is hidden and the clan aid
    // button appears.
    if (channelType != ChannelType::Clan) return;
    const bool inClan = !engine::Prefs::GetString(stored_keys::CLAN_CHANNEL_ID, "").empty();
    if (auto* notice = clanMsg.get()) notice->SetActive(!inClan);
    if (auto* b = clanAidButton.get()) b->gameObject()->SetActive(inClan);
    if (auto* input = InputFieldChat.get()) input->SetInteractable(inClan);
    if (auto* b = emotionButton.get()) b->SetInteractable(inClan);
    if (auto* b = sendButton.get()) b->SetInteractable(inClan);
    if (auto* b = pwmButton.get()) b->SetInteractable(inClan);
    StartCoroutine(PreselectClanTab());
}

// Waits half a second, then opens the clan tab if the stored flag is 1. The flag is read after the
// wait, so a change made in the meantime counts.
engine::Routine UIChatChannel::PreselectClanTab() {
    co_await engine::WaitForSeconds{0.5f};
    if (engine::Prefs::GetInt(ChatPanelManager::kShowClanTabKey, 0) == 1) Show();
}

void UIChatChannel::OnEnable() {
    engine::Ref<UIChatChannel> self(this);
    // When a conversation is deleted, the world view turns its own tab on, so the panel is not
    // left on a view that has gone.
    deleteListener_ = EventManager::AddListener(EventName::DeleteChatConversationEvent, [self](const std::any&) {
        if (self && self->channelType == ChannelType::World && self->tabToggle) self->tabToggle->SetIsOn(true);
    });
}

void UIChatChannel::OnDisable() {
    if (deleteListener_) EventManager::RemoveListener(EventName::DeleteChatConversationEvent, deleteListener_);
    // Zero means no listener is registered, so a second disable removes nothing.
    deleteListener_ = 0;
}

void UIChatChannel::AssignChannel(const ChannelData& channel, int rowLimit) {
    channelInfo = channel;
    hasChannel = true;
    messageLimit = rowLimit;
    if (auto* title = channelNameText.get()) title->SetText(channel.channelName);
    JoinTabGroup();
}

void UIChatChannel::JoinTabGroup() {
    auto* tab = tabToggle.get();
    ChatPanelManager* panel = ChatPanelManager::Instance.get();
    // Without a tab, a panel or its toggle group this does nothing, so a caller may try again once
    // the panel exists.
    if (!tab || !panel || !panel->chatToggleGroup) return;
    if (tab->group() != panel->chatToggleGroup.get()) tab->SetGroup(panel->chatToggleGroup.get());
}

// Hides through a CanvasGroup, added on first use, and leaves the object active. A hidden view
// must also stop blocking raycasts, or it would catch the touches meant for the view in front.
void UIChatChannel::SetSeen(bool seen) {
    auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(seen ? 1.0f : 0.0f);
    group->SetBlocksRaycasts(seen);
    group->SetInteractable(seen);
}

bool UIChatChannel::Seen() const {
    const auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
    // A view that never got a CanvasGroup has not been hidden yet, so it counts as seen.
    return !group || group->alpha() > 0.0f;
}

void UIChatChannel::Show() {
    transform()->SetAsLastSibling();
    gameObject()->SetActive(true);
    // Called directly rather than left to the toggle, since a view may have no tab, or one that is
    // already on.
    ComeToFront();
    if (auto* tab = tabToggle.get()) tab->SetIsOn(true);
}

void UIChatChannel::Hide() {
    transform()->SetAsFirstSibling();
    SetSeen(false);
    if (auto* tab = tabToggle.get()) tab->SetIsOn(false);
}

void UIChatChannel::ComeToFront() {
    // The views lie one over another in the panel: the others step out of sight.
    if (UIChannelManager* manager = GetComponentInParent<UIChannelManager>()) manager->ShowOnly(this);
    else SetSeen(true);
}

bool UIChatChannel::IsTabActive() const { return tabToggle && tabToggle->isOn(); }

void UIChatChannel::OnTabChanged(bool isOn) {
    if (isOn) ComeToFront();
    // channelInfo holds nothing useful before AssignChannel, so a view without a channel announces
    // nothing.
    if (hasChannel) EventManager::TriggerEvent(EventName::ActivePrivateChannel, channelInfo.id);
    if (isOn && channelType == ChannelType::Clan) CheckHideClanNoti();
}

void UIChatChannel::AddNewMessages(const std::vector<ChatUserData>& senders, const std::vector<MessageData>& messages) {
    // Senders and messages are paired by index; if one list is longer, its surplus is ignored.
    const std::size_t n = std::min(senders.size(), messages.size());
    for (std::size_t i = 0; i < n; ++i) AddNewMessage(senders[i], messages[i]);
}

// The new row is counted before truncating. messageIndex only grows, even when old rows are
// dropped, so row names are not reused within a view.
void UIChatChannel::Append(UIMessageBase* row) {
    mMessages.emplace_back(row);
    ++messageIndex;
    TruncateMessages();
}

void UIChatChannel::AddNewMessage(const ChatUserData& sender, const MessageData& message) {
    ChatHandler* handler = ChatHandler::Existing();
    // Existing() may give null; every message then counts as somebody else's.
    const bool mine = handler && handler->IsItMe(sender);
    engine::Transform* parent = content ? content.get() : transform();
    switch (message.cmd) {
        case MessageCmd::JointPWM:
        case MessageCmd::CancelPWM: {
            const auto pwm = engine::ParseJson(message.msg);
            const std::string code = pwm ? engine::JsonGet(*pwm, "roomCode", "") : std::string();
            // Unreadable JSON or a missing roomCode ends here, so an empty code can't match a
            // challenge row whose own code is empty.
            if (code.empty()) break;
            // The loop doesn't stop at the first match, because the same room may have been posted
            // in several rows.
            for (auto& row : mMessages)
                if (row && row->IsOfType(MessageRowKind::PlayWithMe) && row->RoomCode() == code) row->DisablePWM();
            break;
        }
        case MessageCmd::ClanAid:
        case MessageCmd::RaisePWM: {
            auto& factory = message.cmd == MessageCmd::ClanAid ? clanAidRow : playWithMeRow;
            UIMessageBase* row = factory ? factory(*this, *parent, std::to_string(messageIndex), sender, message) : nullptr;
            if (!row) {
                engine::Log::Warning(std::string("Chat: no row for a ") + MessageCmdName(message.cmd) + " message");
                break;
            }
            // Set after the factory returns, so these values win over what it may have put there.
            // OnAvatarClick depends on them.
            row->info = sender;
            row->info.fbId = message.fbId;
            row->isOptMessage = !mine;
            row->isPrivateChannel = channelType == ChannelType::Individual;
            // Ends the run of texts: the sender's next text starts a new row below this one
            // instead of growing a row above it.
            mLastSenderMessage = nullptr;
            Append(row);
            break;
        }
        default: {
            const engine::SpriteRef sprite = EmotionOf(message.msg);
            UIMessageItem* last = mLastSenderMessage.get();
            // Merging needs the same user and plain text on both sides. For example, two texts
            // from one player share a row, but text, emotion, text gives three. A merged text adds
            // no row, so it doesn't count towards messageLimit.
            if (last && last->info.IsSameUser(sender) && !last->isEmotionMsg && !sprite) {
                last->AddChatMessage(message);
                break;
            }
            const engine::Template* tpl = mine ? myChatMessage : optChatMessage;
            engine::GameObject* obj = tpl ? engine::Instantiate(*tpl, parent) : nullptr;
            UIMessageItem* row = obj ? obj->GetComponent<UIMessageItem>() : nullptr;
            if (!row) {
                engine::Log::Error("Chat: the message row template is missing");
                if (obj) engine::DestroyImmediate(obj);
                break;
            }
            obj->SetName(std::to_string(messageIndex));
            row->SetAdapter(sender, !mine, message, channelType == ChannelType::Individual, sprite);
            mLastSenderMessage = row;
            Append(row);
            break;
        }
    }
    // Each break above leaves only the switch, so messages that made no new row reach this too and
    // can raise the clan badge.
    if (!mine) CheckShowClanNoti(sender);
}

void UIChatChannel::TruncateMessages() {
    // A limit below 1 means rows are never dropped. With a limit of 30, the 31st row removes the
    // first.
    if (messageLimit < 1) return;
    while (static_cast<int>(mMessages.size()) > messageLimit) {
        if (UIMessageBase* oldest = mMessages.front().get()) {
            // Forget the row before deleting it, so that later text is not merged into a destroyed
            // row.
            if (mLastSenderMessage.get() == oldest) mLastSenderMessage = nullptr;
            oldest->Delete();
        }
        mMessages.erase(mMessages.begin());
    }
}

void UIChatChannel::CheckShowClanNoti(const ChatUserData& /*sender*/) {
    // A view without a tab counts as not active, so its badge is raised as well.
    if (channelType != ChannelType::Clan || IsTabActive()) return;
    if (auto* badge = notification.get()) badge->SetActive(true);
}

void UIChatChannel::CheckHideClanNoti() {
    if (auto* badge = notification.get()) badge->SetActive(false);
}

// --- sending ---

void UIChatChannel::OnEnterSend() { SendOnEnterOrClick(""); }

void UIChatChannel::OnClickEmotion() {
    if (!emotionPicker) return;
    engine::Ref<UIChatChannel> self(this);
    emotionPicker([self](const std::string& code) { if (self) self->OnEmotionEnter(code); });
}

void UIChatChannel::OnEmotionEnter(const std::string& code) { SendOnEnterOrClick(code); }

// Common path for the return key, the send button and the emotion picker. A non-empty emotion code
// takes precedence over typed text. Empty input leaves before the rate limiter is asked, so it
// never brings up the waiting dialog.
void UIChatChannel::SendOnEnterOrClick(const std::string& emotionCode) {
    const std::string typed = InputFieldChat ? InputFieldChat->text() : std::string();
    if (typed.empty() && emotionCode.empty()) return;
    if (!mChatTimeValidator.IsCanSendNextMsg()) {
        DialogConfirm::Instance()->Show(
            Localize("text_waiting_x_seconds", std::to_string(mChatTimeValidator.WaitingTimeForNextMsg())));
        return;
    }
    if (channelType == ChannelType::Individual) {
        ChatHandler* handler = ChatHandler::Instance();
        // Conversation text goes out whole; only the public path below cuts it to
        // kPublicTextLimit.
        handler->SendChatMessage(channelInfo, MessageData(MessageCmd::Chat, emotionCode.empty() ? typed : emotionCode));
        if (InputFieldChat) InputFieldChat->SetTextWithoutNotify("");
        return;
    }
    SendPublishMessage(emotionCode);
}

void UIChatChannel::SendPublishMessage(const std::string& emotionCode) {
    const std::string typed = InputFieldChat ? InputFieldChat->text() : std::string();
    const std::string text = emotionCode.empty() ? GetCutChatMsg(typed) : emotionCode;
    ChatHandler::Instance()->SendPublishMessage(channelInfo, MessageData(MessageCmd::Chat, text));
    if (InputFieldChat) InputFieldChat->SetTextWithoutNotify("");
}

void UIChatChannel::SendPrivateMessage() {
    const std::string typed = InputFieldChat ? InputFieldChat->text() : std::string();
    ChatHandler::Instance()->SendPrivateMessage(channelInfo, MessageData(MessageCmd::Chat, GetCutChatMsg(typed)));
    if (InputFieldChat) InputFieldChat->SetTextWithoutNotify("");
}

// Limits text to 100 UTF-8 characters. The early return compares bytes, which is enough because a
// text never has more characters than bytes. Sixty two-byte letters make 120 bytes and enter the
// loop, which ends after 60 characters and returns them all.
std::string UIChatChannel::GetCutChatMsg(const std::string& text) {
    if (text.size() <= kPublicTextLimit) return text;
    // Cut on a character boundary so that a multi-byte letter is never split.
    std::size_t bytes = 0, chars = 0;
    while (bytes < text.size() && chars < kPublicTextLimit) {
        const auto c = static_cast<unsigned char>(text[bytes]);
        // The lead byte gives the length of the character: 0xC3 >> 5 is 6, so two bytes. A byte
        // that fits no pattern counts as one, so the loop always advances.
        bytes += c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        ++chars;
    }
    // A character broken off at the end of the text can push the count past the size, hence the
    // min.
    return text.substr(0, std::min(bytes, text.size()));
}

void UIChatChannel::ClickGoClan() {
    PlayClickSound();
    if (!GAMESTATE::isClan) {
        DialogConfirm::Instance()->Show(Localize("msg_coming_soon"));
        return;
    }
    // Level 19 is refused and 20 passes, matching the "20" in the message. The default of 1 means
    // a player with no stored level is refused too.
    if (DecodeData::Get(GAMESTATE::LEVEL, 1) <= 19) {
        DialogConfirm::Instance()->Show(Localize("msg_pass_x_lv_campaign_first", "20"));
        return;
    }
    const std::string id = engine::Prefs::GetString(stored_keys::CURRENT_ID, "");
    // Without a stored id the player has to enter a name first, and InitClan runs from that
    // dialog's callback.
    if (id.empty()) {
        UIInputName::Instance()->Show([] { PeyroRequestBehaviour::InitClan(); });
        return;
    }
    // Id and name are copied to GAMESTATE first, so they are in place when InitClan runs.
    GAMESTATE::user_id = id;
    GAMESTATE::name = engine::Prefs::GetString(stored_keys::NAME_USER, "");
    PeyroRequestBehaviour::InitClan();
}

void UIChatChannel::ClickClanAidMsg() {
    PlayClickSound();
    PopupClanAid::ReadAndShow();
}

void UIChatChannel::ClickRaisePWMEvent() {
    if (raisePlayWithMe) raisePlayWithMe(*this);
}

// Keeps the JSON of the last challenge and records in ItemManager whether it went to a public
// channel. Both are set before the send, so they are already valid for whatever the send sets off.
void UIChatChannel::SendPWMMessage(const MessageData& message) {
    ChatHandler* handler = ChatHandler::Instance();
    mLastPWMJson = message.msg;
    if (channelType == ChannelType::Individual) {
        ItemManager::pwmPublicChannel = false;
        handler->SendPrivateMessage(channelInfo, message);
    } else {
        ItemManager::pwmPublicChannel = true;
        handler->SendPublishMessage(channelInfo, message);
    }
}
