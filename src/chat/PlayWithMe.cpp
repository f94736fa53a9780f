/*
 * Carries a challenge from the chat into a match room. Raising runs from ClickRaise through the
 * bet chooser to Raise, and accepting starts at a row's OnClickJointPWM; both check level and
 * funds, wait for the permission and the rooms service, send their message and then enter the
 * coded room. PWMHandOver and ItemManager hold the state shared with the match flow, and it is set
 * before OpenCodedRoom runs. The waits can outlast the view or row that began them, so the
 * callbacks hold Ref handles and their own copies of the data.
 */
#include "chat/PlayWithMe.h"

#include <fmt/format.h>

#include "backend/RequestMananger.h"
#include "chat/ChatHandler.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ImageChange.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/backkey/EventManager.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "liveops/DialogInapp.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/UIQuickPlay.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

constexpr int kShopCoinsTab = 0;
constexpr int kShopCrystalsTab = 3;
// The combat power a raised challenge states when the preferences hold none.
constexpr int kDefaultCombatPower = 30000;

using screenkit::Localize;

// A player without a stored level counts as level 1, which CheckLevel refuses.
int CampaignLevel() { return DecodeData::Get(GAMESTATE::LEVEL, 1); }

// Thousands separators, as the row shows combat power and stakes.
std::string Grouped(int value) { return GoldInapp::FormatBalance(value); }

// The coded room of a challenge, once the rooms service has had its connect delay: the room
// filter, then the flow's create or join. Outside the PvP screens no room screen answers the
// flow's request for the waiting room, so the challenge loads it itself.
void OpenCodedRoom(const PWMData& challenge, bool create) {
    PvPGameConfig config =
        PvPGameConfig::CreateGameConfig(2, challenge.bet, challenge.betType, challenge.roomCode, PVPType::PvP1vs1Chat, 3);
    // The filters arrive through a callback, so it owns a copy of the config; `mutable` lets it
    // complete that copy before passing it on.
    UIQuickPlay1vs1::GetQuickRoomFilter(config, ItemManager::combatPower, [config, create](std::vector<int32_t> filters) mutable {
        ItemManager::ParsePvPRandomConfig(config);
        config.roomFilters = std::move(filters);
        PvPGameFlowHandler* flow = PvPGameFlowHandler::Instance();
        PVPBaseController* controller = flow->PVPController();
        // Read before the create or join call, so the choice rests on the screen that was
        // listening when the request was made.
        const bool screenListens = controller && (controller->roomCallback || controller->gameCallback);
        if (create)
            flow->CreateRoomWithCode(config);
        else
            flow->JoinRoomWithCode(config);
        if (!screenListens) WaitScene::Instance()->LoadScene(scene_names::kRoomPVP2);
    });
}

// Behind the loading screen: the server's PvP permission, then the rooms service; `then` runs once
// its connect delay has passed (the connection's outcome shows later, in the waiting room). A
// refused permission hides the loading screen and ends the steps (the check showed why).
void WithPermissionAndRooms(std::function<void()> then) {
    // When the permission is granted the loading screen stays up, and `then` has to hide it, as
    // both callers here do.
    WaitScene::Instance()->ShowLoading();
    RequestMananger::ValidateBeforePlay([then = std::move(then)](bool ok) {
        if (!ok) {
            WaitScene::Instance()->HideLoading();
            return;
        }
        PvPGameFlowHandler* flow = PvPGameFlowHandler::Instance();
        flow->SetPhotoEventCallback(PVPMode::PVPSingle);
        flow->Connect([then](bool) { then(); }, UIPlayWithMeItem::kConnectDelay);
    });
}

// Sends a challenge message into a channel: privately in a conversation, else published.
void SendInto(const ChannelData& channel, bool isPrivate, const MessageData& message) {
    ChatHandler* handler = ChatHandler::Instance();
    if (isPrivate)
        handler->SendPrivateMessage(channel, message);
    else
        handler->SendPublishMessage(channel, message);
}

}  // namespace

// --- the bet chooser ---

