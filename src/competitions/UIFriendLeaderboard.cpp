/*
 * Fills and shows the profile popup of one player. RegisterTemplate builds the texts, picture and
 * close button and stores them in the popup's fields; Show then copies the record it is given,
 * writes those fields and opens the popup. ResetNameAndAvatar rewrites two of the same fields
 * without opening anything.
 */
#include "competitions/UIFriendLeaderboard.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "hangar/HomeController.h"
#include "profile/GAMESTATE.h"

namespace {

// A text the template did not supply is skipped.
void Write(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}

}  // namespace

void UIFriendLeaderboard::Show(const User& shown, const engine::SpriteRef& avatar, bool ownCard,
                               const std::string& rankGlobal, const std::string& rankCountry) {
    user = shown;
    isUser = ownCard;
    // The own card names the player as they are now, not as the last board read had them.
    Write(txtName, ownCard && user.n.empty() ? GAMESTATE::name : user.n);
    Write(txtCountry, user.idCountry);
    Write(txtLevel, std::to_string(user.c));
    Write(txtStar, std::to_string(user.d));
    Write(txtVip, "VIP " + std::to_string(user.vip));
    Write(txtClan, user.clanName);
    Write(txtRankGlobal, rankGlobal);
    Write(txtRankCountry, rankCountry);
    if (imgAvatar && avatar) imgAvatar->SetSprite(avatar);
    // The fields are written before this call, so the card opens with the new player's values.
    BasePopup::Show(nullptr, true, nullptr);
}

void UIFriendLeaderboard::ResetNameAndAvatar() {
    Write(txtName, GAMESTATE::name);
    if (imgAvatar) imgAvatar->SetSprite(kDefaultAvatar);
    // The home screen may not exist at this moment; then the card alone changes. The home screen
    // gets just the picture here, not the name.
    if (HomeController* home = HomeController::Existing(); home && home->imgAvatar) home->imgAvatar->SetSprite(kDefaultAvatar);
}

void UIFriendLeaderboard::ClickClose() {
    PlayClickSound();
    Hide();
}

void UIFriendLeaderboard::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<UIFriendLeaderboard>([](engine::GameObject& root, UIFriendLeaderboard& p) {
        using VASKPlugins::AddText;
        p.txtName = AddText(root, "TxtName");
        p.txtCountry = AddText(root, "TxtCountry");
        p.txtLevel = AddText(root, "TxtLevel");
        p.txtStar = AddText(root, "TxtStar");
        p.txtVip = AddText(root, "TxtVip");
        p.txtClan = AddText(root, "TxtClan");
        p.txtRankGlobal = AddText(root, "TxtRankGlobal");
        p.txtRankCountry = AddText(root, "TxtRankCountry");
        p.imgAvatar = VASKPlugins::AddImage(root, "ImgAvatar");
        // Gives a fresh card a picture, since Show leaves the image alone when it gets no avatar.
        p.imgAvatar->SetSprite(kDefaultAvatar);
        // The handler outlives this function, so it holds a Ref and tests it before the tap
        // reaches the popup.
        engine::Ref<UIFriendLeaderboard> self(&p);
        p.btnClose = VASKPlugins::AddButton(root, "BtnClose", [self] { if (self) self->ClickClose(); });
    });
}
