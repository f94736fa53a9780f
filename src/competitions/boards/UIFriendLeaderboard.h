#pragma once
// The one popup that shows a player's profile: name, avatar, flag, level, stars, endless result,
// best ship with its power and limit, combat power, PvP points, VIP, clan, win rate, the owned
// ships with their skins, drones and cards, and the two ranks. Every list of players opens it,
// either with a record it already holds (Show) or by id (ShowById: the profile card is read from
// the server first). Another player's profile offers mail, PvP history and the clan; the player's
// own offers sharing and the subscription badges. The close button and the back key close it.
#include <array>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "framework/popups/SingletonPopup.h"
#include "profile/LeaderboardUser.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

struct SkinSpaceShip {
    std::string defaultSkin, Skin1, Skin2, Skin3;
};

class UIFriendLeaderboard : public VASKPlugins::SingletonPopup<UIFriendLeaderboard> {
public:
    static constexpr int kShips = 10, kDrones = 8, kCards = 11;
    // Base power of ship index 0-9; the shown power adds the ship's power-up level.
    static constexpr std::array<int, kShips> startPower{10, 11, 11, 12, 12, 13, 14, 15, 16, 17};
    // The picture an avatar shows until the player's own arrives.
    static constexpr const char* kDefaultAvatar = "UI/DefaultAvatar";
    static constexpr const char* kShareText = " Hey, This is my game progress in Voidrush ";

    User user;
    engine::SpriteRef defaultAvatar;
    engine::Ref<engine::Image> imgAvatar, imgCountry, imgVip, avatarClan;
    engine::Ref<engine::Text> txtName, txtLevel, txtStar, txtEndless, txtLimit, txtPower, txtCombat, txtPvpPoint,
        txtRankGlobal, txtRankCountry, txtWinRate, nameClan;
    std::vector<engine::Ref<engine::GameObject>> listSpaceshipObject, fxSkinShip, shipEvolved;
    std::vector<engine::Ref<engine::Image>> spaceShip, miniShip, borderCard, iconCard;
    std::vector<SkinSpaceShip> skinSpaceShip;
    std::vector<std::string> sprVip, typeCard, activeIconCard;
    engine::Ref<engine::Button> btnClose, btnAccount, btnShare, btnMail, btnHistoryPvP, clickAvatarClan, subGold,
        subCrystal, subLegendary;

    void Show(const User& shown, engine::SpriteRef avatar, bool isUser, const std::string& rankGlobal,
              const std::string& rankCountry);
    // The pattern every list row uses for another player: waiting popup, the profile card read by
    // id, then Show with the card's ranks; a failed read only closes the waiting popup.
    static void ShowById(const std::string& id, engine::SpriteRef avatar);
    // A player's clan read by the player's id behind the waiting popup, which closes either way.
    static void ReadClanById(const std::string& id);

    void Start() override;
    void ClickClose();
    void ClickAccount();
    void ShareFacebook();
    void Mail();
    void ShowHistoryPvP();
    void ClickAvatarClan();
    void ClickLogin();
    void ResetNameAndAvatar();

    static void RegisterTemplate();

private:
    void ShowShips();
    void ShowDrones();
    void ShowCards();
    bool started_ = false;
};
