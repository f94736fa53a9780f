#pragma once
// The profile card of one player, opened from every list of players and from the home screen's
// own avatar. This card shows who the player is and where they stand: name, avatar, country,
// campaign level and stars, VIP level, clan and both ranks. A close button and the back key hide
// it.
#include <string>

#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"
#include "profile/LeaderboardUser.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class UIFriendLeaderboard : public VASKPlugins::SingletonPopup<UIFriendLeaderboard> {
public:
    static constexpr const char* kDefaultAvatar = "UI/DefaultAvatar";

    engine::Ref<engine::Text> txtName, txtCountry, txtLevel, txtStar, txtVip, txtClan, txtRankGlobal, txtRankCountry;
    engine::Ref<engine::Image> imgAvatar;
    engine::Ref<engine::Button> btnClose;
    // What the card shows.
    User user;
    bool isUser = false;

    // `avatar` empty keeps the default picture.
    void Show(const User& shown, const engine::SpriteRef& avatar, bool ownCard, const std::string& rankGlobal,
              const std::string& rankCountry);
    // After a log-out: the stored name and the default picture, here and on the home screen.
    void ResetNameAndAvatar();
    void ClickClose();

    static void RegisterTemplate();
};
