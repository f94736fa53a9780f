/*
 * Turns taps on the chat panel into numeric codes for the round's SendShortChat, and codes passed
 * to ShowMyShortChat and ShowOptShortChat into speech bubbles. Codes 1 to 5 are faces, 6 to 8
 * short texts and 9 to 12 agreement texts, while -1 closes the bubble, so the button order, the
 * msg list and the header's constants have to change together. The rematch and the private chat
 * each keep two flags, the player's and the opponent's, which StatusOf folds into one status for
 * texts, marks and buttons. Build creates the objects, and Start attaches the listeners
 * afterwards.
 */
#include "pvp/InGameChatManager.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupTemplates.h"
#include "hangar/HangarUi.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "pvp/PvPGameFlowHandler.h"
#include "round/GameManager.h"
#include "services/AnalysticManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {
bool ChatSettingOn() { return engine::Prefs::GetInt(stored_keys::CHAT_SETTING, 1) != 0; }
bool InArena() { return ItemManager::pvpMode == PvPMode::PVPArena; }
void SetShown(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* g = o.get()) g->SetActive(shown);
}
void SetPressable(const engine::Ref<engine::Button>& b, bool pressable) {
    if (engine::Button* button = b.get()) button->SetInteractable(pressable);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& value) {
    if (engine::Text* text = t.get()) text->SetText(value);
}
GameManager* Round() { return GameManager::Instance.get(); }
}  // namespace

// --- A bubble ---

void ChatMood::Start() {
    // The order is the code order: entry 0 answers code 6, entry 3 code 9 (kReplayRegistered) and
    // entry 6 code 12 (kChatAccepted). Inserting a text in the middle would shift the codes after
    // it.
    msg = {screenkit::Localize("msg_good_luck"),        screenkit::Localize("msg_bad_player"),   "Ha ha",
           screenkit::Localize("txt_replay_registerd"), screenkit::Localize("txt_replay_accept"), screenkit::Localize("txt_chat_registed"),
           screenkit::Localize("txt_chat_accept")};
}

bool ChatMood::Visible() const { return gameObject()->activeSelf(); }

void ChatMood::ShowMessage(int chatCode) {
    engine::Log::Info("ShowMessage : " + std::to_string(chatCode));
    // Build leaves the bubble inactive, so a message can come before Start has run; the texts are
    // then loaded here.
    if (msg.empty()) Start();
    if (chatCode == -1) {
        gameObject()->SetActive(false);
        return;
    }
    // Codes 1 to 5 become picture indexes 0 to 4. With the switch off the whole bubble is hidden,
    // including a text it was still showing.
    if (chatCode >= 1 && chatCode <= kEmotions) {
        SetShown(background, false);
        SetShown(msgObj, false);
        SetShown(emotionObj, true);
        emotion = chatCode - 1;
        gameObject()->SetActive(ChatSettingOn());
        return;
    }
    // Code 6 gives entry 6 - 6 = 0 and code 12 gives entry 6. Code 0 gives -6 and code 13 gives 7,
    // past the seven texts; both leave the bubble as it was.
    const int entry = chatCode - (kEmotions + 1);
    if (entry < 0 || entry >= static_cast<int>(msg.size())) return;
    SetShown(background, true);
    SetShown(msgObj, true);
    SetShown(emotionObj, false);
    SetText(message, msg[static_cast<std::size_t>(entry)]);
    gameObject()->SetActive(true);
    // The agreements always show; the short texts follow the player's switch.
    if (!ChatSettingOn() && entry < 3) gameObject()->SetActive(false);
}

// --- The panel ---

void InGameChatManager::SetChatSetting(bool on) { engine::Prefs::SetInt(stored_keys::CHAT_SETTING, on ? 1 : 0); }

void InGameChatManager::Start() {
    engine::Ref<InGameChatManager> self(this);
    auto wire = [self](const engine::Ref<engine::Button>& b, void (InGameChatManager::*action)()) {
        if (engine::Button* button = b.get()) button->onClick.AddListener([self, action] { if (self) ((*self).*action)(); });
    };
    wire(controlButton, &InGameChatManager::OnClickControl);
    wire(replayAfterMatchButton, &InGameChatManager::OnClickReplay);
    wire(goChatAfterMatchButton, &InGameChatManager::OnClickGoChat);
    // The face at index 0 sends code 1 and the one at index 4 sends code 5. Faces also start the
    // cool-down; the short texts below do not.
    for (std::size_t i = 0; i < emotionButtons.size(); ++i)
        if (engine::Button* b = emotionButtons[i].get())
            b->onClick.AddListener([self, i] {
                if (!self) return;
                self->SendMessageWithCode(static_cast<int>(i) + 1);
                self->StartCoolDown();
            });
    for (std::size_t i = 0; i < moodMsgButtons.size(); ++i)
        if (engine::Button* b = moodMsgButtons[i].get())
            b->onClick.AddListener([self, i] { if (self) self->SendMessageWithCode(static_cast<int>(i) + kEmotionButtons + 1); });
    if (InArena()) {
        SetPressable(replayAfterMatchButton, false);
        SetPressable(goChatAfterMatchButton, false);
    }
}

