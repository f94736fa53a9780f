#include "chat/ChatPanelBuilder.h"

#include "chat/ChatHandler.h"
#include "chat/ProfileFriendCards.h"
#include "chat/EmotionManager.h"
#include "chat/PlayWithMe.h"
#include "chat/UIChannelManager.h"
#include "chat/UIChatChannel.h"
#include "chat/UIFriendManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/layout/LayoutComponents.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/screenkit/ScreenKit.h"

namespace chat_ui {

using VASKPlugins::AddButton;
using VASKPlugins::AddImage;
using VASKPlugins::AddText;
using VASKPlugins::AddUiChild;

namespace {

engine::Toggle* AddToggle(engine::GameObject& parent, const std::string& name) {
    auto* obj = AddImage(parent, name, {200, 80})->gameObject();
    return obj->AddComponent<engine::Toggle>();
}

// A channel view: its tab, title, rows, input and shortcut buttons. The clan view also has the
// aid and go-to-clan buttons, the notice for players without a clan and its badge.
UIChatChannel* BuildChannelView(engine::GameObject& obj, ChannelType type, engine::GameObject* tabParent) {
    const bool wasActive = obj.activeSelf();
    obj.SetActive(false);
    auto* view = obj.AddComponent<UIChatChannel>();
    view->channelType = type;
    if (tabParent) view->tabToggle = AddToggle(*tabParent, "Tab" + obj.name());
    view->channelNameText = AddText(obj, "Title");
    view->content = AddUiChild(obj, "Content", {900, 700})->transform();
    auto* inputObj = AddImage(obj, "Input", {700, 80})->gameObject();
    auto* input = inputObj->AddComponent<engine::InputField>();
    input->SetTextComponent(AddText(*inputObj, "Text"));
    view->InputFieldChat = input;
    view->emotionButton = AddButton(obj, "BtnEmotion", nullptr);
    view->pwmButton = AddButton(obj, "BtnPWM", nullptr);
    if (type == ChannelType::Clan) {
        view->clanAidButton = AddButton(obj, "BtnClanAid", nullptr);
        view->goClanButton = AddButton(obj, "BtnGoClan", nullptr);
        view->clanMsg = AddUiChild(obj, "ClanMsg");
        if (view->tabToggle) {
            view->notification = AddUiChild(*view->tabToggle->gameObject(), "Noti");
            view->notification->SetActive(false);
        }
    }
    view->optChatMessage = engine::Resources::Load(kOptMessageTemplate);
    view->myChatMessage = engine::Resources::Load(kMyMessageTemplate);
    obj.AddComponent<UIAutoScaleChannel>();
    obj.SetActive(wasActive);
    return view;
}

// A message row: another player's avatar at its top left, the bubble beside it (at the top left
// for the player's own), which fits its text plus a margin every frame, and the user line under the
// bubble's right edge.
void BuildMessageRow(engine::GameObject& root, bool mine) {
    constexpr float kAvatar = 100.0f;
    constexpr float kAvatarGap = 20.0f;
    const auto topLeft = [](engine::GameObject& obj, engine::Vector2 pivot, engine::Vector2 at) {
        auto* rt = obj.GetComponent<engine::RectTransform>();
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(at);
        return rt;
    };
    root.SetActive(false);
    auto* row = root.AddComponent<UIMessageItem>();
    row->userInfo = AddText(root, "UserInfo", {600, 50});
    if (!mine) {
        auto* avatarObj = AddButton(root, "Avatar", nullptr)->gameObject();
        avatarObj->GetComponent<engine::RectTransform>()->SetSizeDelta({kAvatar, kAvatar});
        topLeft(*avatarObj, {0, 1}, {0, 0});
        row->avartar = avatarObj->AddComponent<engine::RawImage>();
        engine::Ref<UIMessageItem> self(row);
        avatarObj->GetComponent<engine::Button>()->onClick.AddListener([self] { if (self) self->OnAvatarClick(); });
    }
    const float bubbleX = mine ? 0.0f : kAvatar + kAvatarGap;
    row->background = AddImage(root, "Bubble", {600, 100});
    engine::RectTransform* bubble = topLeft(*row->background->gameObject(), {0, 1}, {bubbleX, 0});
    row->chatMessage = AddText(*row->background->gameObject(), "Text");
    // The text is as tall as its lines; the bubble follows it.
    row->chatMessage->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    row->emotion = AddImage(root, "Emotion");
    topLeft(*row->emotion->gameObject(), {0, 1}, {bubbleX, 0});
    row->emotion->gameObject()->SetActive(false);

    auto* align = root.AddComponent<PositionAlign>();
    align->parent = bubble;
    align->myTransform = topLeft(*row->userInfo->gameObject(), {1, 1}, {bubbleX + 600, -100});
    align->fromLeft = !mine;
    align->rightPadding = bubbleX;
    align->topPadding = 6.0f;
    auto* scaler = root.AddComponent<ContentScaler>();
    scaler->refRectTransform = row->chatMessage->gameObject()->GetComponent<engine::RectTransform>();
    scaler->myTransform = bubble;
    scaler->paddindWidth = 40.0f;
    scaler->paddingHeight = 30.0f;
    scaler->positionAlign = align;
    row->scaler = scaler;
    root.SetActive(true);
}

void BuildChatHead(engine::GameObject& root) {
    root.SetActive(false);
    auto* head = root.AddComponent<UIChatHeadItem>();
    head->avarta = AddUiChild(root, "Avatar")->AddComponent<engine::RawImage>();
    head->nickNameText = AddText(root, "Name");
    head->onlineStateText = AddText(root, "Status");
    head->addFriendButton = AddButton(root, "BtnAddFriend", nullptr);
    head->deleteButton = AddButton(root, "BtnDelete", nullptr);
    head->toggle = AddToggle(root, "Toggle");
    head->notification = AddUiChild(root, "Noti");
    // A plain attention mark, not a count of friend requests.
    auto* badge = head->notification->AddComponent<FriendNotification>();
    badge->isFriendNotification = false;
    badge->backgroundImg = AddImage(*head->notification, "Bg", {40, 40});
    badge->number = AddText(*head->notification, "Number", {40, 40});
    head->notification->SetActive(false);
    root.SetActive(true);
}

// The chat over the screen it opens from: the channel tabs and hide along the top, the open
// channel's messages, and its input with the shortcuts beside it along the bottom.
constexpr screenkit::Spot kChatPanelLayout[] = {
    {"Transparent", 0, 0, 1080, 1920},
    {"Panel", 0, -40, 1000, 1600},
    {"Panel/Tabs", 0, 740, 1000, 90},
    {"Panel/Tabs/TabWorld", -400, 0, 200, 80},
    {"Panel/Tabs/TabClan", -190, 0, 200, 80},
    {"Panel/Tabs/TabOther", 20, 0, 200, 80},
    {"Panel/TabChat", 230, 740, 200, 80},
    {"Panel/BtnHide", 430, 740, 110, 100},
    {"Panel/ClanAidHint", 0, 650, 900, 60},
    {"Panel/Channels", 0, -60, 1000, 1480},
    {"Panel/Channels/ChatHeads", 0, 680, 1000, 110},
    {"Panel/Channels/World", 0, -50, 1000, 1380},
    {"Panel/Channels/World/Title", 0, 640, 800, 70},
    {"Panel/Channels/World/Content", 0, 60, 940, 1060},
    {"Panel/Channels/World/Input", -130, -580, 660, 90},
    {"Panel/Channels/World/Input/Text", 0, 0, 640, 80},
    {"Panel/Channels/World/BtnEmotion", 270, -580, 110, 100},
    {"Panel/Channels/World/BtnPWM", 410, -580, 130, 100},
    {"Panel/Channels/Clan", 0, -50, 1000, 1380},
    {"Panel/Channels/Clan/Title", 0, 640, 800, 70},
    {"Panel/Channels/Clan/Content", 0, 60, 940, 1060},
    {"Panel/Channels/Clan/Input", -130, -580, 660, 90},
    {"Panel/Channels/Clan/Input/Text", 0, 0, 640, 80},
    {"Panel/Channels/Clan/BtnEmotion", 270, -580, 110, 100},
    {"Panel/Channels/Clan/BtnPWM", 410, -580, 130, 100},
    {"Panel/Channels/Clan/BtnClanAid", -250, -470, 320, 90},
    {"Panel/Channels/Clan/BtnGoClan", 150, -470, 320, 90},
    {"Panel/Channels/Clan/ClanMsg", 0, 60, 800, 300},
    {"Panel/Channels/Other", 0, -50, 1000, 1380},
    {"Panel/Channels/Other/Title", 0, 640, 800, 70},
    {"Panel/Channels/Other/Content", 0, 60, 940, 1060},
    {"Panel/Channels/Other/Input", -130, -580, 660, 90},
    {"Panel/Channels/Other/Input/Text", 0, 0, 640, 80},
    {"Panel/Channels/Other/BtnEmotion", 270, -580, 110, 100},
    {"Panel/Channels/Other/BtnPWM", 410, -580, 130, 100},
    {"Panel/Channels/Conversations", 0, -50, 1000, 1380},
};

}  // namespace

ChatPanelManager* BuildChatPanel(engine::GameObject& screenRoot, ScreenLocate where) {
    auto* root = AddUiChild(screenRoot, "ChatPanel", {1080, 1920});
    root->SetActive(false);
    auto* panel = root->AddComponent<ChatPanelManager>();
    panel->screenLocate = where;
    panel->showButton = AddButton(*root, "BtnChat", nullptr);
    panel->imgShowButton = AddUiChild(*panel->showButton->gameObject(), "Img");
    panel->transparent = AddUiChild(*root, "Transparent", {1080, 1920});
    panel->transparent->SetActive(false);
    auto* body = AddUiChild(*root, "Panel", {1000, 1400});
    panel->hideButton = AddButton(*body, "BtnHide", nullptr);
    panel->tutorialClanAid.emplace_back(AddUiChild(*body, "ClanAidHint"));

    auto* tabs = AddUiChild(*body, "Tabs");
    panel->chatToggleGroup = tabs->AddComponent<engine::ToggleGroup>();

    auto* managerObj = AddUiChild(*body, "Channels", {1000, 1200});
    managerObj->SetActive(false);
    auto* manager = managerObj->AddComponent<UIChannelManager>();
    panel->ChannelManager = manager;
    const std::pair<const char*, ChannelType> views[] = {
        {"World", ChannelType::World}, {"Clan", ChannelType::Clan}, {"Other", ChannelType::World}};
    for (const auto& [name, type] : views)
        manager->publicChannels.emplace_back(BuildChannelView(*AddUiChild(*managerObj, name, {1000, 816}), type, tabs));
    manager->privateChannelParent = AddUiChild(*managerObj, "Conversations", {1000, 816})->transform();
    manager->privateChannelTemplate = engine::Resources::Load(kConversationTemplate);
    manager->chatHeadTemplate = engine::Resources::Load(kChatHeadTemplate);
    auto* strip = AddUiChild(*managerObj, "ChatHeads", {1000, 0});
    manager->chatHeadContent = AddUiChild(*strip, "Content")->transform();
    manager->chatHeadToggleGroup = strip->AddComponent<engine::ToggleGroup>();
    manager->chatHeadToggleGroup->SetAllowSwitchOff(true);
    manager->chatTabToggle = AddToggle(*body, "TabChat");

    auto* scale = body->AddComponent<ChatPanelScaleManager>();
    scale->chatHeadContent = manager->chatHeadContent;
    auto* stripScale = strip->AddComponent<UIAutoScaleChannel>();
    stripScale->egnordScaleSize = true;
    scale->chatHead = stripScale;
    ChatPanelScaleManager::instance_ = scale;

    panel->FriendManager = BuildFriendsTab(*body, *manager->chatTabToggle);
    panel->FriendManager->gameObject()->SetActive(false);
    EmotionManager::Build(*root, *body);
    panel->body = body;
    body->SetActive(false);
    screenkit::LayOut(*root, kChatPanelLayout);
    root->SetActive(true);
    return panel;
}

}  // namespace chat_ui

void RegisterChat(Registrar& /*registrar*/) {
    using namespace chat_ui;
    EmotionManager::Install();
    play_with_me::Install();
    play_with_me::RegisterTemplates();
    engine::Resources::RegisterTemplate(kOptMessageTemplate, [](engine::GameObject& root) { BuildMessageRow(root, false); });
    engine::Resources::RegisterTemplate(kMyMessageTemplate, [](engine::GameObject& root) { BuildMessageRow(root, true); });
    engine::Resources::RegisterTemplate(kChatHeadTemplate, BuildChatHead);
    RegisterFriendTemplates();
    UIProfileFriend::RegisterTemplate();
    engine::Resources::RegisterTemplate(kConversationTemplate, [](engine::GameObject& root) {
        BuildChannelView(root, ChannelType::Individual, nullptr);
    });
}
