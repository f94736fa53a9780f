#include "hangar/upgrade/UpgradeScene.h"

#include <string>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupTemplates.h"
#include "hangar/UpgradeWP.h"
#include "hangar/upgrade/IconPickUpgrade.h"
#include "hangar/upgrade/SkinController.h"
#include "hangar/upgrade/UIDialogFusion.h"
#include "hangar/upgrade/UIMiniShip.h"
#include "hangar/upgrade/UIUpgradeShip.h"
#include "liveops/UIRewardAll.h"
#include "profile/GoldInapp.h"

namespace hangar {

namespace {

using VASKPlugins::AddButton;
using VASKPlugins::AddImage;
using VASKPlugins::AddText;
using VASKPlugins::AddUiChild;

engine::GameObject* Hidden(engine::GameObject& parent, const std::string& name) {
    engine::GameObject* go = AddUiChild(parent, name);
    go->SetActive(false);
    return go;
}

engine::Button* SelectableButton(engine::GameObject& parent, const std::string& name) {
    engine::Button* b = AddButton(parent, name, nullptr);
    Hidden(*b->gameObject(), "Selected");
    return b;
}

// A power, limit or unlock button of ship `ship`.
UpgradeWP* UpgradeButton(engine::GameObject& parent, const std::string& name, int ship, bool unlock, bool limit) {
    engine::Button* b = AddButton(parent, name, nullptr);
    engine::GameObject& go = *b->gameObject();
    auto* wp = go.AddComponent<UpgradeWP>();
    wp->typeSpaceship = ship;
    wp->unlock = unlock;
    wp->isLimit = limit;
    wp->txtCoin = AddText(go, "TxtCoin");
    wp->uiActive = Hidden(go, unlock ? "Owned" : "Require");
    wp->noticeUpgrade = Hidden(go, "Noti");
    if (!unlock) {
        wp->uiMaxUpgrade = Hidden(go, "Max");
        if (limit) wp->requireVip = Hidden(go, "RequireVip");
    }
    engine::Ref<UpgradeWP> ref(wp);
    b->onClick.AddListener([ref] { if (ref) ref->ClickUpgrade(); });
    return wp;
}

// The skin view of one ship, hidden until the picker opens it.
engine::GameObject* SkinView(engine::GameObject& picker, int ship) {
    engine::GameObject* view = Hidden(picker, "Skin" + std::to_string(ship));
    auto* c = view->AddComponent<SkinController>();
    c->typeSpaceship = ship;
    std::tie(c->sale, c->priceSale) = SkinController::OfferOf(ship);
    for (int k = 0; k < SkinController::kSkins; ++k) {
        c->skins[static_cast<size_t>(k)] = Hidden(*view, "Preview" + std::to_string(k));
        c->dmgSkin[static_cast<size_t>(k)] = Hidden(*view, "Damage" + std::to_string(k));
    }
    c->next = AddButton(*view, "Next", nullptr);
    c->back = AddButton(*view, "Back", nullptr);
    c->btnBuy = AddButton(*view, "BtnBuy", nullptr);
    c->txtBuy = AddText(*c->btnBuy->gameObject(), "TxtBuy");
    c->tryNow = AddButton(*view, "TryNow", nullptr);
    engine::Ref<SkinController> ref(c);
    c->btnClose = AddButton(*view, "BtnClose", [ref] { if (ref) ref->Close(); });
    c->price = Hidden(*view, "Price");
    c->txtPrice = AddText(*c->price, "TxtPrice");
    c->imgPrice = AddImage(*c->price, "ImgPrice");
    c->txtNameSkin = AddText(*view, "TxtNameSkin");
    c->getInClan = Hidden(*view, "GetInClan");
    if (ship >= 9) {
        c->txtStarRequire = AddText(*view, "TxtStarRequire");
        c->txtRequireVip = AddText(*view, "TxtRequireVip");
        AddButton(*view, "BtnVip", [ref] { if (ref) ref->GoVip(); });
        if (ship == 9) c->unlockRequire = Hidden(*view, "UnlockRequire");
    }
    return view;
}

void BuildShipHalf(engine::GameObject& root, IconPickUpgrade& pick, UIUpgradeShip& screen) {
    engine::GameObject& picker = *pick.gameObject();
    auto* carousel = AddUiChild(picker, "Carousel", {1080, 200});
    for (int ship = 1; ship <= 10; ++ship) {
        const size_t i = static_cast<size_t>(ship - 1);
        engine::Button* b = SelectableButton(*carousel, "Ship" + std::to_string(ship));
        pick.spaceship[i] = b;
        pick.listNotiGun[i] = Hidden(*b->gameObject(), "NotiUpgrade");
        pick.listNotiNewGun[i] = Hidden(*b->gameObject(), "NotiNew");
        pick.listNotiUnlock[i] = Hidden(*b->gameObject(), "NotiUnlock");
        engine::GameObject* group = Hidden(picker, "Group" + std::to_string(ship));
        pick.groupSpaceship[i] = group;
        pick.upgradePower[i] = UpgradeButton(*group, "BtnPower", ship, false, false);
        pick.upgradeLimit[i] = UpgradeButton(*group, "BtnLimit", ship, false, true);
    }
    pick.back = AddButton(picker, "Back", nullptr);
    pick.next = AddButton(picker, "Next", nullptr);
    pick.tryNow = AddButton(picker, "TryNow", nullptr);
    pick.btnSkin = AddButton(picker, "BtnSkin", nullptr);
    pick.btnWing = AddButton(picker, "BtnWing", nullptr);
    pick.btnWing->gameObject()->SetActive(false);
    for (size_t w = 0; w < pick.wingSkin.size(); ++w) pick.wingSkin[w] = Hidden(picker, "Wing" + std::to_string(w + 1));
    pick.uiRentGun = Hidden(picker, "RentGun");
    pick.txtTimeRent = AddText(*pick.uiRentGun, "TxtTimeRent");
    pick.txtNameShip = AddText(picker, "TxtNameShip");
    pick.txtCP = AddText(picker, "TxtCP");
    pick.txtCombatPower = AddText(picker, "TxtCombatPower");
    pick.fxUnlock = Hidden(picker, "FxUnlock");
    pick.fxUpgrade = Hidden(picker, "FxUpgrade");
    engine::Ref<engine::GameObject>* skins[] = {&pick.skin1, &pick.skin2, &pick.skin3, &pick.skin4, &pick.skin5,
                                                &pick.skin6, &pick.skin7, &pick.skin8, &pick.skin9, &pick.skin10};
    for (int ship = 1; ship <= 10; ++ship) *skins[ship - 1] = SkinView(picker, ship);
    pick.uiUpgrade = &screen;

    engine::GameObject& frame = *screen.gameObject();
    screen.groupMain = AddUiChild(frame, "GroupMain");
    screen.uiMain = AddUiChild(frame, "UiMain");
    screen.selectMain = AddUiChild(frame, "SelectMain");
    screen.uiMainUnlocked = Hidden(*screen.uiMain, "Unlocked");
    for (int ship = 1; ship <= 10; ++ship) {
        const size_t i = static_cast<size_t>(ship - 1);
        screen.listMainUnlock[i] = Hidden(*screen.uiMainUnlocked, "Main" + std::to_string(ship));
        engine::GameObject* lock = Hidden(*screen.uiMain, "Lock" + std::to_string(ship));
        screen.listMainLock[i] = lock;
        if (ship >= 4) UpgradeButton(*lock, "BtnUnlock", ship, true, false);
        screen.evolveStamp[i] = Hidden(*screen.uiMain, "EvolveStamp" + std::to_string(ship));
        screen.mainSkin[i] = Hidden(frame, "MainSkin" + std::to_string(ship));
    }
    screen.uiPiece = Hidden(*screen.uiMain, "Piece");
    screen.txtPieceLock = AddText(*screen.uiPiece, "TxtPieceLock");
    screen.txtPieceUnlock = AddText(*screen.uiPiece, "TxtPieceUnlock");
    pick.txtPieceUnlock = screen.txtPieceUnlock;
    for (size_t s = 0; s < 5; ++s) screen.starMain[s] = AddImage(*screen.uiMain, "Star" + std::to_string(s));
    screen.uiMainSkin = Hidden(frame, "UiMainSkin");
    screen.notiSkin = Hidden(*pick.btnSkin->gameObject(), "NotiSkin");
    screen.skillShip = Hidden(frame, "SkillShip");
    screen.txtContentSkill = AddText(*screen.skillShip, "TxtContentSkill");
    auto* evolve = AddUiChild(*screen.uiMain, "Evolve");
    screen.btnEvolve = AddButton(*evolve, "BtnEvolve", nullptr);
    screen.btnEvolve->gameObject()->SetActive(false);
    screen.fxEvolved = Hidden(*evolve, "FxEvolved");
    screen.fxEvolve = Hidden(*evolve, "FxEvolve");
    screen.objEvolved = Hidden(*evolve, "Evolved");
    screen.stoneEvolve = Hidden(*evolve, "Stone");
    screen.txtNumStone = AddText(*evolve, "TxtNumStone");
    screen.howToEvolve = Hidden(*evolve, "HowToEvolve");
    screen.howToUse = Hidden(*evolve, "HowToUse");
    engine::Ref<UIUpgradeShip> ref(&screen);
    AddButton(*evolve, "BtnFusion", [ref] { if (ref) ref->ClickOpenFusion(); });
    AddButton(frame, "BtnVip", [ref] { if (ref) ref->ClickRequireVip(); });
    AddButton(frame, "BtnClan", [ref] { if (ref) ref->ClickClan(); });
    AddButton(frame, "BtnInfoCP", [ref] { if (ref) ref->ClickInfoCP(); });
    (void)root;
}

void BuildDroneHalf(UIUpgradeShip& screen) {
    engine::GameObject& frame = *screen.gameObject();
    screen.tabMainShip = SelectableButton(frame, "TabMain");
    screen.tabMiniShip = SelectableButton(frame, "TabMini");
    screen.notiMiniTab = Hidden(*screen.tabMiniShip->gameObject(), "Noti");
    screen.groupMini = Hidden(frame, "GroupMini");
    screen.uiMini = Hidden(frame, "UiMini");
    screen.selectMini = Hidden(frame, "SelectMini");
    screen.rectTabMini = AddUiChild(*screen.selectMini, "Strip", {1200, 160});
    screen.txtNameMini = AddText(*screen.uiMini, "TxtNameMini");
    screen.btnBack = AddButton(*screen.uiMini, "BtnBackMini", nullptr);
    screen.btnNext = AddButton(*screen.uiMini, "BtnNextMini", nullptr);
    for (int d = 1; d <= UIUpgradeShip::kDrones; ++d) {
        const size_t i = static_cast<size_t>(d - 1);
        engine::Button* b = SelectableButton(*screen.rectTabMini, "Drone" + std::to_string(d));
        screen.btnMiniShip[i] = b;
        screen.notiUnlockMini[i] = Hidden(*b->gameObject(), "Noti");
        screen.listMiniShip[i] = Hidden(*screen.groupMini, "View" + std::to_string(d));
    }
    auto* panelObj = AddUiChild(*screen.uiMini, "Panel", {1000, 600});
    auto* panel = panelObj->AddComponent<UIMiniShip>();
    screen.uiMiniShip = panel;
    for (size_t s = 0; s < 5; ++s) panel->imgStar[s] = AddImage(*panelObj, "Star" + std::to_string(s));
    panel->btnUnlockTicket = AddButton(*panelObj, "BtnUnlockTicket", nullptr);
    panel->txtUnlockTicket = AddText(*panel->btnUnlockTicket->gameObject(), "TxtTicket");
    panel->txtUnlockGold = AddText(*panel->btnUnlockTicket->gameObject(), "TxtGold");
    panel->btnUnlockPiece = AddButton(*panelObj, "BtnUnlockPiece", nullptr);
    panel->txtUnlockPiece = AddText(*panel->btnUnlockPiece->gameObject(), "TxtPiece");
    panel->uiUnlock = Hidden(*panelObj, "Owned");
    panel->btnUpgradeTicket = AddButton(*panel->uiUnlock, "BtnUpgradeTicket", nullptr);
    panel->txtUpgradeTicket = AddText(*panel->btnUpgradeTicket->gameObject(), "TxtTicket");
    panel->txtUpgradeGold = AddText(*panel->btnUpgradeTicket->gameObject(), "TxtGold");
    panel->upgradeMaxTicket = Hidden(*panel->btnUpgradeTicket->gameObject(), "Max");
    panel->btnUpgradePiece = AddButton(*panel->uiUnlock, "BtnUpgradePiece", nullptr);
    panel->txtUpgradePiece = AddText(*panel->btnUpgradePiece->gameObject(), "TxtPiece");
    panel->upgradeMaxPiece = Hidden(*panel->btnUpgradePiece->gameObject(), "Max");
    for (int d = 1; d <= 8; ++d) {
        engine::GameObject* view = Hidden(*panel->uiUnlock, "Drone" + std::to_string(d));
        panel->unlockShip[static_cast<size_t>(d - 1)] = view;
        for (int l = 0; l < UIMiniShip::kMaxLevel; ++l) {
            engine::Image* pip = AddImage(*view, "Pip" + std::to_string(l));
            pip->SetSprite("PipDeactive");
            panel->imgIndexShip[static_cast<size_t>(d - 1)][static_cast<size_t>(l)] = pip;
        }
    }
    panel->txtTicket = AddText(*panelObj, "TxtTicket");
    panel->btnTryNow = AddButton(*panelObj, "BtnTryNow", nullptr);
    panel->requireUnlockObj = Hidden(*panelObj, "RequireUnlock");
    panel->txtRequireUnlock = AddText(*panel->requireUnlockObj, "TxtRequire");
}

void FusionTemplate(engine::GameObject& root, UIDialogFusion& p) {
    engine::Ref<UIDialogFusion> self(&p);
    auto bind = [&root, self](const char* name, void (UIDialogFusion::*fn)()) {
        return engine::Ref<engine::Button>(AddButton(root, name, [self, fn] { if (self) (self.get()->*fn)(); }));
    };
    p.btnFusion = bind("BtnFusion", &UIDialogFusion::ClickFusion);
    p.btnClose = bind("BtnClose", &UIDialogFusion::ClickClose);
    p.btnBonusShip = bind("BonusShip", &UIDialogFusion::ClickBonusShip);
    p.btnBonusTicket = bind("BonusTicket", &UIDialogFusion::ClickBonusTicket);
    p.btnBonusPiece = bind("BonusPiece", &UIDialogFusion::ClickBonusPiece);
    for (size_t i = 0; i < 3; ++i) p.txtRate[i] = AddText(root, "TxtRate" + std::to_string(i + 1));
    p.txtRateFail = AddText(root, "TxtRateFail");
    p.txtPercentLucky = AddText(root, "TxtPercentLucky");
    p.txtCost = AddText(root, "TxtCost");
    p.txtShipItem = AddText(*p.btnBonusShip->gameObject(), "TxtShipItem");
    p.txtTicket = AddText(*p.btnBonusTicket->gameObject(), "TxtTicket");
    p.txtPiece = AddText(*p.btnBonusPiece->gameObject(), "TxtPiece");
    p.txtResult = AddText(root, "TxtResult");
    p.fxLightFusion = Hidden(root, "FxLight");
}

}  // namespace

engine::GameObject* BuildUpgradeScene() {
    // Built inactive so that every screen wakes with its references in place.
    auto* root = engine::GameObject::Create("Upgrade");
    root->SetActive(false);
    auto* frameObj = AddUiChild(*root, "Screen", {1080, 1920});
    auto* screen = frameObj->AddComponent<UIUpgradeShip>();
    auto* pickerObj = AddUiChild(*root, "Picker", {1080, 1200});
    auto* pick = pickerObj->AddComponent<IconPickUpgrade>();
    BuildShipHalf(*root, *pick, *screen);
    BuildDroneHalf(*screen);
    engine::Instantiate(GoldInapp::kTopBarTemplate, root->transform());
    engine::Instantiate(liveops::kRewardPopupTemplate, root->transform());
    root->SetActive(true);
    return root;
}

void RegisterUpgradeTemplates() { VASKPlugins::RegisterPopupTemplate<UIDialogFusion>(FusionTemplate); }

}  // namespace hangar
