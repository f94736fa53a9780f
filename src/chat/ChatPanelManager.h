#pragma once
// The chat panel that slides in over the home, multiplayer and clan screens: the first press of
// its chat button connects (the panel opens when the handler reports the connection), later
// presses only open it. It holds the channel manager (public tabs and private conversations),
// the friends tab and the layout helpers that size the channel boxes for the number of open
// conversations and for tall screens.
#include <functional>
#include <string>
#include <vector>

#include "chat/ChatRecords.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/StoredKeys.h"

namespace engine {
class Animator;
class Button;
class InputField;
class Text;
class GameObject;
class Image;
class ToggleGroup;
class Transform;
}  // namespace engine

class UIChannelManager;
class UIChatChannel;
class UIFriendManager;

enum class ScreenLocate : int { Home = 0, Multiplayer = 1, Clan = 2 };

class ChatPanelManager : public engine::Component {
public:
    // Int: 1 while a panel sits on the clan screen, so that the clan tab is preselected.
    static constexpr const char* kShowClanTabKey = stored_keys::SHOW_CLAN_TAB;
    static inline engine::Ref<ChatPanelManager> Instance;

    ScreenLocate screenLocate = ScreenLocate::Home;
    engine::Ref<engine::ToggleGroup> chatToggleGroup;
    engine::Ref<engine::GameObject> transparent;
    // The sliding panel. With no animation clips here, the show and hide states put it in or out
    // of play, so a hidden panel never takes the clicks of the screen under it.
    engine::Ref<engine::GameObject> body;
    std::vector<engine::Ref<engine::GameObject>> tutorialClanAid;
    engine::Ref<engine::Button> hideButton, showButton;
    engine::Ref<engine::GameObject> imgShowButton;
    engine::Ref<engine::Animator> animator;
    engine::Ref<UIChannelManager> ChannelManager;
    // The friends tab: filled from the handler's friend list each time the panel is shown.
    engine::Ref<UIFriendManager> FriendManager;
    bool isFirstRequest = true;
    bool isShowed = false;
    bool chatButtonVisible = false;
    // The animation state played last ("ChatShowAnimation" or "ChatHideAnimation").
    std::string lastAnimation;

    void OnClickShow();
    void Show();
    void OnHideClick();
    // The back key while the chat is open: a popup shown over the chat (a duel's bet, a message)
    // is the one on top and closes first; with none the chat closes. False when the chat is not
    // open, so the screen's own back runs.
    static bool BackOverChat();
    void CheckShowButtonChat();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Play(const char* state);
    void fillFriendList();
};

// A channel box whose height the scale manager sets for the number of open conversations.
class UIAutoScaleChannel : public engine::Component {
public:
    bool egnordScaleSize = false;
    float originalWidth = 0, originalX = 0;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnScaleEvent(float height);
    void OnForceScaleEvent(float height) { OnScaleEvent(height); }
    void OnPositionChangeEvent(float y);
};

class ChatPanelScaleManager : public engine::Component {
public:
    static constexpr float chatPanelSizes[3] = {816, 695, 630};
    static constexpr float chatPanelSizesForIphoneX[3] = {970, 861, 800};
    static constexpr float chatHeadPositions[3] = {0, 80, 117};
    static constexpr float emotionPositions[3] = {175, 285, 350};
    static inline engine::Ref<ChatPanelScaleManager> instance_;
    // Moves the emotion picker; installed by the emotions.
    static inline std::function<void(float)> changeEmotionPosition;

    std::vector<engine::Ref<UIAutoScaleChannel>> chatPanels;
    engine::Ref<UIAutoScaleChannel> chatHead;
    engine::Ref<engine::Transform> chatHeadContent;
    // The index used by the last layout (0, 1 or 2), -1 before any.
    int appliedIndex = -1;

    static ChatPanelScaleManager* Instance();
    static bool IsTallScreen();
    void UpdateChannelSize();
    void ChangeChatPanelHeight(float height);
    void ChangeLayoutForIphoneX();
    void Register(UIAutoScaleChannel* box);
    void Unregister(UIAutoScaleChannel* box);

    void Awake() override { instance_ = this; }
    void OnEnable() override;

private:
    engine::Routine Layout();
    engine::Routine TallLayout();
    engine::Coroutine pending_;
    bool firstEnable_ = true;
};

