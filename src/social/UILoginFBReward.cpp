/*
 * Shows the rewards for signing in and for having friends in the social network, and pays out the
 * friend milestones. CheckFriendReward works out from the login state, the friend count and the
 * stored claims which milestones can be claimed, and keeps the answer in checkget. ClickClaim
 * relies on those flags, checks the stored claim again, records it and then pays. The login button
 * either starts a log-in or sends an invitation, and Update watches for the log-in to finish so
 * that the button's label can change.
 */
#include "social/UILoginFBReward.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/AnalysticManager.h"
#include "services/FBManager.h"
#include "social/SocialHooks.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

// What one milestone pays, with the number reported to analytics when it is claimed.
struct Milestone {
    int gold, crystal, normalChests, epicChests, analytics;
};
// Rows pair by index with kFriendsNeeded, so both tables must change together. The last column
// repeats the friend threshold: the third row is for 10 friends and reports 10.
constexpr Milestone kMilestones[4] = {
    {1000, 0, 0, 0, 1},
    {3000, 2, 1, 0, 3},
    {10000, 10, 2, 0, 10},
    {30000, 20, 0, 1, 20},
};

// The number is the 1-based milestone, not the array index. Changing how the key is built would
// make milestones already paid look unclaimed.
std::string ClaimedKey(int milestone) { return stored_keys::GOLD_INVITE + std::to_string(milestone); }

using screenkit::Localize;

void SetSprite(const engine::Ref<engine::Image>& image, const char* sprite) {
    if (engine::Image* i = image.get()) i->SetSprite(sprite);
}

// No manager counts as not logged in. CheckFriendReward depends on this: it uses the existing
// manager without a null test once this has returned true.
bool LoggedIn() {
    FBManager* fb = FBManager::Existing();
    return fb && fb->isLogin;
}

}  // namespace

void UILoginFBReward::Start() {
    // The first drawing happens once, even if Start runs again; later redraws need their own call
    // to CheckFriendReward.
    if (bound_) return;
    bound_ = true;
    CheckFriendReward();
}

void UILoginFBReward::CheckFriendReward() {
    // The flag is only read here; a non-zero value means the login reward was given, and its panel
    // is hidden.
    const bool firstRewarded = engine::Prefs::GetInt(stored_keys::FIRST_LOGIN_FB, 0) != 0;
    if (engine::GameObject* panel = goldFB.get()) panel->SetActive(!firstRewarded);
    if (!firstRewarded && txtLogin) txtLogin->SetText(Localize("btn_login"));
    // Cleared first, so the early return and the break below leave every milestone not reached
    // unclaimable.
    checkget.fill(false);
    // Only a milestone reached and not yet paid takes a press.
    const auto usable = [this] {
        // Copies the flags to the buttons, so it has to run after they are settled; that is why
        // both ways out of the method call it.
        for (size_t k = 0; k < listBtnClaim.size(); ++k) {
            if (engine::Button* b = listBtnClaim[k].get()) b->SetInteractable(checkget[k]);
        }
    };
    if (!LoggedIn()) {
        usable();
        if (txtFriend) txtFriend->SetText("0");
        for (const auto& icon : listImgGold) SetSprite(icon, sprGoldDisable);
        return;
    }
    const int friends = FBManager::Existing()->countFriend;
    if (txtFriend) txtFriend->SetText(std::to_string(friends));
    if (txtLogin) txtLogin->SetText(Localize("btn_invite_fr"));
    // The thresholds rise, so the first one not met ends the loop. With 5 friends, milestones 1
    // and 2 (1 and 3 friends) are handled, and the third, needing 10, breaks out.
    for (size_t k = 0; k < kFriendsNeeded.size(); ++k) {
        if (friends < kFriendsNeeded[k]) break;
        SetSprite(listImgGold[k], sprGoldEnable);
        // A milestone already paid keeps its lit gold icon, but its claim image is greyed and its
        // flag stays false.
        if (engine::Prefs::GetInt(ClaimedKey(static_cast<int>(k) + 1), 0) != 0) {
            SetSprite(listImgClaim[k], sprDisable);
        } else {
            SetSprite(listImgClaim[k], sprEnable);
            checkget[k] = true;
        }
    }
    usable();
}

