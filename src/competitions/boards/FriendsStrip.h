#pragma once
// Friends from the social network in two places: the level select's strip of up to five friend
// avatars (GroupFriendsView with its ShowUGroupFriend slots; a tap opens that friend's profile)
// and the invitation popup (UiInviteFr) listing the player's friends as UserFrFacebook rows with
// the network's invite dialog. Both show the friends' board the social login read.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"
#include "profile/LeaderboardUser.h"

class EventClickButton;
namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class ShowUGroupFriend : public engine::Component {
public:
    engine::SpriteRef sprMask;
    engine::Ref<engine::GameObject> ojLoading;
    engine::Ref<engine::Image> imgAvatar;
    void Show(const std::string& idFacebook);
    void DownloadAvatar(const std::string& faceID);
    static std::string Getpicture(const std::string& facebookID, std::optional<int> width, std::optional<int> height,
                                  const std::string& type, bool onlyURL);
};

class GroupFriendsView : public Singleton<GroupFriendsView> {
public:
    static constexpr int kSlots = 5;
    engine::Ref<EventClickButton> btnClose;
    bool checkShow = false;
    engine::Vector3 savePosition;
    std::array<engine::Ref<engine::Button>, kSlots> listFriend;
    std::array<engine::Ref<ShowUGroupFriend>, kSlots> listUser;
    std::array<engine::Ref<engine::Image>, kSlots> avataList;
    engine::SpriteRef defaultAvatar;
    std::vector<User> friends;

    void Start() override;
    void Show(const std::vector<User>& shown);
    void Hide();
    void SetDefault();
    // Slot taps, 1-5: the friend's profile; an empty slot does nothing.
    void ShowSlot(int slot);
    void Show1() { ShowSlot(1); }
    void Show2() { ShowSlot(2); }
    void Show3() { ShowSlot(3); }
    void Show4() { ShowSlot(4); }
    void Show5() { ShowSlot(5); }

    // The strip, hidden at the right of `parent`.
    static GroupFriendsView* AddTo(engine::GameObject& parent);

private:
    engine::Routine DefaultLater();
    bool started_ = false;
    // The blanking a close leaves waiting half a second, while it waits.
    engine::Coroutine blankLater_{};
    bool blanking_ = false;
};

class UserFrFacebook : public engine::Component {
public:
    int top = 1;  // 1-based: the row shows entry top - 1 of the friends' board
    User user;
    engine::Ref<engine::Button> btnShowProfile;
    engine::Ref<engine::Image> border, avatar, medal;
    std::string UserBorder = "UI/Friends/OwnBorder";
    engine::Ref<engine::Text> name, Level, Star, EndLess, txtVip, txtTop;
    std::array<engine::Ref<engine::Image>, 3> star;
    std::string activeStar = "UI/League/StarOn", unActiveStar = "UI/League/StarOff";
    std::vector<std::string> typeMedal;

    void Start() override;
    void ShowFunction();
    void showFunctionUser();
    void ClickShowProFile();
    void ClickLoginFB();
    void load() {}
};

class UiInviteFr : public VASKPlugins::SingletonPopup<UiInviteFr> {
public:
    static constexpr int kRows = 50;
    static constexpr float kRowPitch = 130.0f;  // a row and the gap under it
    engine::Ref<engine::Button> btnClose, btnInvite;
    std::vector<engine::Ref<engine::GameObject>> listtop;

    void Show() { BasePopup::Show(nullptr, true, nullptr); }
    void Start() override;
    void ShowListtop();
    void InvitedFr();
    void ClickClose();
    static void RegisterTemplate();

private:
    bool started_ = false;
};