void PWMModePopup::Show(std::function<void(int, BetType)> onBet) {
    // At 69999 combat power the choices are 1000, 3000 and 10000 gold and 4 crystals; at 70000
    // they are 3000, 10000 and 20000 gold and 4 crystals.
    showsGroup2 = ItemManager::combatPower > kGroup2CP;
    // The groups share buttons and the popup can be shown again, so all five are hidden first.
    // Otherwise a button left from the previous group could lie under one of the new group.
    for (auto* b : {button1k.get(), button3k.get(), button10k.get(), button20k.get(), button4crystal.get()})
        if (b) b->gameObject()->SetActive(false);
    const auto& group = showsGroup2 ? group2Buttons : group1Buttons;
    for (std::size_t i = 0; i < group.size(); ++i) {
        engine::Button* b = group[i].get();
        if (!b) continue;
        // The position belongs to the slot, not to the button: the 3000 button is second in the
        // first group, at y 120, but first in the second group, at y 300.
        if (i < groupPositions.size())
            if (auto* rt = b->gameObject()->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition(groupPositions[i]);
        b->gameObject()->SetActive(true);
    }
    callback = std::move(onBet);
    BasePopup::Show(nullptr, true, nullptr);
}

void PWMModePopup::ClickBet(int chosenBet, BetType chosenType) {
    PlayClickSound();
    bet = chosenBet;
    betType = chosenType;
    ItemManager::fromChat = true;
    // The callback is moved out and the member emptied before hiding, so a second click while the
    // popup closes finds nothing to call. One showing therefore reports one bet at most.
    auto then = std::move(callback);
    callback = nullptr;
    Hide([then, chosenBet, chosenType] {
        if (then) then(chosenBet, chosenType);
    });
}

void PWMModePopup::ClickClose() {
    PlayClickSound();
    callback = nullptr;
    Hide();
}

void PWMModePopup::RegisterTemplate() {
    using VASKPlugins::AddButton;
    VASKPlugins::RegisterPopupTemplate<PWMModePopup>([](engine::GameObject& root, PWMModePopup& p) {
        // The click handlers test this handle, so a click that arrives after the popup is
        // destroyed does nothing.
        engine::Ref<PWMModePopup> self(&p);
        const auto onBet = [self](int amount, BetType type) {
            return [self, amount, type] { if (self) self->ClickBet(amount, type); };
        };
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->ClickClose(); });
        // The amount given here is the one a click reports. AddStake below gets the same amount,
        // and PWMData::kStakes must hold it too, or Parse refuses the challenge made from it;
        // change a stake in all three places.
        p.button1k = AddButton(root, "button1k", onBet(1000, BetType::Gold));
        p.button3k = AddButton(root, "button3k", onBet(3000, BetType::Gold));
        p.button10k = AddButton(root, "button10k", onBet(10000, BetType::Gold));
        p.button20k = AddButton(root, "button20k", onBet(20000, BetType::Gold));
        p.button4crystal = AddButton(root, "button4crystal", onBet(4, BetType::Crystal));
        // The order within a group is the order of the slots in groupPositions, so each list has
        // four entries for the four positions.
        p.group1Buttons = {p.button1k, p.button3k, p.button10k, p.button4crystal};
        p.group2Buttons = {p.button3k, p.button10k, p.button20k, p.button4crystal};
        p.groupPositions = {{0, 300}, {0, 120}, {0, -60}, {0, -240}};
        screenkit::Caption(*VASKPlugins::AddText(root, "txtTitle"), "txt_choose_bet");
        static constexpr screenkit::Spot kLayout[] = {
            {"btnClose", 440, 500, 120, 120}, {"txtTitle", 0, 500, 640, 100}, {"button1k", 0, 300, 500, 140},
            {"button3k", 0, 120, 500, 140},   {"button10k", 0, -60, 500, 140}, {"button20k", 0, -60, 500, 140},
            {"button4crystal", 0, -240, 500, 140},
        };
        screenkit::LayOut(root, kLayout);
        screenkit::AddStake(*p.button1k, true, 1000);
        screenkit::AddStake(*p.button3k, true, 3000);
        screenkit::AddStake(*p.button10k, true, 10000);
        screenkit::AddStake(*p.button20k, true, 20000);
        screenkit::AddStake(*p.button4crystal, false, 4);
        screenkit::AddBackdrop(root, "Backdrop", {0, 130}, {1000, 860});
        // Showing the popup picks the player's group of bets; until then the larger gold bet
        // stays out of the smaller one's place.
        p.button20k->gameObject()->SetActive(false);
    });
}

