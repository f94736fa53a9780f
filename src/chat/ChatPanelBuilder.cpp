#include "chat/ChatPanelBuilder.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "chat/ChatHandler.h"
#include "competitions/boards/ProfileFriendCards.h"
#include "chat/EmotionManager.h"
#include "chat/PlayWithMe.h"
#include "chat/UIChannelManager.h"
#include "chat/UIChatChannel.h"
#include "chat/UIFriendManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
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

// A channel view as the layout draws it; the chat then gives it the height its open
// conversations leave (ChatPanelScaleManager), so its parts keep to its top or bottom edge.
constexpr float kViewWidth = 1000.0f;
constexpr float kViewHeight = 816.0f;
constexpr float kRowGap = 16.0f;
// How tall a line of words is drawn, in font sizes.
constexpr float kDrawnLine = 1.25f;

// Follows its tab: the mark shows exactly while the tab is on.
class TabMark : public engine::Component {
public:
    engine::Ref<engine::Toggle> tab;
    engine::Ref<engine::Image> mark;
    void LateUpdate() override {
        engine::Image* m = mark.get();
        const bool on = tab && tab->isOn();
        if (m && m->enabled() != on) m->SetEnabled(on);
    }
};

// A tab: its face, its caption and the bar under it that marks the one that is on.
engine::Toggle* AddToggle(engine::GameObject& parent, const std::string& name, std::string_view caption = {}) {
    auto* obj = AddImage(parent, name, {200, 80})->gameObject();
    auto* toggle = obj->AddComponent<engine::Toggle>();
    MarkWhenOn(*toggle);
    if (!caption.empty()) {
        engine::Text* label = screenkit::AddCaption(*obj, "Label", caption, {190, 80}, 30);
        auto* labelRect = engine::RectTransform::Of(label->gameObject());
        labelRect->SetAnchors({0, 0}, {1, 1});
        labelRect->SetSizeDelta({-10, 0});
    }
    return toggle;
}

// Keeps the part at `path` where the layout put it, measured from the view's top or bottom edge.
void PinToEdge(engine::GameObject& view, const char* path, bool top) {
    engine::Transform* t = view.transform()->Find(path);
    if (!t) return;
    auto* rt = engine::RectTransform::Of(t->gameObject());
    const float half = 0.5f * engine::RectTransform::Of(&view)->sizeDelta().y;
    const engine::Vector2 at = rt->anchoredPosition();
    const float edge = top ? 1.0f : 0.0f;
    rt->SetAnchors({0.5f, edge}, {0.5f, edge});
    rt->SetAnchoredPosition({at.x, top ? at.y - half : at.y + half});
}

// The messages of a view, one under another, newest last: each text row as tall as its bubble
// and the line under it, any other row as tall as it was made. A new row brings the list down
// to it.
class MessageStack : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::RectTransform> rows;

    void LateUpdate() override {
        engine::RectTransform* list = rows.get();
        if (!list) return;
        const float width = engine::RectTransform::Of(gameObject())->rect().width;
        float y = 0.0f;
        int shown = 0;
        for (engine::Transform* child : list->transform()->children()) {
            if (!child->gameObject()->activeSelf()) continue;
            auto* rt = engine::RectTransform::Of(child->gameObject());
            float height = rt->sizeDelta().y;
            if (auto* item = child->GetComponent<UIMessageItem>()) {
                // The text is as tall as its lines are drawn (a line takes a little more than
                // its font size); the bubble follows it.
                if (engine::Text* words = item->chatMessage.get()) {
                    const float line = static_cast<float>(words->fontSize()) * words->lineSpacing();
                    const float lines = line > 0.0f ? std::round(words->preferredHeight() / line) : 1.0f;
                    auto* wordsRect = engine::RectTransform::Of(words->gameObject());
                    wordsRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                                         std::max(lines, 1.0f) * line * kDrawnLine + 8.0f);
                }
                const engine::Graphic* face = item->isEmotionMsg ? static_cast<engine::Graphic*>(item->emotion.get())
                                                                 : static_cast<engine::Graphic*>(item->background.get());
                const float faceHeight = face ? engine::RectTransform::Of(face->gameObject())->rect().height : 0.0f;
                const bool userLine = item->userInfo && item->userInfo->gameObject()->activeSelf();
                height = std::max(faceHeight + (userLine ? 56.0f : 0.0f), item->avartar ? 100.0f : 0.0f);
                rt->SetSizeDelta({width - 20.0f, height});
            }
            rt->SetAnchors({0, 1}, {0, 1});
            rt->SetPivot({0, 1});
            rt->SetAnchoredPosition({10.0f, -y});
            y += height + kRowGap;
            ++shown;
        }
        list->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, y);
        if (shown != shown_) {
            shown_ = shown;
            if (auto* s = scroll.get()) s->SetVerticalNormalizedPosition(0.0f);
        }
    }

