#pragma once
// The in-match quick chat: five emotions and three short texts in speech bubbles, and the two
// after-match agreements (both players ask for a rematch, or both ask to go on in a private
// chat). A message is only a number that the round puts into the local player's record and
// publishes; the opponent's number and agreement flags come back through the round.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

enum class RegisterStatus : int { None = 0, Registed = 1, Waiting = 2, OK = 3 };

// One speech bubble.
class ChatMood : public engine::Component {
public:
    static constexpr int kEmotions = 5;
    engine::Ref<engine::GameObject> background, msgObj, emotionObj;
    engine::Ref<engine::Text> message;
    int emotion = 0;  // the emotion picture shown
    std::vector<std::string> msg;

    void Start() override;
    void ShowMessage(int chatCode);
    bool Visible() const;
};

class InGameChatManager : public engine::Component {
public:
    static constexpr int kEmotionButtons = 5;
    static constexpr int kTextButtons = 3;
    // The agreement codes follow the emotions and the texts.
    static constexpr int kReplayRegistered = kEmotionButtons + kTextButtons + 1;
    static constexpr int kReplayAccepted = kReplayRegistered + 1;
    static constexpr int kChatRegistered = kReplayRegistered + 2;
    static constexpr int kChatAccepted = kReplayRegistered + 3;

    static inline engine::Ref<InGameChatManager> Instance;
    static void ResetStatics() { Instance = nullptr; }

    engine::Ref<engine::GameObject> controlPanel;
    engine::Ref<engine::Button> controlButton;
    std::vector<engine::Ref<engine::Button>> emotionButtons, moodMsgButtons;
    engine::Ref<ChatMood> myChatMood, optChatMood;
    engine::Ref<engine::Button> replayAfterMatchButton, goChatAfterMatchButton;
    engine::Ref<engine::Text> replayAfterMatchStatus, goChatAfterMatchStatus;
    engine::Ref<engine::GameObject> replayNoti, goChatNoti, panelNoti;

    bool isHiding = true;
    int myCurrentChatCode = -1, optCurrentChatCode = -1;
    bool isRegisterReplay = false, isRegisterGoChat = false;
    bool isOptRegisterReplay = false, isOptRegisterGoChat = false;
    std::string optChatSenderId;

    void Awake() override { Instance = this; }
    void Start() override;

    void ShowMyShortChat(int chatCode);
    void ShowOptShortChat(int chatCode);
    void OpponentRegisterReplay();
    void OpponentRegisterGoChat(const std::string& senderId);
    bool IsReplayAfterMatch() const { return isRegisterReplay && isOptRegisterReplay; }
    bool IsGoChatAfterMatch() const { return isRegisterGoChat && isOptRegisterGoChat; }
    void HideControlButton();

    void SendMessageWithCode(int chatCode);
    void OnClickControl();
    void OnClickReplay();
    void OnClickGoChat();
    // The player's switch for emotions and short texts.
    static void SetChatSetting(bool on);

    static InGameChatManager* Build(engine::GameObject& parent);

private:
    void StartCoolDown();
    void UpdateReplayStatus();
    void UpdateChatStatus();
    static RegisterStatus StatusOf(bool mine, bool theirs);
};
