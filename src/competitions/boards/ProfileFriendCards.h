#pragma once
// Compact cards of another player's main figures: UIProfileFriend, a popup for a board record
// (User), and ProfileFriendView, a card that slides into the scene for a social-network friend
// (Friends). Both show the same figures by the same rules (FriendCardFigures); the full profile
// popup of the boards is UIFriendLeaderboard.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/PointerEvents.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"
#include "profile/LeaderboardUser.h"

class EventClickButton;
class ImageChange;
class leaderboad;
struct Friends;
namespace engine {
class Button;
class GameObject;
class Image;
class SpriteRenderer;
class Text;
}  // namespace engine

// The figures a friend card shows. The best ship is the record's after its rule (2 or below
// reads as 3); shipPicture is the picture index of that ship.
struct FriendCardFigures {
    static constexpr std::size_t kNameLetters = 16;
    // Records carry no best ship below the third.
    static constexpr int kLeastBestShip = 3;
    std::string name, endless, campaign, limit, power, combat;
    int bestShip = 0;
    int shipPicture = 0;

    // `bestShip` is the record's field: it is raised to 3 when 2 or below, in place.
    static FriendCardFigures From(const std::string& name, int highWave, int level, int& bestShip, int limit, int power,
                                  int combatPower);
};

class UIProfileFriend : public VASKPlugins::SingletonPopup<UIProfileFriend> {
public:
    // The ship pictures, ship 1 first.
    std::vector<std::string> listSpaceship;
    User user;
    engine::Ref<engine::Image> imgAvatar, imgSpaceship;
    engine::Ref<engine::Text> txtName, txtCampaign, txtEndless, txtLimit, txtPower, txtCombat;
    engine::Ref<engine::Button> btnClose;

    // Shows `shown` on top of the popups already open; the card keeps the record with its best
    // ship after the rule.
    void Show(const User& shown);
    void ClickClose();

    static void RegisterTemplate();
};

class ProfileFriendView : public Singleton<ProfileFriendView> {
public:
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kForgetSeconds = 0.5f;

    engine::Ref<engine::SpriteRenderer> avata;
    engine::Ref<engine::Text> txtName, txtHighWave, txtLevel, txtLimit, txtPower, txtCombatPower;
    engine::Ref<ImageChange> bestSpaceship;
    engine::Ref<EventClickButton> btnClose;
    engine::Vector3 savePosition;
    bool checkShow = false;

    void Start() override;
    void Show(Friends& shown);
    void Show(const std::vector<Friends>&) {}
    void Hide();

    // The card, resting out of sight above `parent`.
    static ProfileFriendView* AddTo(engine::GameObject& parent);

private:
    engine::Routine ForgetLater();
    engine::Coroutine forget_;
    bool started_ = false;
};

// The shared detail card of a board scene (on the first child of the scene object "Show"): the
// figures of the entry last tapped, as the entry holds them. Its close button slides "Show" back
// to where it rested.
class ButonClose : public engine::Component {
public:
    engine::Ref<engine::Text> name, star, Endlesss, Level, limit, power, Combat;
    engine::Ref<engine::SpriteRenderer> avatar;
    int space = 0;
    engine::Ref<EventClickButton> btnClose;
    engine::Vector3 restPosition;

    void Start() override;
    void Close();

private:
    bool started_ = false;
};

// On a board entry: a tap fills the scene's detail card with the entry and slides it in.
class ShowDetailUser : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr float kSlideSeconds = 0.3f;
    engine::Ref<engine::GameObject> show;
    engine::Ref<ButonClose> detail;
    engine::Ref<leaderboad> infor;

    void Start() override;
    void OnPointerClick(engine::PointerEventData& data) override;
    void load();
};

namespace chat_ui {
// The hidden "Show" object with its detail card under `root`, and a ShowDetailUser on each entry.
void AddBoardDetailCard(engine::GameObject& root, const std::vector<engine::Ref<leaderboad>>& entries);
}  // namespace chat_ui
