/*
 * Drives the chat panel and sizes its channel boxes. Start wires the two buttons; a press on the
 * show button either asks ChatHandler to connect or opens the panel through Play, while Show also
 * loads the channels and friends before opening. The open and close paths keep isShowed current,
 * and BackOverChat reads it to decide whether the back key belongs to the chat. Separately, boxes
 * that do not opt out register with ChatPanelScaleManager while enabled, and UpdateChannelSize
 * starts a delayed Layout that picks a height from the number of conversation heads and pushes it
 * to them.
 */
#include "chat/ChatPanelManager.h"

#include <string_view>

#include "chat/ChatHandler.h"
#include "chat/UIChannelManager.h"
#include "chat/UIFriendManager.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/anim/Animator.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupManager.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"

// --- panel ---

void ChatPanelManager::Awake() { Instance = this; }

void ChatPanelManager::Start() {
    engine::Prefs::SetInt(kShowClanTabKey, screenLocate == ScreenLocate::Clan ? 1 : 0);
    // The listeners hold a Ref rather than a bare `this`, so a click that arrives after the panel
    // is destroyed does nothing.
    engine::Ref<ChatPanelManager> self(this);
    if (auto* b = hideButton.get()) b->onClick.AddListener([self] { if (self) self->OnHideClick(); });
    if (auto* b = showButton.get()) b->onClick.AddListener([self] { if (self) self->OnClickShow(); });
    if (!imgShowButton && showButton && showButton->transform()->childCount() > 0)
        imgShowButton = showButton->transform()->GetChild(0)->gameObject();
    const bool member = engine::Prefs::GetInt(stored_keys::ID_CLAN, 0) != 0;
    for (auto& hint : tutorialClanAid)
        if (auto* h = hint.get()) h->SetActive(member);
    CheckShowButtonChat();
}

void ChatPanelManager::OnDestroy() {
    engine::Prefs::SetInt(kShowClanTabKey, 0);
    // Another panel may have taken Instance in its own Awake before this one is destroyed;
    // clearing it unconditionally would lose that panel.
    if (Instance.get() == this) Instance = nullptr;
}

void ChatPanelManager::Play(const char* state) {
    lastAnimation = state;
    if (auto* a = animator.get()) a->Play(state);
    if (auto* b = body.get()) {
        // Compared as text: `==` between the two char pointers would compare addresses.
        const std::string_view s(state);
        if (s == "ChatShowAnimation") {
            // Over everything the screen built after the chat (its balances, its offers).
            transform()->SetAsLastSibling();
            b->SetActive(true);
        }
        else if (s == "ChatHideAnimation") b->SetActive(false);
    }
}

void ChatPanelManager::OnClickShow() {
    PlayClickSound();
    if (isFirstRequest) {
        engine::Ref<ChatPanelManager> self(this);
        // This press does not open the panel itself. A failed connection leaves isFirstRequest
        // true, so the next press tries again; a success lets later presses reach the opening code
        // below.
        ChatHandler::Instance()->QuickConnect(true, [self](bool ok) {
            if (self) self->isFirstRequest = !ok;
        });
        return;
    }
    if (auto* t = transparent.get()) t->SetActive(true);
    Play("ChatShowAnimation");
    isShowed = true;
}

void ChatPanelManager::Show() {
    isShowed = true;
    if (auto* t = transparent.get()) t->SetActive(true);
    if (auto* m = ChannelManager.get()) {
        m->gameObject()->SetActive(true);
        m->LoadStart();
    }
    fillFriendList();
    Play("ChatShowAnimation");
}

void ChatPanelManager::fillFriendList() {
    UIFriendManager* friends = FriendManager.get();
    if (!friends) return;
    friends->gameObject()->SetActive(true);
    friends->InstanceAllFriendList(ChatHandler::Instance()->FriendList());
}

void ChatPanelManager::OnHideClick() {
    isShowed = false;
    PlayClickSound();
    if (auto* t = transparent.get()) t->SetActive(false);
    Play("ChatHideAnimation");
}

bool ChatPanelManager::BackOverChat() {
    ChatPanelManager* chat = Instance.get();
    if (!chat || !chat->isShowed) return false;
    if (VASKPlugins::PopupManager* popups = VASKPlugins::PopupManager::Instance(); popups && popups->SequenceHidePopup()) return true;
    chat->OnHideClick();
    return true;
}