private:
    int shown_ = 0;
};

// Where a view's parts sit, in a view of kViewWidth x kViewHeight: its title over the messages,
// the input with Send, the emotions and the challenge along the bottom; the clan view also has
// the aid and go-to-clan buttons over the input and, for a player without a clan, its notice.
constexpr screenkit::Spot kViewLayout[] = {
    {"Title", -250, 373, 460, 56},
    {"Input", -215, -348, 530, 90},
    {"BtnSend", 150, -348, 170, 90},
    {"BtnEmotion", 310, -348, 130, 90},
    {"BtnPWM", 430, -348, 100, 90},
};
constexpr screenkit::Spot kClanViewLayout[] = {
    {"BtnClanAid", -250, -243, 440, 90},
    {"BtnGoClan", 230, -243, 440, 90},
    {"ClanMsg", 0, 40, 800, 200},
};

// A channel view: its tab, title, messages, input and buttons. The clan view also has the aid
// and go-to-clan buttons, the notice for players without a clan and its badge.
UIChatChannel* BuildChannelView(engine::GameObject& obj, ChannelType type, engine::GameObject* tabParent,
                                std::string_view tabCaption = {}) {
    const bool wasActive = obj.activeSelf();
    obj.SetActive(false);
    engine::RectTransform::Of(&obj)->SetSizeDelta({kViewWidth, kViewHeight});
    auto* view = obj.AddComponent<UIChatChannel>();
    view->channelType = type;
    if (tabParent) view->tabToggle = AddToggle(*tabParent, "Tab" + obj.name(), tabCaption);
    view->channelNameText = AddText(obj, "Title");
    view->channelNameText->SetFontSize(30);

    // The messages scroll inside their box, newest at the bottom.
    const bool clan = type == ChannelType::Clan;
    auto* box = AddUiChild(obj, "Content");
    auto* boxRect = engine::RectTransform::Of(box);
    boxRect->SetAnchors({0, 0}, {1, 1});
    boxRect->SetOffsetMin({20, clan ? 300.0f : 120.0f});
    boxRect->SetOffsetMax({-20, -76});
    auto* scroll = box->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    box->AddComponent<engine::RectMask2D>();
    auto* rows = AddUiChild(*box, "Rows");
    auto* rowsRect = engine::RectTransform::Of(rows);
    rowsRect->SetAnchors({0, 1}, {1, 1});
    rowsRect->SetPivot({0.5f, 1});
    rowsRect->SetSizeDelta({0, 0});
    rowsRect->SetAnchoredPosition({0, 0});
    scroll->SetContent(rowsRect);
    auto* stack = box->AddComponent<MessageStack>();
    stack->scroll = scroll;
    stack->rows = rowsRect;
    view->content = rows->transform();

    auto* inputObj = AddUiChild(obj, "Input", {530, 90});
    view->InputFieldChat = inputObj->AddComponent<engine::InputField>();
    screenkit::AddInputLook(*inputObj, "chat_type_message");
    view->sendButton = AddButton(obj, "BtnSend", nullptr);
    view->emotionButton = AddButton(obj, "BtnEmotion", nullptr);
    view->pwmButton = AddButton(obj, "BtnPWM", nullptr);
    screenkit::LayOut(obj, kViewLayout);
    screenkit::AddLabel("txt_send", obj, "BtnSend");
    screenkit::AddLabel("chat_btn_emotions", obj, "BtnEmotion");
    screenkit::AddLabel("chat_btn_duel", obj, "BtnPWM");
    if (clan) {
        view->clanAidButton = AddButton(obj, "BtnClanAid", nullptr);
        view->goClanButton = AddButton(obj, "BtnGoClan", nullptr);
        view->clanMsg = AddUiChild(obj, "ClanMsg");
        screenkit::LayOut(obj, kClanViewLayout);
        screenkit::AddLabel("txt_clan_aid_title", obj, "BtnClanAid");
        screenkit::AddLabel("chat_btn_go_clan", obj, "BtnGoClan");
        screenkit::AddLabel("chat_join_a_clan", obj, "ClanMsg");
        if (view->tabToggle) {
            view->notification = AddUiChild(*view->tabToggle->gameObject(), "Noti", {30, 30});
            screenkit::Place(view->notification.get(), {85, 30}, {30, 30});
            AddImage(*view->notification, "Dot", {30, 30})->SetColor({0.95f, 0.2f, 0.25f, 1.0f});
            view->notification->SetActive(false);
        }
    }
    PinToEdge(obj, "Title", true);
    for (const char* part : {"Input", "BtnSend", "BtnEmotion", "BtnPWM", "BtnClanAid", "BtnGoClan"}) PinToEdge(obj, part, false);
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
    row->emotion = AddImage(root, "Emotion");
    topLeft(*row->emotion->gameObject(), {0, 1}, {bubbleX, 0});
    // The emotion's face: its code written large over its picture, so that a picture the look
    // table has no drawing for still reads as the emotion sent.
    {
        engine::Text* face = AddText(*row->emotion->gameObject(), "Code", {100, 100});
        face->SetFontSize(54);
        face->SetAlignment(engine::TextAnchor::MiddleCenter);
        screenkit::Place(face->gameObject(), {0, 0}, engine::RectTransform::Of(row->emotion->gameObject())->sizeDelta());
    }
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

// The chat over the screen it opens from, under a dark layer that keeps the screen's own buttons
// out of reach: the chat and friends tabs with the close button along the top, the channel
// tabs under them, then the open channel (or the friends list) to the panel's bottom.
// The rows along the top are written for a panel of kBodyHeight and keep to its top edge.
constexpr float kBodyHeight = kViewHeight + 240.0f;
constexpr screenkit::Spot kChatPanelLayout[] = {
    {"Transparent", 0, 0, 1080, 1920},
    {"Panel/TabChat", -380, 480, 200, 80},
    {"Panel/TabFriends", -170, 480, 200, 80},
    {"Panel/BtnClose", 440, 480, 100, 100},
    {"Panel/Tabs", -200, 390, 600, 80},
    {"Panel/Tabs/TabWorld", -200, 0, 190, 80},
    {"Panel/Tabs/TabClan", 0, 0, 190, 80},
    {"Panel/ClanAidHint", 270, 390, 420, 70},
};
constexpr const char* kTopRow[] = {"TabChat", "TabFriends", "BtnClose", "Tabs", "ClanAidHint"};

}  // namespace

