#pragma once
// Play-with-me challenges in the chat: the bet chooser, the challenge row of a channel view, and
// the steps that raise a challenge (post it, then wait in its coded room) and accept one (tell
// the channel, then join that room). A challenge that is taken or withdrawn closes every row
// with its room code (the channel view does that).
#include <functional>
#include <string>
#include <vector>

#include "chat/PWMData.h"
#include "chat/UIChatChannel.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class ImageChange;

// The bet chooser: players of 70,000 combat power or more get the second group of stakes.
class PWMModePopup : public VASKPlugins::SingletonPopup<PWMModePopup> {
public:
    static constexpr int kGroup2CP = 69999;  // above it the second group shows

    std::vector<engine::Vector2> groupPositions;
    std::vector<engine::Ref<engine::Button>> group1Buttons, group2Buttons;
    engine::Ref<engine::Button> button1k, button3k, button10k, button20k, button4crystal, btnClose;
    int bet = 0;
    BetType betType = BetType::Gold;
    std::function<void(int, BetType)> callback;
    bool showsGroup2 = false;

    // Opens over the popups already open; `callback` gets (bet, bet type) once the chooser has
    // closed on a bet. Closing it otherwise calls nothing.
    void Show(std::function<void(int, BetType)> onBet);
    void ClickBet(int chosenBet, BetType chosenType);
    void ClickClose();

    static void RegisterTemplate();
};

class UIPlayWithMeItem : public UIMessageBase {
public:
    static constexpr int kMinLevel = 4;  // at this campaign level or below no challenge
    static constexpr int kCPWindow = 100000;
    static constexpr float kConnectDelay = 3.0f;

    engine::Ref<engine::GameObject> FullInfoGroup, pwmRaiseEvent;
    engine::Ref<engine::Text> level, cp, betText;
    engine::Ref<ImageChange> betIcon;  // picture 1 gold, 0 crystal
    engine::Ref<engine::GameObject> betLayoutGroup;
    engine::Ref<engine::Button> pwmButton;
    PWMData data;
    ChannelData channelInfo;
    bool isWaitingForOpt = true;

    MessageRowKind Kind() const override { return MessageRowKind::PlayWithMe; }
    std::string RoomCode() const override { return data.roomCode; }
    void DisablePWM() override;

    void SetAdapter(const ChatUserData& user, const PWMData& challenge, const ChannelData& channel, bool isOptMessage,
                    bool isPrivateChannel);
    void OnClickJointPWM();
    void SendJointPWM();
    void ResizeBetLayout();
};

namespace play_with_me {

inline constexpr char kRowTemplate[] = "Chat/PlayWithMe";

// The checks both sides make before a challenge: the campaign level, then the funds for the
// stake (a short balance offers the shop). Each failure shows its message; false then.
bool CheckLevel();
bool CheckFunds(int bet, BetType betType);

// The challenge button of a channel view: the bet chooser, then the raising steps for the view's
// channel.
void ClickRaise(UIChatChannel& view);
// The raising steps once a bet is chosen (level, funds, the PvP permission, the rooms service,
// the challenge posted and its coded room).
void Raise(UIChatChannel& view, int bet, BetType betType);

// The player left the challenge's waiting room, or its wait for an opponent ran out: the own
// challenge (if any) is withdrawn where it was posted and the chat leaves its default channels.
void EndOwnChallenge();

// The row factory and the challenge button, installed into the channel views.
void Install();
void RegisterTemplates();

}  // namespace play_with_me