// Takes the 1-based number and pays the row before it in index: milestone 3 uses row 2, giving
// 10000 gold, 10 crystals and 2 normal chests. Numbers outside 1 to 4 do nothing beyond the click
// sound.
void UILoginFBReward::ClickClaim(int milestone) {
    PlayClickSound();
    if (milestone < 1 || milestone > 4) return;
    const size_t k = static_cast<size_t>(milestone - 1);
    // The stored claim is checked too: a milestone pays once per device, whatever the screen shows.
    if (!checkget[k] || engine::Prefs::GetInt(ClaimedKey(milestone), 0) != 0) return;
    const Milestone& row = kMilestones[k];
    // The claim is marked, on screen and in the preferences, before anything is paid, so another
    // call made during the payout finds it taken and returns.
    checkget[k] = false;
    engine::Prefs::SetInt(ClaimedKey(milestone), 1);
    GoldInapp::UpdateGold(row.gold, CollectGold::InviteFriends);
    if (row.crystal > 0) GoldInapp::UpdateCrystal(row.crystal, CollectCrystal::InviteFriends);
    if (row.normalChests > 0) ItemManager::AddNormalChest(row.normalChests, "InviteFB");
    if (row.epicChests > 0) ItemManager::AddEpicChest(row.epicChests, "InviteFB");
    SetSprite(listImgClaim[k], sprDisable);
    if (engine::Button* b = listBtnClaim[k].get()) b->SetInteractable(false);
    AnalysticManager::Instance()->FriendClaim(row.analytics);
    // The first milestone pays gold alone; the others show the gold, the crystals and the chests.
    social_hooks::showFriendReward(milestone == 1, row.gold, row.crystal, row.normalChests, row.epicChests);
}

void UILoginFBReward::ClickLogin() {
    PlayClickSound();
    FBManager* fb = FBManager::Instance();
    if (fb->isLogin) {
        fb->Invitefriend();
        return;
    }
    // No callback is passed; the check flag makes Update poll for the log-in instead. Until then,
    // each press asks for the log-in again.
    fb->OnLoginClick(nullptr);
    check = true;
}

void UILoginFBReward::Update() {
    // Changes the label once and then stops polling. The friend count and the claims are not
    // redrawn here.
    if (check && LoggedIn()) {
        if (txtLogin) txtLogin->SetText(Localize("btn_invite_fr"));
        check = false;
    }
}

void UILoginFBReward::ClickClose() {
    PlayClickSound();
    Hide();
}

void UILoginFBReward::RegisterTemplate() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddImage;
    using VASKPlugins::AddText;
    VASKPlugins::RegisterPopupTemplate<UILoginFBReward>([](engine::GameObject& root, UILoginFBReward& p) {
        engine::Ref<UILoginFBReward> self(&p);
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->ClickClose(); });
        p.btnLogin = AddButton(root, "btnLogin", [self] { if (self) self->ClickLogin(); });
        p.txtLogin = AddText(*p.btnLogin->gameObject(), "txtLogin", {400, 100});
        p.txtFriend = AddText(root, "txtFriend");
        engine::GameObject* panel = VASKPlugins::AddUiChild(root, "goldFB", {700, 160});
        engine::Text* reward = AddText(*panel, "txtReward");
        reward->SetText("+" + std::to_string(GoldInapp::kFirstLoginGold));
        // The first login's reward is gold; the friend count says what it counts.
        screenkit::AddPicture(*panel, "Icon", "IconGold", {90, 90});
        screenkit::AddCaption(root, "FriendCaption", "btn_friends", {300, 70}, 34);
        p.goldFB = panel;
        for (int k = 0; k < UILoginFBReward::kClaims; ++k) {
            const std::string n = std::to_string(k + 1);
            // k is captured by value, so each button keeps its own number: the button at index 0
            // is btnClaim1 and calls ClickClaim(1).
            p.listBtnClaim[static_cast<size_t>(k)] = AddButton(root, "btnClaim" + n, [self, k] { if (self) self->ClickClaim(k + 1); });
            p.listImgClaim[static_cast<size_t>(k)] = AddImage(*p.listBtnClaim[static_cast<size_t>(k)]->gameObject(), "imgClaim");
            p.listImgGold[static_cast<size_t>(k)] = AddImage(root, "imgGold" + n, {140, 140});
        }
        // Both grids start at the same x and use the same step, which keeps each claim button in
        // one column with its gold icon. The names must match those given to the children above.
        static constexpr screenkit::Spot kLayout[] = {
            {"btnClose", 450, 760, 130, 130},
            {"goldFB", 0, 520, 700, 160},
            {"txtFriend", 110, 360, 300, 80},
            screenkit::Grid("imgGold{}", -360, 150, 140, 140, UILoginFBReward::kClaims, UILoginFBReward::kClaims, 240,
                            0, 1),
            screenkit::Grid("btnClaim{}", -360, -40, 200, 110, UILoginFBReward::kClaims, UILoginFBReward::kClaims, 240,
                            0, 1),
            {"btnLogin", 0, -420, 500, 160},
            {"goldFB/txtReward", 0, 0, 700, 160},
            {"goldFB/Icon", -130, 0, 90, 90},
            {"FriendCaption", -130, 360, 260, 70},
        };
        screenkit::LayOut(root, kLayout);
        screenkit::AddBackdrop(root, "Frame", {0, 160}, {1040, 1400});
        for (engine::Text* t : {p.txtLogin.get(), reward})
            t->SetAlignment(engine::TextAnchor::MiddleCenter);
        // The count starts right after its caption.
        p.txtFriend->SetAlignment(engine::TextAnchor::MiddleLeft);
        p.txtLogin->SetFontSize(40);
        for (int k = 1; k <= UILoginFBReward::kClaims; ++k)
            screenkit::AddLabel("btn_claim", root, ("btnClaim" + std::to_string(k)).c_str());
    });
}