void MarkWhenOn(engine::Toggle& tab) {
    engine::Image* mark = AddImage(*tab.gameObject(), "On", {160, 8});
    mark->SetColor({0.45f, 0.85f, 1.0f, 1.0f});
    mark->SetRaycastTarget(false);
    auto* rt = engine::RectTransform::Of(mark->gameObject());
    rt->SetAnchors({0.1f, 0.0f}, {0.9f, 0.0f});
    rt->SetSizeDelta({0, 8});
    rt->SetAnchoredPosition({0, 8});
    mark->SetEnabled(tab.isOn());
    tab.SetGraphic(mark);
    auto* follow = tab.gameObject()->AddComponent<TabMark>();
    follow->tab = &tab;
    follow->mark = mark;
}

UIChatChannel* AddPublicView(ChatPanelManager& panel, const std::string& name, ChannelType type, std::string_view tabCaption) {
    UIChannelManager* manager = panel.ChannelManager.get();
    if (!manager || !panel.chatToggleGroup) return nullptr;
    auto* viewObj = AddUiChild(*manager->gameObject(), name, {kViewWidth, kViewHeight});
    auto* rt = engine::RectTransform::Of(viewObj);
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetAnchoredPosition({0, 0});
    UIChatChannel* view = BuildChannelView(*viewObj, type, panel.chatToggleGroup->gameObject(), tabCaption);
    manager->publicChannels.emplace_back(view);
    return view;
}

