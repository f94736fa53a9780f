#pragma once
// The frame of the upgrade scene: the ship and drone halves, the lock and owned panels per
// ship, the quality stars, the skin view's container and dot, the evolve panel, the fusion entry
// and the drone selector with its dots.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIMiniShip;

class UIUpgradeShip : public engine::Component {
public:
    static inline engine::Ref<UIUpgradeShip> instance;
    static constexpr int kDrones = 8;
    static constexpr int kLevelEvolveOpen = 13;

    // Evolve stones per ship 1..10 (replaced from the remote-configured list at start).
    std::array<int, 10> stoneRequire = {200, 100, 100, 150, 150, 200, 250, 300, 400, 500};
    int currentIndexMini = 0;  // drone number - 1

    engine::Ref<engine::Button> tabMainShip, tabMiniShip;
    engine::Ref<engine::GameObject> groupMain, groupMini, uiMain, uiMini, selectMain, selectMini;
    engine::Ref<engine::GameObject> rectTabMini;
    engine::Ref<engine::Text> txtNameMini;
    engine::Ref<engine::Button> btnBack, btnNext;
    std::array<engine::Ref<engine::GameObject>, kDrones> listMiniShip, notiUnlockMini;
    std::array<engine::Ref<engine::Button>, kDrones> btnMiniShip;
    engine::Ref<engine::GameObject> notiMiniTab;
    engine::Ref<UIMiniShip> uiMiniShip;
    std::array<engine::Ref<engine::GameObject>, 10> listMainLock, listMainUnlock;
    engine::Ref<engine::GameObject> uiMainUnlocked, uiPiece;
    engine::Ref<engine::Text> txtPieceLock, txtPieceUnlock;
    std::array<engine::Ref<engine::Image>, 5> starMain;
    engine::Ref<engine::GameObject> uiMainSkin, notiSkin;
    std::array<engine::Ref<engine::GameObject>, 10> mainSkin;
    engine::Ref<engine::GameObject> skillShip;
    engine::Ref<engine::Text> txtContentSkill;
    engine::Ref<engine::Button> btnEvolve;
    std::array<engine::Ref<engine::GameObject>, 10> evolveStamp;
    engine::Ref<engine::GameObject> fxEvolved, fxEvolve, objEvolved, stoneEvolve, howToEvolve, howToUse;
    engine::Ref<engine::Text> txtNumStone;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ClickTabMain();
    void ClickTabMini();
    void ClickSelectMini(int index);
    void ClickBack();
    void ClickNext();
    void CheckBackNext();
    void HideAllMini();
    void ShowMainUnlock(int index);
    void ShowMainLock(int index);
    void HideAllMain();
    void HideUiMainSkin();
    void UpdateStar(int ship);
    static int GetSkinShipUsing(int ship);
    // Number of lit quality stars of ship 1..10 wearing skin `skin`.
    static int StarCount(int ship, int skin);
    void CheckNotiUnlockMini();
    static bool CheckNotiUnlockSkin(int ship);
    // The skin each ship offers in its skin view and what it costs (crystals, or pieces).
    struct SkinOffer {
        int skin = 0;
        bool pieces = false;
        int price = 0;
    };
    static SkinOffer SkinOfferOf(int ship);
    void SetInfoSkillShip(int ship);
    void SetInfoEvolveShip(int ship);
    void ClickEvolve();
    void ClickOpenFusion();
    void ClickRequireVip();
    void ClickClan();
    // The combat-power info button: the league card of the player's combat power.
    void ClickInfoCP();
    // The clan entry (also the cards screen's): past level 19 the clan home loads, after the
    // name entry when the player has no server id yet; before that a message titled `title`.
    static void EnterClan(const std::string& title);
    // Which half shows: false ships, true drones.
    bool droneHalf() const { return droneHalf_; }

private:
    bool droneHalf_ = false;
};