// The button object stays active: at a setting of 0 it stops taking presses and only its image is
// hidden.
void ChatPanelManager::CheckShowButtonChat() {
    chatButtonVisible = ItemManager::GetShowChat() != 0;
    if (auto* b = showButton.get()) b->SetInteractable(chatButtonVisible);
    if (auto* img = imgShowButton.get()) img->SetActive(chatButtonVisible);
}

// --- layout ---

void UIAutoScaleChannel::Awake() {
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) {
        // Kept because the later events write whole vectors: a new height needs the old width
        // beside it, and a new y the old x.
        originalWidth = rt->sizeDelta().x;
        originalX = rt->anchoredPosition().x;
    }
}

void UIAutoScaleChannel::OnEnable() {
    if (!egnordScaleSize) ChatPanelScaleManager::Instance()->Register(this);
}

void UIAutoScaleChannel::OnDisable() {
    if (egnordScaleSize) return;
    // Reads instance_ directly because Instance() would find or create a manager merely to
    // unregister from it, for example during teardown.
    if (auto* m = ChatPanelScaleManager::instance_.get()) m->Unregister(this);
}

void UIAutoScaleChannel::OnScaleEvent(float height) {
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) rt->SetSizeDelta({originalWidth, height});
}

void UIAutoScaleChannel::OnPositionChangeEvent(float y) {
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({originalX, y});
}

ChatPanelScaleManager* ChatPanelScaleManager::Instance() {
    if (auto* live = instance_.get()) return live;
    // A manager already in the scene is preferred, as it may have chatHead and chatHeadContent
    // assigned; a created one starts without them, and Layout then counts no heads.
    if (auto* found = engine::FindObjectOfType<ChatPanelScaleManager>()) return instance_ = found, found;
    auto* made = engine::GameObject::Create("ChatPanelScaleManager")->AddComponent<ChatPanelScaleManager>();
    instance_ = made;
    return made;
}

bool ChatPanelScaleManager::IsTallScreen() {
    const int w = engine::Screen::width();
    // Tall means at least twice as high as wide: 1125 x 2436 qualifies, 1080 x 1920 does not. The
    // width test comes first to prevent a division by zero.
    return w > 0 && engine::Screen::height() / w >= 2;
}

void ChatPanelScaleManager::Register(UIAutoScaleChannel* box) {
    for (auto& b : chatPanels)
        if (b.get() == box) return;
    chatPanels.emplace_back(box);
}

void ChatPanelScaleManager::Unregister(UIAutoScaleChannel* box) {
    // Dead references are swept out along with the box, so boxes destroyed earlier do not pile up
    // in the list.
    std::erase_if(chatPanels, [box](const engine::Ref<UIAutoScaleChannel>& b) { return !b || b.get() == box; });
}

void ChatPanelScaleManager::UpdateChannelSize() {
    // A request while another waits replaces it: only the last layout is applied.
    StopCoroutine(pending_);
    pending_ = StartCoroutine(Layout());
}

engine::Routine ChatPanelScaleManager::Layout() {
    co_await engine::WaitForSeconds{0.01f};
    // Counted after the wait, so heads added or removed in the meantime are included.
    const int heads = chatHeadContent ? chatHeadContent->childCount() : 0;
    // The size tables have three entries, so two or more heads share the last one: 1 head gives
    // height 695 (861 on a tall screen), 5 heads give 630 (800).
    const int index = heads < 0 ? 0 : heads > 2 ? 2 : heads;
    appliedIndex = index;
    ChangeChatPanelHeight(IsTallScreen() ? chatPanelSizesForIphoneX[index] : chatPanelSizes[index]);
    if (auto* strip = chatHead.get()) strip->OnForceScaleEvent(chatHeadPositions[index]);
    if (changeEmotionPosition) changeEmotionPosition(emotionPositions[index]);
}

void ChatPanelScaleManager::ChangeChatPanelHeight(float height) {
    for (auto& box : chatPanels)
        if (auto* b = box.get()) b->OnScaleEvent(height);
}

void ChatPanelScaleManager::ChangeLayoutForIphoneX() { ChangeChatPanelHeight(chatPanelSizesForIphoneX[0]); }

void ChatPanelScaleManager::OnEnable() {
    // Limited to the first enabling, since a repeat would set the boxes back to 970, the tall
    // height for no conversations, whatever Layout had applied.
    if (!firstEnable_) return;
    firstEnable_ = false;
    if (IsTallScreen()) StartCoroutine(TallLayout());
}

engine::Routine ChatPanelScaleManager::TallLayout() {
    co_await engine::WaitForSeconds{0.1f};
    ChangeLayoutForIphoneX();
}