ChatPanelManager* BuildChatPanel(engine::GameObject& screenRoot, ScreenLocate where) {
    // A tall screen gives every view more height (ChatPanelScaleManager); the panel grows with it.
    const float channelsHeight =
        (ChatPanelScaleManager::IsTallScreen() ? ChatPanelScaleManager::chatPanelSizesForIphoneX[0] : kViewHeight) + 10.0f;
    const float bodyHeight = channelsHeight + (kBodyHeight - kViewHeight - 10.0f);
    auto* root = AddUiChild(screenRoot, "ChatPanel", {1080, 1920});
    root->SetActive(false);
    auto* panel = root->AddComponent<ChatPanelManager>();
    panel->screenLocate = where;
    panel->showButton = AddButton(*root, "BtnChat", nullptr);
    panel->imgShowButton = AddUiChild(*panel->showButton->gameObject(), "Img");
    engine::Image* dim = AddImage(*root, "Transparent", {1080, 1920});
    dim->SetColor({0.0f, 0.0f, 0.0f, 0.72f});
    panel->transparent = dim->gameObject();
    panel->transparent->SetActive(false);
    auto* body = AddUiChild(*root, "Panel", {1000, kBodyHeight});
    screenkit::AddPanelLook(*body);
    panel->hideButton = AddButton(*body, "BtnClose", nullptr);
    auto* hint = AddUiChild(*body, "ClanAidHint");
    screenkit::AddLabel("chat_clan_aid_hint", *body, "ClanAidHint");
    panel->tutorialClanAid.emplace_back(hint);

    auto* tabs = AddUiChild(*body, "Tabs");
    panel->chatToggleGroup = tabs->AddComponent<engine::ToggleGroup>();

    // The channels fill the panel under the tabs; the strip of chat heads sits at their top and
    // the views keep to their bottom, as tall as the strip leaves them.
    auto* managerObj = AddUiChild(*body, "Channels", {1000, channelsHeight});
    screenkit::Place(managerObj, {0, -0.5f * bodyHeight + 0.5f * channelsHeight + 10.0f}, {1000, channelsHeight});
    managerObj->SetActive(false);
    auto* manager = managerObj->AddComponent<UIChannelManager>();
    panel->ChannelManager = manager;
    struct View {
        const char* name;
        ChannelType type;
        const char* tab;
    };
    // One public view per default channel the chat joins (the world's and the clan's); a screen
    // that wants the further view adds it with AddPublicView.
    static constexpr View views[] = {{"World", ChannelType::World, "chat_tab_world"},
                                     {"Clan", ChannelType::Clan, "txt_chat_clan"}};
    for (const View& v : views) AddPublicView(*panel, v.name, v.type, v.tab);
    // The panel opens on the world channel.
    for (size_t i = 0; i < manager->publicChannels.size(); ++i) manager->publicChannels[i]->SetSeen(i == 0);
    manager->publicChannels[0]->tabToggle->SetIsOnWithoutNotify(true);
    auto* conversations = AddUiChild(*managerObj, "Conversations", {kViewWidth, kViewHeight});
    {
        auto* rt = engine::RectTransform::Of(conversations);
        rt->SetAnchors({0.5f, 0}, {0.5f, 0});
        rt->SetPivot({0.5f, 0});
        rt->SetAnchoredPosition({0, 0});
    }
    manager->privateChannelParent = conversations->transform();
    manager->privateChannelTemplate = engine::Resources::Load(kConversationTemplate);
    manager->chatHeadTemplate = engine::Resources::Load(kChatHeadTemplate);
    auto* strip = AddUiChild(*managerObj, "ChatHeads", {1000, 0});
    {
        auto* rt = engine::RectTransform::Of(strip);
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetAnchoredPosition({0, 0});
    }
    manager->chatHeadContent = AddUiChild(*strip, "Content")->transform();
    manager->chatHeadToggleGroup = strip->AddComponent<engine::ToggleGroup>();
    manager->chatHeadToggleGroup->SetAllowSwitchOff(true);
    manager->chatTabToggle = AddToggle(*body, "TabChat", "chat_tab_chat");

    auto* scale = body->AddComponent<ChatPanelScaleManager>();
    scale->chatHeadContent = manager->chatHeadContent;
    auto* stripScale = strip->AddComponent<UIAutoScaleChannel>();
    stripScale->egnordScaleSize = true;
    scale->chatHead = stripScale;
    ChatPanelScaleManager::instance_ = scale;

    panel->FriendManager = BuildFriendsTab(*body, *manager->chatTabToggle);
    {
        // The friends list covers the channels: they stay live out of sight and out of reach.
        auto* channelsSeen = managerObj->AddComponent<engine::CanvasGroup>();
        engine::Ref<engine::CanvasGroup> seen(channelsSeen);
        manager->chatTabToggle->onValueChanged.AddListener([seen](bool on) {
            if (!seen) return;
            seen->SetAlpha(on ? 1.0f : 0.0f);
            seen->SetBlocksRaycasts(on);
            seen->SetInteractable(on);
        });
    }
    engine::GameObject* friends = panel->FriendManager->gameObject();
    screenkit::Place(friends, engine::RectTransform::Of(managerObj)->anchoredPosition(), {1000, channelsHeight});
    if (engine::Transform* list = friends->transform()->Find("List")) {
        screenkit::Place(list->gameObject(), {0, 0}, {1000, channelsHeight});
        // The rows from the top of the list down; the content grows with them.
        if (engine::Transform* c = list->Find("Content")) {
            auto* rows = engine::RectTransform::Of(c->gameObject());
            rows->SetAnchors({0.5f, 1}, {0.5f, 1});
            rows->SetPivot({0.5f, 1});
            rows->SetSizeDelta({940, 0});
            rows->SetAnchoredPosition({0, -20});
        }
    }
    friends->SetActive(false);
    EmotionManager::Build(*root, *body);
    panel->body = body;
    body->SetActive(false);
    screenkit::LayOut(*root, kChatPanelLayout);
    for (const char* part : kTopRow) PinToEdge(*body, part, true);
    // Its top under the screen's balances and the player's row.
    screenkit::Place(body, {0, 480.0f - 0.5f * bodyHeight}, {1000, bodyHeight});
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
        // A conversation keeps to the bottom of its parent, as the public views do.
        auto* rt = engine::RectTransform::Of(&root);
        rt->SetAnchors({0.5f, 0}, {0.5f, 0});
        rt->SetPivot({0.5f, 0});
    });
}
