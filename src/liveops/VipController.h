#pragma once
// The VIP screen (scene "Vip"): one page per VIP level with its one-time reward, the progress
// towards the next level, paging, help and the link to the crystal shop; the popup that reports
// the VIP points a purchase earned; the help popup; VipShow, the VIP decorations of other
// screens; and ViewUserActive, a plain name-and-score row.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/popups/SingletonPopup.h"

class ImageChange;

class VipController : public engine::Component {
public:
    static constexpr int kLevels = 12;
    // Claim states of a level's one-time reward ("CollectVip" + level).
    static constexpr int kNotReached = 0, kClaimable = 1, kClaimed = 2;

    static inline engine::Ref<VipController> instance;
    static VipController* Instance() { return instance.get(); }

    engine::Ref<engine::GameObject> fxClaim;
    // Indexed by level, 1 to 12 (entry 0 unused).
    std::array<engine::Ref<engine::GameObject>, kLevels + 1> contentVip;
    std::array<engine::Ref<engine::GameObject>, kLevels + 1> listReward;
    std::array<engine::SpriteRef, kLevels + 1> listSprVip;
    engine::Ref<engine::Image> titleVip;
    // The level of the page shown, on its title ("VIP 4" while the rewards of VIP 4 show).
    engine::Ref<engine::Text> txtTitleVip;
    engine::Ref<engine::Text> txtVipNumber;
    std::array<engine::SpriteRef, 3> sprClaim;  // by claim state
    engine::Ref<engine::Button> next, previous, helpBtn, btnDetail, btnClose;
    engine::Ref<engine::Image> progressVip;
    engine::Ref<engine::Text> requied, txtProgress;
    engine::Ref<engine::GameObject> lineVip;
    engine::Ref<engine::GameObject> contentVip1;
    int vipPoint = 0;  // the points shown
    int index = 0;     // the level of the page shown
    int vip = 0;       // the level the screen read at its start

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Points needed for level n + 1 (n = 0..11).
    static int Threshold(int n);
    // Claim state of level n's reward.
    static int ClaimState(int level);

    // Shows only the reward panel of level `indexVip`.
    void CheckCollectVip(int indexVip);
    void Show();
    void UpdateVip();
    void Next();
    void Previous();
    void ClickHelp();
    void ClickForDetail();
    void ClickClose();

    static void BuildScene();

private:
    void ShowPage(int page);
    bool CurrentLevelClaimable() const;
    static void SetShown(const engine::Ref<engine::Button>& b, bool shown);
};

// One level's claim button on its reward panel.
class CollectVip : public engine::Component {
public:
    engine::Ref<engine::Button> btnClaim;
    engine::Ref<engine::Text> txtClaim;
    engine::Ref<engine::Image> imgClaim;
    int vipIndex = 1;

    void Awake() override;
    void OnEnable() override;
    void ClickClaim();
    // A reward panel's link to a card: the card screen opens on that card.
    void ClickGoCard(int indexCard);
    // Draws the button in claim state `index`.
    void ChangeStatusButton(int index);

    // Pays level n's reward and returns the reward popup's kinds and amounts.
    static void GrantReward(int level, std::vector<int>& kinds, std::vector<int>& amounts);
};

// The popup that reports the VIP points a purchase earned.
class DialogGetVipPoint : public VASKPlugins::SingletonPopup<DialogGetVipPoint> {
public:
    engine::Ref<engine::Button> btnOk, btnDetail;
    engine::Ref<engine::Text> txtGetPoint, txtVip;
    void Show(int vipPoint);
    void ClickOk();
    void ClickDetail();
};

// How VIP points are earned and what the next level needs.
class UIDialogHelpVip : public VASKPlugins::SingletonPopup<UIDialogHelpVip> {
public:
    engine::Ref<engine::Button> btnOk;
    engine::Ref<engine::Text> txtContent1, txtContent2;
    std::string skuInapp = "spaceship4sale";  // its price is quoted as the price of one point
    void Start() override;
    void Show() { BasePopup::Show(nullptr, true, nullptr); }
    void ClickOk();
};

// VIP decorations on other screens: the level's badge (isLocalVip), or panels from levels 1, 4
// and 9.
class VipShow : public engine::Component {
public:
    engine::Ref<engine::GameObject> contentV1, contentV4;
    std::vector<engine::Ref<engine::GameObject>> contentV9;  // seven objects
    engine::Ref<ImageChange> showVip;
    bool isLocalVip = false;
    int x = -1;  // the level last shown
    void Start() override;
    void Update() override;
};

// A plain list row: a name and a score with group separators.
class ViewUserActive : public engine::Component {
public:
    engine::Ref<engine::Text> txtName, txtScore;
    void Show(const std::string& name, int64_t score);
};

void RegisterVipTemplates();