// Hands the code to the round, then closes the panel. The clear is sent as code -1 down the same
// road, and looks the round up again because it may be gone by then.
void InGameChatManager::SendMessageWithCode(int chatCode) {
    // A clear left from the message before would cut this one short: with messages at 0 and 1.5
    // seconds, the second would vanish at 2 instead of 3.5.
    CancelInvoke("clearChat");
    engine::Log::Info("chatCode sent = " + std::to_string(chatCode));
    if (GameManager* round = Round()) round->SendShortChat(chatCode);
    // Every message shows for two seconds on both sides.
    Invoke("clearChat", 2.0f, [] { if (GameManager* round = Round()) round->SendShortChat(-1); });
    SetShown(controlPanel, false);
    isHiding = true;
}

// Locks the panel's button for six seconds. A request from the opponent lifts the lock early, and
// a second start counts the six seconds anew.
void InGameChatManager::StartCoolDown() {
    SetPressable(controlButton, false);
    CancelInvoke("coolDown");
    engine::Ref<InGameChatManager> self(this);
    Invoke("coolDown", 6.0f, [self] { if (self) SetPressable(self->controlButton, true); });
}

void InGameChatManager::OnClickControl() {
    // The timer from an earlier opening may still run, because sending a message closes the panel
    // without cancelling it. Left alone, it would shut a panel reopened at 2.5 seconds after only
    // half a second.
    CancelInvoke("autoHide");
    if (IsReplayAfterMatch()) SetShown(replayNoti, false);
    if (IsGoChatAfterMatch()) SetShown(goChatNoti, false);
    isHiding = !isHiding;
    SetShown(controlPanel, !isHiding);
    engine::Ref<InGameChatManager> self(this);
    Invoke("autoHide", 3.0f, [self] {
        if (!self) return;
        SetShown(self->controlPanel, false);
        self->isHiding = true;
    });
}

// Registed means the player has asked and the opponent has not; Waiting is the reverse, the
// opponent's request waiting for this player's answer.
RegisterStatus InGameChatManager::StatusOf(bool mine, bool theirs) {
    if (mine && theirs) return RegisterStatus::OK;
    if (mine) return RegisterStatus::Registed;
    if (theirs) return RegisterStatus::Waiting;
    return RegisterStatus::None;
}

void InGameChatManager::OnClickReplay() {
    const auto& config = PvPGameFlowHandler::Instance()->Config();
    const int bet = config ? config->bet : 0;
    const bool crystal = config && config->betType == BetType::Crystal;
    // The bet is checked before any flag changes, so a player who cannot pay has not asked for
    // anything. Without a config the bet is 0 in gold.
    if (!(crystal ? GoldInapp::CheckCrystal(bet) : GoldInapp::CheckGold(bet))) {
        hangar::ShowMessage(screenkit::Localize(crystal ? "msg_not_enough_crystal_1" : "msg_not_enough_gold_1", ""));
        return;
    }
    // Set before UpdateReplayStatus, which works from the flags. The private chat's button is
    // locked along with it.
    isRegisterReplay = true;
    SetPressable(goChatAfterMatchButton, false);
    if (GameManager* round = Round()) round->RegisterReplay();
    UpdateReplayStatus();
    // UpdateReplayStatus writes no text for a request with no answer yet, so the waiting text is
    // set here.
    if (isOptRegisterReplay) {
        SetShown(replayNoti, false);
    } else {
        SetText(replayAfterMatchStatus, screenkit::Localize("txt_waiting"));
    }
    // With both flags set the message is code 10, an acceptance; with only the player's own it is
    // code 9.
    SendMessageWithCode(StatusOf(isRegisterReplay, isOptRegisterReplay) == RegisterStatus::OK ? kReplayAccepted : kReplayRegistered);
    StartCoolDown();
    AnalysticManager::Instance()->LogEvent("ReplayInGame", {{"State", "1"}});
}

