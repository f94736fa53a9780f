#pragma once
// The arena home ("ArenaHome"): the intro with the fee, the run in progress with its wins and
// hearts, and the victory and defeat panels, plus the reward table popup. A close button and the
// back key lead back to the PvP hub.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/popups/SingletonPopup.h"
#include "pvp/PVPArenaControler.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class UIArenaHome : public engine::Component {
public:
    engine::Ref<engine::GameObject> introArena, progressArena, victoryArena, defeatedArena;
    PVPArenaControler mPVPArenaControler;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnJoinArenaEvent();
    void OnLeaderboard();
    void OnClickReward();
    void OnClickClaimAndReset();
    void OnClickLeave();
    void OnClickClose();

private:
    int listener_ = 0;
};

class UIArenaIntro : public engine::Component {
public:
    engine::Ref<engine::Text> joinCost;
    engine::Ref<engine::Button> joinButton;
    void OnEnable() override;
    void OnClickJoin();
};

class UIArenaProgress : public engine::Component {
public:
    engine::Ref<engine::Text> win;
    std::array<engine::Ref<engine::GameObject>, PVPArenaControler::kHearts> hearts;
    engine::Ref<engine::Button> playButton, leaveButton;
    PVPArenaControler mPVPArenaControler;
    void Start() override;
    void OnClickPlay();
};

// The victory and defeat panels: the run's result and its claim.
class UIArenaEnd : public engine::Component {
public:
    engine::Ref<engine::Text> win;
    std::array<engine::Ref<engine::GameObject>, PVPArenaControler::kHearts> hearts;
    PVPArenaControler mPVPArenaControler;
    void Start() override;
    void OnClickClaim();
};

struct ArenaRewardItem {
    engine::Ref<engine::GameObject> row;
    engine::Ref<engine::Text> index, reward;
    engine::Ref<engine::Image> iconGold;
    std::array<engine::Ref<engine::GameObject>, 3> remainHearts;
    engine::Ref<engine::Button> claimButton;
    int background = 0;
    bool canClaim = false;
    bool isCrystal = false;
};

// The reward table: one row per result, the best at the top; with claiming enabled only the
// current result's row can be claimed.
class ArenaRewardPopup : public VASKPlugins::SingletonPopup<ArenaRewardPopup> {
public:
    static constexpr int kRows = 15;  // 0 to 11 wins, then 12 wins with 1, 2 and 3 hearts
    std::array<ArenaRewardItem, kRows> listItem;
    engine::Ref<engine::Button> btnClose;
    bool resetArena = false;
    bool scrolledToLowRows = false;

    void Show(bool enableClaim, bool reset);
    // Writes each row's result and reward; only the current result's row is claimable, and
    // only with enableClaim.
    void FillRows(bool enableClaim);
    void OnClaimClick();
    static void RegisterTemplate();
};

void BuildArenaHomeScene();