// --- the challenge row ---

void UIPlayWithMeItem::SetAdapter(const ChatUserData& user, const PWMData& challenge, const ChannelData& channel,
                                  bool optMessage, bool privateChannel) {
    // The row keeps its own copies because a join, which may come much later, needs the challenge
    // and its channel.
    data = challenge;
    channelInfo = channel;
    info = user;
    isOptMessage = optMessage;
    isPrivateChannel = privateChannel;
    // A challenge without a time shows the moment its row is filled instead.
    const std::string time = challenge.time.empty() ? ChatClockText() : challenge.time;
    // Exactly one of the two groups shows. Another player's challenge gets the full details with
    // the join button inside them; the player's own gets the other group and only the time, so it
    // can't be joined from its row.
    if (FullInfoGroup) FullInfoGroup->SetActive(optMessage);
    if (pwmRaiseEvent) pwmRaiseEvent->SetActive(!optMessage);
    if (optMessage) {
        if (userInfo) userInfo->SetText(fmt::format(fmt::runtime(UIMessageItem::kUserLineOpt), user.name, time));
        if (level) level->SetText(std::to_string(challenge.level));
        if (cp) cp->SetText(Grouped(challenge.combat));
        if (betText) betText->SetText("PvP " + Grouped(challenge.bet));
        if (betIcon) betIcon->ChangeImageUI(challenge.betType == BetType::Gold ? 1 : 0, false);
    } else if (userInfo) {
        userInfo->SetText(time);
    }
    // The bet line is laid out once its texts have their final sizes.
    engine::Ref<UIPlayWithMeItem> self(this);
    Invoke("resizeBet", 0.1f, [self] { if (self) self->ResizeBetLayout(); });
}

void UIPlayWithMeItem::ResizeBetLayout() {
    if (auto* line = betLayoutGroup.get())
        if (auto* layout = line->GetComponent<engine::HorizontalLayoutGroup>()) layout->SetEnabled(true);
}

void UIPlayWithMeItem::DisablePWM() {
    // OnClickJointPWM tests this flag itself, so the row stays closed even if a click still gets
    // through to the handler. Nothing here sets the flag back.
    isWaitingForOpt = false;
    if (auto* b = pwmButton.get()) b->SetInteractable(false);
}

void UIPlayWithMeItem::OnClickJointPWM() {
    // Every check below runs before the row is closed, so a player who fails one can tap again
    // later, for instance after buying gold.
    if (!isWaitingForOpt) return;
    if (!play_with_me::CheckLevel()) return;
    const int own = ItemManager::combatPower;
    // The window includes both ends: a challenge of 150000 can be joined with 50000 to 250000
    // combat power, but not with 250001.
    if (own < data.combat - kCPWindow || own > data.combat + kCPWindow) {
        DialogConfirm::Instance()->Show(Localize("cp_condition_from_chat"));
        return;
    }
    if (!play_with_me::CheckFunds(data.bet, data.betType)) return;
    // Closed before the waiting starts, so a second tap can't accept the same challenge twice.
    DisablePWM();
    engine::Ref<UIPlayWithMeItem> self(this);
    // Taken while the row surely exists; the callback below must not depend on it.
    const PWMData challenge = data;
    const ChannelData channel = channelInfo;
    const bool privateChannel = isPrivateChannel;
    WithPermissionAndRooms([self, challenge, channel, privateChannel] {
        // The row may be gone by now (the view trimmed it or the panel closed); the acceptance
        // goes out all the same.
        if (self) {
            self->SendJointPWM();
        } else {
            // These are the steps of SendJointPWM, run from the copies. A change to one must be
            // made to the other.
            ItemManager::fromChat = true;
            EventManager::TriggerEvent(EventName::JointPWMEvent);
            SendInto(channel, privateChannel, MessageData(MessageCmd::JointPWM, challenge.ToJson()));
            PWMHandOver::pwmData = challenge;
        }
        ItemManager::maxPlayer = 2;
        WaitScene::Instance()->HideLoading();
        OpenCodedRoom(challenge, false);
    });
}