void InGameChatManager::OnClickGoChat() {
    isRegisterGoChat = true;
    SetPressable(replayAfterMatchButton, false);
    UpdateChatStatus();
    if (isOptRegisterGoChat) {
        SetShown(replayNoti, false);
    } else {
        SetText(goChatAfterMatchStatus, screenkit::Localize("txt_waiting"));
    }
    SetShown(goChatNoti, false);
    if (GameManager* round = Round()) round->RegisterGoChat();
    SendMessageWithCode(StatusOf(isRegisterGoChat, isOptRegisterGoChat) == RegisterStatus::OK ? kChatAccepted : kChatRegistered);
    StartCoolDown();
    AnalysticManager::Instance()->LogEvent("GoChatInGame", {{"State", "1"}});
}

void InGameChatManager::OpponentRegisterReplay() {
    // The flag lets the rest run once, however often the request is reported, so the event is
    // logged once and the marks do not come back.
    if (isOptRegisterReplay || InArena()) return;
    // Shown before UpdateReplayStatus, because that hides it again when this request completes the
    // agreement.
    SetShown(panelNoti, true);
    isOptRegisterReplay = true;
    SetPressable(goChatAfterMatchButton, false);
    UpdateReplayStatus();
    CancelInvoke("coolDown");
    SetPressable(controlButton, true);
    AnalysticManager::Instance()->LogEvent("ReplayInGame", {{"State", "2"}});
}

void InGameChatManager::OpponentRegisterGoChat(const std::string& senderId) {
    if (isOptRegisterGoChat || InArena()) return;
    optChatSenderId = senderId;
    isOptRegisterGoChat = true;
    SetShown(panelNoti, true);
    SetPressable(replayAfterMatchButton, false);
    UpdateChatStatus();
    CancelInvoke("coolDown");
    SetPressable(controlButton, true);
    AnalysticManager::Instance()->LogEvent("GoChatInGame", {{"State", "2"}});
}

// Brings the text, marks and button in line with the two flags, which callers set first. None and
// Registed leave the text alone. The button stays usable only until the player has asked.
void InGameChatManager::UpdateReplayStatus() {
    const RegisterStatus status = StatusOf(isRegisterReplay, isOptRegisterReplay);
    if (status == RegisterStatus::Waiting) {
        SetShown(replayNoti, true);
        SetText(replayAfterMatchStatus, screenkit::Localize("txt_accept"));
    } else if (status == RegisterStatus::OK) {
        SetText(replayAfterMatchStatus, screenkit::Localize("txt_accepted"));
        SetShown(replayNoti, false);
        SetShown(panelNoti, false);
    }
    SetPressable(replayAfterMatchButton, status == RegisterStatus::None || status == RegisterStatus::Waiting);
}

void InGameChatManager::UpdateChatStatus() {
    const RegisterStatus status = StatusOf(isRegisterGoChat, isOptRegisterGoChat);
    if (status == RegisterStatus::Waiting) {
        SetText(goChatAfterMatchStatus, screenkit::Localize("txt_accept"));
        SetShown(goChatNoti, true);
    } else if (status == RegisterStatus::OK) {
        SetShown(replayNoti, false);
        SetShown(panelNoti, false);
        SetText(goChatAfterMatchStatus, screenkit::Localize("txt_accepted"));
        SetShown(goChatNoti, true);
    }
    SetPressable(goChatAfterMatchButton, status == RegisterStatus::None || status == RegisterStatus::Waiting);
}

// Only a change of code reaches the bubble, so repeated reports of the same code do not reopen it.
// The start value -1 matches a closed bubble.
void InGameChatManager::ShowMyShortChat(int chatCode) {
    if (chatCode == myCurrentChatCode) return;
    myCurrentChatCode = chatCode;
    if (ChatMood* mood = myChatMood.get()) mood->ShowMessage(chatCode);
}

void InGameChatManager::ShowOptShortChat(int chatCode) {
    // With the opponent's chat switched off the code is not remembered either, so the current one
    // can still show once it is on again.
    if (chatCode == optCurrentChatCode || ItemManager::GetShowChat() != 1) return;
    optCurrentChatCode = chatCode;
    if (ChatMood* mood = optChatMood.get()) mood->ShowMessage(chatCode);
}

void InGameChatManager::HideControlButton() {
    if (engine::Button* b = controlButton.get()) b->gameObject()->SetActive(false);
}

