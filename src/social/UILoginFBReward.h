#pragma once
// The popup that rewards signing in with the social network and having friends there: the
// one-time login reward panel while unclaimed, a login button that becomes an invite button once
// signed in, the friend count, and four friend-count milestones (1, 3, 10, 20 friends), each paid
// once per device.
#include <array>

#include "engine/Object.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class UILoginFBReward : public VASKPlugins::SingletonPopup<UILoginFBReward> {
public:
    static constexpr std::array<int, 4> kFriendsNeeded{1, 3, 10, 20};
    // Claim images and milestone icons show these sprites.
    static constexpr const char* sprEnable = "UI/Social/ClaimEnable";
    static constexpr const char* sprDisable = "UI/Social/ClaimDisable";
    static constexpr const char* sprGoldEnable = "UI/Social/GoldEnable";
    static constexpr const char* sprGoldDisable = "UI/Social/GoldDisable";

    static constexpr int kClaims = 4;  // the friends' milestones, each with its gold and claim
    std::array<engine::Ref<engine::Button>, kClaims> listBtnClaim;
    std::array<engine::Ref<engine::Image>, kClaims> listImgClaim, listImgGold;
    engine::Ref<engine::Button> btnLogin, btnClose;
    engine::Ref<engine::GameObject> goldFB;
    engine::Ref<engine::Text> txtFriend, txtLogin;
    std::array<bool, 4> checkget{};
    bool check = false;

    void Show() { BasePopup::Show(nullptr, true, nullptr); }
    void Start() override;
    void Update() override;
    // Redraws from the stored claims and the social state.
    void CheckFriendReward();
    void ClickClaim(int milestone);  // 1..4
    void ClickClaim1() { ClickClaim(1); }
    void ClickClaim2() { ClickClaim(2); }
    void ClickClaim3() { ClickClaim(3); }
    void ClickClaim4() { ClickClaim(4); }
    void ClickLogin();
    void ClickClose();

    static void RegisterTemplate();

private:
    bool bound_ = false;
};