void UIPlayWithMeItem::SendJointPWM() {
    ItemManager::fromChat = true;
    EventManager::TriggerEvent(EventName::JointPWMEvent);
    SendInto(channelInfo, isPrivateChannel, MessageData(MessageCmd::JointPWM, data.ToJson()));
    // Only the challenge is handed over. pwmChannelInfo belongs to the raising side, where
    // EndOwnChallenge takes it as the sign of a challenge to withdraw.
    PWMHandOver::pwmData = data;
}

// --- raising ---

namespace play_with_me {

bool CheckLevel() {
    // The level must be above the minimum: 5 passes, while 4 is refused with a message that names
    // 4.
    if (CampaignLevel() > UIPlayWithMeItem::kMinLevel) return true;
    DialogConfirm::Instance()->Show(Localize("msg_pass_x_lv_campaign_first", std::to_string(UIPlayWithMeItem::kMinLevel)));
    return false;
}

bool CheckFunds(int bet, BetType betType) {
    const bool gold = betType == BetType::Gold;
    if (gold ? GoldInapp::CheckGold(bet) : GoldInapp::CheckCrystal(bet)) return true;
    // The shop opens at the tab of the currency that is short.
    const int tab = gold ? kShopCoinsTab : kShopCrystalsTab;
    DialogConfirm::Instance()->Show(Localize(gold ? "msg_not_enough_gold" : "msg_not_enough_crystal"),
                                    [tab] { DialogInapp::Instance()->Show(tab, true); });
    return false;
}

// Level and funds are not checked until a bet is chosen, since the funds check needs the amount
// and the currency. If the view is gone by then, the choice leads to nothing.
void ClickRaise(UIChatChannel& view) {
    engine::Ref<UIChatChannel> self(&view);
    PWMModePopup* chooser = PWMModePopup::Instance();
    if (!chooser) return;
    chooser->Show([self](int bet, BetType betType) {
        if (self) Raise(*self, bet, betType);
    });
}

void Raise(UIChatChannel& view, int bet, BetType betType) {
    if (!CheckLevel() || !CheckFunds(bet, betType)) return;
    engine::Ref<UIChatChannel> self(&view);
    // Read now, because the view may be destroyed or changed before the rooms service is ready.
    const ChannelData channel = view.channelInfo;
    const bool privateChannel = view.channelType == ChannelType::Individual;
    WithPermissionAndRooms([self, channel, privateChannel, bet, betType] {
        // Built after the wait, so the time is that of posting and a refused permission draws no
        // room code. The same object supplies the message, the hand-over and the room, which keeps
        // their room codes equal.
        const PWMData challenge(bet, betType, CampaignLevel(), engine::Prefs::GetInt(stored_keys::COMBAT_POWER, kDefaultCombatPower));
        const MessageData message(MessageCmd::RaisePWM, challenge.ToJson());
        if (self) {
            self->SendPWMMessage(message);
        } else {
            // Without the view this branch has to record the kind of channel itself;
            // EndOwnChallenge reads it to send the withdrawal the same way as the challenge.
            ItemManager::pwmPublicChannel = !privateChannel;
            SendInto(channel, privateChannel, message);
        }
        // Channel and challenge together mark an open challenge of the player's own.
        // EndOwnChallenge needs both to withdraw it.
        PWMHandOver::pwmChannelInfo = channel;
        PWMHandOver::pwmData = challenge;
        ItemManager::maxPlayer = 2;
        WaitScene::Instance()->HideLoading();
        OpenCodedRoom(challenge, true);
    });
}

void EndOwnChallenge() {
    ChatHandler* handler = ChatHandler::Existing();
    const bool connected = handler && handler->IsConnected();
    // The withdrawal carries the text of the same PWMData, so its room code matches the rows it
    // has to close. Without a connection nothing is sent.
    if (PWMHandOver::pwmChannelInfo && PWMHandOver::pwmData && connected)
        handler->SendCancelPWM(*PWMHandOver::pwmChannelInfo, ItemManager::pwmPublicChannel, PWMHandOver::pwmData->ToJson());
    // This doesn't depend on an open challenge: a connected player who had only accepted one
    // leaves the default channels too.
    if (connected) handler->UnsubscribeDefaultChannels();
    // Cleared whether or not a withdrawal went out, so a second call sends none. pwmData stays
    // set.
    PWMHandOver::pwmChannelInfo.reset();
}

namespace {

UIMessageBase* MakeRow(UIChatChannel& view, engine::Transform& content, const std::string& name, const ChatUserData& sender,
                       const MessageData& message) {
    // The text comes from another client, so it is parsed before any object is made. Null tells
    // the caller that there is no row to add.
    const auto challenge = PWMData::Parse(message.msg);
    if (!challenge) {
        engine::Log::Warning("Chat: a challenge that is not one the game makes was dropped: " + message.msg);
        return nullptr;
    }
    const engine::Template* tpl = engine::Resources::Load(kRowTemplate);
    engine::GameObject* obj = tpl ? engine::Instantiate(*tpl, &content) : nullptr;
    auto* row = obj ? obj->GetComponent<UIPlayWithMeItem>() : nullptr;
    if (!row) {
        // A template without the row component must not leave an empty object in the message list.
        if (obj) engine::DestroyImmediate(obj);
        return nullptr;
    }
    obj->SetName(name);
    ChatHandler* handler = ChatHandler::Existing();
    // With no chat handler nobody counts as the player, and the row is shown as someone else's
    // challenge.
    const bool mine = handler && handler->IsItMe(sender);
    ChatUserData who = sender;
    // The sender is const and shared with the caller, so the message's fbId is put into a copy.
    who.fbId = message.fbId;
    row->SetAdapter(who, *challenge, view.channelInfo, !mine, view.channelType == ChannelType::Individual);
    return row;
}

void BuildRow(engine::GameObject& root) {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    // Switched on again at the end, once all parts and references are in place.
    root.SetActive(false);
    auto* row = root.AddComponent<UIPlayWithMeItem>();
    row->userInfo = AddText(root, "UserInfo");
    row->FullInfoGroup = AddUiChild(root, "FullInfo", {700, 200});
    row->level = AddText(*row->FullInfoGroup, "Level");
    row->cp = AddText(*row->FullInfoGroup, "CP");
    row->betLayoutGroup = AddUiChild(*row->FullInfoGroup, "BetLine", {500, 80});
    auto* layout = row->betLayoutGroup->AddComponent<engine::HorizontalLayoutGroup>();
    // Stays off until ResizeBetLayout, which SetAdapter schedules 0.1 seconds after filling in the
    // texts.
    layout->SetEnabled(false);
    row->betText = AddText(*row->betLayoutGroup, "Bet");
    auto* icon = VASKPlugins::AddImage(*row->betLayoutGroup, "BetIcon", {60, 60})->gameObject();
    row->betIcon = icon->AddComponent<ImageChange>();
    // SetAdapter chooses by index 0 or 1, so the list needs both entries.
    row->betIcon->listSprite.resize(2);  // 0 crystal, 1 gold
    engine::Ref<UIPlayWithMeItem> self(row);
    row->pwmButton = AddButton(*row->FullInfoGroup, "BtnJoin", [self] { if (self) self->OnClickJointPWM(); });
    // Placed beside FullInfo, not inside it, because SetAdapter shows one and hides the other.
    row->pwmRaiseEvent = AddUiChild(root, "OwnChallenge", {700, 120});
    root.SetActive(true);
}

}  // namespace

void Install() {
    // The channel view reaches challenges through these two static hooks, so they must be set
    // before a challenge message or a tap on its button arrives.
    UIChatChannel::playWithMeRow = MakeRow;
    UIChatChannel::raisePlayWithMe = ClickRaise;
}

void RegisterTemplates() {
    // MakeRow loads its row by this name, so the registration must come before the first
    // challenge.
    engine::Resources::RegisterTemplate(kRowTemplate, BuildRow);
    PWMModePopup::RegisterTemplate();
}

}  // namespace play_with_me