InGameChatManager* InGameChatManager::Build(engine::GameObject& parent) {
    engine::GameObject* root = VASKPlugins::AddUiChild(parent, "InGameChat");
    // Stays inactive until the end, because Start wires the buttons the fields hold at that
    // moment; one added later would get no listener.
    root->SetActive(false);
    // Its own canvas in reference units over the round's picture, under the result screens.
    VASKPlugins::AddScreenCanvas(*root, 12);
    auto* chat = root->AddComponent<InGameChatManager>();
    engine::GameObject* panel = VASKPlugins::AddUiChild(*root, "ControlPanel");
    chat->controlPanel = panel;
    chat->controlButton = VASKPlugins::AddButton(*root, "BtnControl", nullptr);
    for (int i = 0; i < kEmotionButtons; ++i) chat->emotionButtons.emplace_back(VASKPlugins::AddButton(*panel, "Emotion" + std::to_string(i), nullptr));
    for (int i = 0; i < kTextButtons; ++i) chat->moodMsgButtons.emplace_back(VASKPlugins::AddButton(*panel, "Text" + std::to_string(i), nullptr));
    chat->replayAfterMatchButton = VASKPlugins::AddButton(*root, "BtnReplay", nullptr);
    chat->goChatAfterMatchButton = VASKPlugins::AddButton(*root, "BtnGoChat", nullptr);
    chat->replayAfterMatchStatus = VASKPlugins::AddText(*root, "ReplayStatus");
    chat->goChatAfterMatchStatus = VASKPlugins::AddText(*root, "GoChatStatus");
    for (auto* mark : {&chat->replayNoti, &chat->goChatNoti, &chat->panelNoti}) {
        engine::GameObject* o = VASKPlugins::AddUiChild(*root, "Noti");
        o->SetActive(false);
        *mark = o;
    }
    for (auto* mood : {&chat->myChatMood, &chat->optChatMood}) {
        engine::GameObject* bubble = VASKPlugins::AddUiChild(*root, mood == &chat->myChatMood ? "MyMood" : "OptMood");
        auto* m = bubble->AddComponent<ChatMood>();
        m->background = VASKPlugins::AddUiChild(*bubble, "Background");
        m->msgObj = VASKPlugins::AddUiChild(*bubble, "Msg");
        m->emotionObj = VASKPlugins::AddUiChild(*bubble, "Emotion");
        m->message = VASKPlugins::AddText(*bubble, "Message");
        bubble->SetActive(false);
        *mood = m;
    }
    // The strip runs down the left edge under the opponent's card: the palette's button, then the
    // two after-match agreements, each with its status at its right. The palette opens over the
    // middle of the screen, the faces in one row and the short texts under them; the bubbles sit
    // by the player's ship (mine) and under the opponents' cards (theirs).
    static constexpr screenkit::Spot kLayout[] = {
        {"BtnControl", -430, -280, 200, 110},
        {"BtnReplay", -430, -410, 200, 110},
        {"BtnGoChat", -430, -540, 200, 110},
        {"ReplayStatus", -180, -410, 280, 70},
        {"GoChatStatus", -180, -540, 280, 70},
        {"ControlPanel", 0, -20, 1000, 300},
        screenkit::Grid("ControlPanel/Emotion{}", -380, 70, 130, 130, kEmotionButtons, kEmotionButtons, 190, 0),
        screenkit::Grid("ControlPanel/Text{}", -320, -80, 300, 100, kTextButtons, kTextButtons, 320, 0),
        {"MyMood", 0, -660, 460, 120},
        {"MyMood/Message", 0, 0, 440, 100},
        {"OptMood", 0, 420, 460, 120},
        {"OptMood/Message", 0, 0, 440, 100},
    };
    // Finds the objects by the names given above, so renaming one means changing the table and the
    // captions below as well.
    screenkit::LayOut(*root, kLayout);
    constexpr std::pair<const char*, const char*> kCaptions[] = {
        {"txt_quick_chat", "BtnControl"},     {"pvp_button_replay", "BtnReplay"},
        {"txt_go_chat", "BtnGoChat"},         {"msg_good_luck", "ControlPanel/Text0"},
        {"msg_bad_player", "ControlPanel/Text1"}, {"txt_ha_ha", "ControlPanel/Text2"},
    };
    for (const auto& [key, path] : kCaptions) screenkit::AddLabel(key, *root, path);
    // The five faces the bubbles show.
    constexpr const char* kFaces[kEmotionButtons] = {":)", ":D", ":(", ":O", ">:("};
    for (int i = 0; i < kEmotionButtons; ++i) {
        engine::Text* face = VASKPlugins::AddText(*chat->emotionButtons[static_cast<std::size_t>(i)]->gameObject(), "Face", {130, 130});
        face->SetText(kFaces[i]);
        face->SetFontSize(48);
        face->SetAlignment(engine::TextAnchor::MiddleCenter);
    }
    // Closed to match isHiding, which starts true; otherwise the first tap would seem to do
    // nothing.
    panel->SetActive(false);
    root->SetActive(true);
    return chat;
}
