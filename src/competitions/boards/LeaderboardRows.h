#pragma once
// The rows and buttons of the board scene: a NewLeaerBoard row shows one player of the global
// or country board (or, as the own row, the player), opens that player's profile from the avatar
// and the clan from the emblem; NewBottonleaderboard is the scene's social log-in button, which
// hides itself once the player is signed in. ButtonLeader has no behaviour of its own.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "profile/LeaderboardUser.h"
#include "services/FBManager.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The medal and stars of a PvP league level: medal (L - 1) / 3 and stars up to (L - 1) mod 3,
// both truncated towards zero, so level 0 gives medal 0 and no star.
struct LeagueBadge {
    int medal = 0;
    std::array<bool, 3> stars{};
    static LeagueBadge Of(int pvpPoint);
};

class NewLeaerBoard : public engine::Component {
public:
    User user;
    Friends fr;
    bool CurrentUser = false;
    bool Globla = false;
    int topUser = 0;
    engine::Ref<engine::Text> txtTop, name, Level, Star, EndLess, txtVip, txtNameClan;
    engine::Ref<engine::Image> avatar, Flag, medal, imgAvatarClan;
    std::array<engine::Ref<engine::Image>, 3> star;
    std::string activeStar = "UI/League/StarOn", unActiveStar = "UI/League/StarOff";
    std::vector<std::string> typeMedal;
    engine::Ref<engine::Button> btnAvatar, ClickAvatar, loginFB, btnInfoUser;
    engine::Ref<engine::GameObject> txtRank;

    void Awake() override;
    void Start() override;
    void showFunctionUser();
    void show_function();
    void ClickUserAvatar();
    void ClickClanAvatar();
    void ClickLoginFB();
    void load();

private:
    void ShowLeague();
    void ShowClan(const std::string& clanName, const std::string& emblem);
};

class NewBottonleaderboard : public engine::Component {
public:
    bool check = false;
    void Update() override;
    void OnClick();
    // Waits a second and hides the button (nothing starts it).
    engine::Routine abc();
};

