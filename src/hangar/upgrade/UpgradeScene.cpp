/*
 * Builds the upgrade scene and the stone fusion popup in code, handing the widgets to the
 * components that run them. BuildUpgradeScene creates the frame and the picker, has BuildShipHalf
 * and BuildDroneHalf fill them, then places the widgets from a table and wakes the root. Widget
 * names tie builders, tables and captions together, so a renamed widget needs its paths changed
 * too. A button made with a null handler is left to its component, as UIUpgradeShip::Start does
 * for the tabs and drone buttons.
 */
#include "hangar/upgrade/UpgradeScene.h"

#include <string>
#include <tuple>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupTemplates.h"
#include "hangar/HangarUi.h"
#include "hangar/ShipRules.h"
#include "hangar/UpgradeWP.h"
#include "hangar/upgrade/IconPickUpgrade.h"
#include "hangar/upgrade/SkinController.h"
#include "hangar/upgrade/UIDialogFusion.h"
#include "hangar/upgrade/UIMiniShip.h"
#include "hangar/upgrade/UIUpgradeShip.h"
#include "liveops/UIRewardAll.h"
#include "player/MGShipSkin.h"
#include "profile/GoldInapp.h"
#include "framework/screenkit/ScreenKit.h"

namespace hangar {

namespace {

using VASKPlugins::AddButton;
using VASKPlugins::AddImage;
using VASKPlugins::AddText;
using VASKPlugins::AddUiChild;

using screenkit::LayOut;
using screenkit::Spot;

// The counts the builders below make and the tables lay out.
constexpr int kShips = hangar::ship::kShipCount;
constexpr int kFirstLockedShip = 4;  // ships 1..3 are always owned
// With ten ships this is 10 - 4 + 1 = 7, the ships 4 to 10 that get an unlock button and its
// layout rows.
constexpr int kLockedShips = kShips - kFirstLockedShip + 1;
constexpr int kStars = 5;
constexpr int kFirstVipSkinShip = 9;  // from this ship on a skin view asks for a VIP tier
// With ten ships this is 10 - 9 + 1 = 2, so ships 9 and 10 have the star and VIP rows.
constexpr int kVipSkinShips = kShips - kFirstVipSkinShip + 1;
// Taken from the component so that its arrays and these tables agree. The strip's rows come in two
// groups of kDrones / 2, so an odd count would leave the last drone without a place.
constexpr int kDrones = UIUpgradeShip::kDrones;
constexpr int kRates = 3;
// The ship strip's tiles and the strip they sit on (a margin of 10 at either end).
constexpr float kTileSize = 150;
// A tile of 150 on a pitch of 180 leaves a gap of 30, and 1080 / 180 gives the six tiles seen at
// once.
constexpr float kTilePitch = 180;
// Ten tiles give 180 * 10 + 20 = 1820. In the table the strip's centre is then 1820 / 2 - 540 =
// 370, which puts its left end on the window's left edge at -540. The first tile's centre is 90 +
// 10 - 910 = -810, so the tile begins 25 inside the strip.
constexpr float kStripWidth = kTilePitch * kShips + 20;

// The upgrade screen: the balances and the two tabs at the top; the ship's name, power and stars,
// the ship between its arrows, the skin and try-out row, the ship strip, the power and limit
// buttons, the unlock line, the evolve row and the VIP and clan entries along the bottom. The
// drone half uses the same bands; a skin view takes the lower half.
constexpr Spot kUpgradeLayout[] = {
    {"TopBar(Clone)", 0, 880, 1080, 120},
    {"Picker", 0, 0, 1080, 1920},
    {"Screen/TabMain", -270, 760, 500, 100},
    {"Screen/TabMini", 270, 760, 500, 100},
    {"Picker/TxtNameShip", 0, 660, 700, 80},
    {"Picker/TxtCombatPower", -170, 590, 400, 60},
    {"Picker/TxtCP", 150, 590, 220, 60},
    {"Screen/BtnInfoCP", 340, 590, 90, 90},
    screenkit::Grid("Screen/UiMain/Star{}", -160, 510, 70, 70, kStars, kStars, 80, 0),
    {"Picker/Preview", 0, 320, 300, 120},
    {"Picker/Back", -420, 260, 130, 130},
    {"Picker/Next", 420, 260, 130, 130},
    {"Picker/RentGun", 0, 140, 600, 60},
    {"Picker/RentGun/TxtTimeRent", 0, 0, 600, 60},
    {"Picker/BtnSkin", -360, 50, 240, 110},
    {"Picker/TryNow", 0, 50, 280, 110},
    {"Picker/BtnWing", 360, 50, 240, 110},
    // The ship strip shows six whole tiles at a time and scrolls sideways to the others.
    {"Picker/Carousel", 0, -90, 1080, 150},
    {"Picker/Carousel/Ships", kStripWidth / 2 - 540, 0, kStripWidth, 150},
    screenkit::Grid("Picker/Carousel/Ships/Ship{}", kTilePitch / 2 + 10 - kStripWidth / 2, 0, kTileSize, 140, kShips, kShips,
                    kTilePitch, 0, 1),
    screenkit::Rows("Picker/Group{}", 0, -290, 1080, 220, kShips, 0, 1),
    screenkit::Rows("Picker/Group{}/BtnPower", -260, 0, 460, 200, kShips, 0, 1),
    screenkit::Rows("Picker/Group{}/BtnPower/Icon", -170, -55, 50, 50, kShips, 0, 1),
    screenkit::Rows("Picker/Group{}/BtnPower/TxtCoin", 40, -55, 320, 60, kShips, 0, 1),
    screenkit::Rows("Picker/Group{}/BtnPower/Name", 0, 40, 400, 70, kShips, 0, 1),
    screenkit::Rows("Picker/Group{}/BtnLimit", 260, 0, 460, 200, kShips, 0, 1),
    screenkit::Rows("Picker/Group{}/BtnLimit/Icon", -170, -55, 50, 50, kShips, 0, 1),
    screenkit::Rows("Picker/Group{}/BtnLimit/TxtCoin", 40, -55, 320, 60, kShips, 0, 1),
    screenkit::Rows("Picker/Group{}/BtnLimit/Name", 0, 40, 400, 70, kShips, 0, 1),
    {"Screen/UiMain/Unlocked", 0, -470, 1000, 120},
    screenkit::Rows("Screen/UiMain/Unlocked/Main{}", 0, 0, 1000, 120, kShips, 0, 1),
    screenkit::Rows("Screen/UiMain/Lock{}", 0, -470, 1000, 120, kShips, 0, 1),
    screenkit::Rows("Screen/UiMain/Lock{}/BtnUnlock", 0, 0, 520, 120, kLockedShips, 0, kFirstLockedShip),
    screenkit::Rows("Screen/UiMain/Lock{}/BtnUnlock/Name", 0, 30, 460, 50, kLockedShips, 0, kFirstLockedShip),
    screenkit::Rows("Screen/UiMain/Lock{}/BtnUnlock/Icon", -150, -25, 50, 50, kLockedShips, 0, kFirstLockedShip),
    screenkit::Rows("Screen/UiMain/Lock{}/BtnUnlock/TxtCoin", 40, -25, 300, 50, kLockedShips, 0, kFirstLockedShip),
    screenkit::Rows("Screen/UiMain/EvolveStamp{}", 380, 400, 160, 100, kShips, 0, 1),
    {"Screen/UiMain/Piece", 0, -580, 700, 70},
    {"Screen/UiMain/Piece/TxtPieceLock", -180, 0, 320, 70},
    {"Screen/UiMain/Piece/TxtPieceUnlock", 180, 0, 320, 70},
    {"Screen/UiMain/Evolve", 0, -700, 1080, 140},
    {"Screen/UiMain/Evolve/BtnEvolve", -330, 0, 300, 120},
    {"Screen/UiMain/Evolve/Stone", -110, 0, 80, 80},
    {"Screen/UiMain/Evolve/TxtNumStone", 40, 0, 220, 70},
    {"Screen/UiMain/Evolve/BtnFusion", 330, 0, 300, 120},
    {"Screen/UiMain/Evolve/HowToEvolve", 0, 110, 900, 70},
    {"Screen/UiMain/Evolve/HowToUse", 0, 110, 900, 70},
    {"Screen/SkillShip", 0, 400, 900, 100},
    {"Screen/SkillShip/TxtContentSkill", 0, 0, 900, 100},
    {"Screen/BtnVip", -300, -840, 320, 130},
    {"Screen/BtnClan", 300, -840, 320, 130},
    {"Screen/UiMini/TxtNameMini", 0, 660, 700, 80},
    {"Screen/UiMini/BtnBackMini", -420, 260, 130, 130},
    {"Screen/UiMini/BtnNextMini", 420, 260, 130, 130},
    screenkit::Rows("Screen/GroupMini/View{}", 0, 300, 360, 320, kDrones, 0, 1),
    {"Screen/SelectMini/Strip", 0, -90, 1080, 140},
    screenkit::Grid("Screen/SelectMini/Strip/Drone{}", -472, 0, 125, 125, kDrones / 2, kDrones / 2, 135, 0, 1),
    screenkit::Grid("Screen/SelectMini/Strip/Drone{}", 67, 0, 125, 125, kDrones / 2, kDrones / 2, 135, 0,
                    kDrones / 2 + 1),
    {"Screen/UiMini/Panel", 0, -480, 1000, 640},
    screenkit::Grid("Screen/UiMini/Panel/Star{}", -140, 270, 60, 60, kStars, kStars, 70, 0),
    // Each price button: what it does on top, then each cost beside the picture of what it is
    // paid in (tickets and gold, or pieces).
    {"Screen/UiMini/Panel/BtnUnlockTicket", -250, 110, 440, 170},
    {"Screen/UiMini/Panel/BtnUnlockTicket/Name", 0, 50, 400, 50},
    {"Screen/UiMini/Panel/BtnUnlockTicket/IconTicket", -150, -5, 44, 44},
    {"Screen/UiMini/Panel/BtnUnlockTicket/TxtTicket", 40, -5, 300, 50},
    {"Screen/UiMini/Panel/BtnUnlockTicket/IconGold", -150, -55, 44, 44},
    {"Screen/UiMini/Panel/BtnUnlockTicket/TxtGold", 40, -55, 300, 50},
    {"Screen/UiMini/Panel/BtnUnlockPiece", 250, 110, 440, 170},
    {"Screen/UiMini/Panel/BtnUnlockPiece/Name", 0, 50, 400, 50},
    {"Screen/UiMini/Panel/BtnUnlockPiece/IconPiece", -150, -25, 44, 44},
    {"Screen/UiMini/Panel/BtnUnlockPiece/TxtPiece", 40, -25, 300, 50},
    {"Screen/UiMini/Panel/Owned", 0, 60, 1000, 280},
    {"Screen/UiMini/Panel/Owned/BtnUpgradeTicket", -250, 50, 440, 170},
    {"Screen/UiMini/Panel/Owned/BtnUpgradeTicket/Name", 0, 50, 400, 50},
    {"Screen/UiMini/Panel/Owned/BtnUpgradeTicket/IconTicket", -150, -5, 44, 44},
    {"Screen/UiMini/Panel/Owned/BtnUpgradeTicket/TxtTicket", 40, -5, 300, 50},
    {"Screen/UiMini/Panel/Owned/BtnUpgradeTicket/IconGold", -150, -55, 44, 44},
    {"Screen/UiMini/Panel/Owned/BtnUpgradeTicket/TxtGold", 40, -55, 300, 50},
    {"Screen/UiMini/Panel/Owned/BtnUpgradePiece", 250, 50, 440, 170},
    {"Screen/UiMini/Panel/Owned/BtnUpgradePiece/Name", 0, 50, 400, 50},
    {"Screen/UiMini/Panel/Owned/BtnUpgradePiece/IconPiece", -150, -25, 44, 44},
    {"Screen/UiMini/Panel/Owned/BtnUpgradePiece/TxtPiece", 40, -25, 300, 50},
    screenkit::Rows("Screen/UiMini/Panel/Owned/Drone{}", 0, -105, 900, 50, kDrones, 0, 1),
    {"Screen/UiMini/Panel/IconTicket", -250, -140, 50, 50},
    {"Screen/UiMini/Panel/TxtTicket", 60, -140, 560, 60},
    {"Screen/UiMini/Panel/RequireUnlock", 0, 220, 900, 60},
    {"Screen/UiMini/Panel/RequireUnlock/TxtRequire", 0, 0, 900, 60},
    {"Screen/UiMini/Panel/BtnTryNow", 0, -225, 320, 100},
    screenkit::Rows("Picker/Skin{}", 0, -470, 1080, 780, kShips, 0, 1),
    // The skin shown stands where the ship stood, above the view's controls.
    screenkit::Rows("Picker/Skin{}/Preview0", 0, 790, 300, 120, kShips, 0, 1),
    screenkit::Rows("Picker/Skin{}/Preview1", 0, 790, 300, 120, kShips, 0, 1),
    screenkit::Rows("Picker/Skin{}/Preview2", 0, 790, 300, 120, kShips, 0, 1),
    screenkit::Rows("Picker/Skin{}/Preview3", 0, 790, 300, 120, kShips, 0, 1),
    screenkit::Rows("Picker/Skin{}/TxtNameSkin", 0, 320, 700, 70, kShips, 0, 1),
    screenkit::Rows("Picker/Skin{}/BtnClose", 460, 320, 110, 110, kShips, 0, 1),
    screenkit::Rows("Picker/Skin{}/Back", -400, 180, 130, 130, kShips, 0, 1),
    screenkit::Rows("Picker/Skin{}/Next", 400, 180, 130, 130, kShips, 0, 1),
    screenkit::Rows("Picker/Skin{}/Price", 0, 180, 500, 70, kShips, 0, 1),
    screenkit::Rows("Picker/Skin{}/Price/ImgPrice", -180, 0, 60, 60, kShips, 0, 1),
    screenkit::Rows("Picker/Skin{}/Price/TxtPrice", 40, 0, 360, 70, kShips, 0, 1),
    screenkit::Rows("Picker/Skin{}/GetInClan", 0, 90, 700, 70, kShips, 0, 1),
    screenkit::Rows("Picker/Skin{}/BtnBuy", -220, -20, 360, 130, kShips, 0, 1),
    screenkit::Rows("Picker/Skin{}/BtnBuy/TxtBuy", 0, 0, 320, 70, kShips, 0, 1),
    screenkit::Rows("Picker/Skin{}/TryNow", 220, -20, 360, 130, kShips, 0, 1),
    // The last ships' skin views ask for stars and a VIP tier; ship 9's also for an unlock first.
    screenkit::Rows("Picker/Skin{}/TxtStarRequire", 0, -140, 800, 60, kVipSkinShips, 0, kFirstVipSkinShip),
    screenkit::Rows("Picker/Skin{}/TxtRequireVip", -160, -220, 560, 60, kVipSkinShips, 0, kFirstVipSkinShip),
    screenkit::Rows("Picker/Skin{}/BtnVip", 330, -220, 240, 110, kVipSkinShips, 0, kFirstVipSkinShip),
    {"Picker/Skin9/UnlockRequire", 0, -300, 800, 60},
};

// Stone fusion: close at the corner, the odds, the three bonuses in a row, the cost over fuse and
// the result under it.
constexpr Spot kFusionLayout[] = {
    {"Panel", 0, 30, 960, 1180},
    {"BtnClose", 400, 520, 110, 110},
    screenkit::Rows("TxtRate{}", 0, 400, 760, 60, kRates, 70, 1),
    screenkit::Rows("TxtRate{}/Stone", -90, 0, 60, 60, kRates, 0, 1),
    {"TxtRateFail", 0, 190, 760, 60},
    {"TxtRateFail/Caption", -150, 0, 220, 60},
    {"TxtPercentLucky", 0, 100, 760, 70},
    {"FxLight", 0, 100, 600, 400},
    {"BonusShip", -270, -60, 240, 160},
    {"BonusShip/TxtShipItem", 0, -50, 220, 50},
    {"BonusTicket", 0, -60, 240, 160},
    {"BonusTicket/TxtTicket", 0, -50, 220, 50},
    {"BonusPiece", 270, -60, 240, 160},
    {"BonusPiece/TxtPiece", 0, -50, 220, 50},
    {"TxtCost", 0, -200, 600, 60},
    {"BtnFusion", 0, -320, 360, 130},
    {"TxtResult", 0, -450, 760, 70},
};

// Makes a child that starts switched off, for parts that a component shows later. The object is
// returned so that children can be added to it while it is hidden.
engine::GameObject* Hidden(engine::GameObject& parent, const std::string& name) {
    engine::GameObject* go = AddUiChild(parent, name);
    go->SetActive(false);
    return go;
}

// The child has to be named "Selected", because UIUpgradeShip looks for it by that name when it
// marks a tab or a drone; under another name the mark would never show.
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
    // One component class does three jobs, told apart by these flags: unlock set is an unlock
    // button, isLimit set is a limit step, and neither set is a power step.
    wp->typeSpaceship = ship;
    wp->unlock = unlock;
    wp->isLimit = limit;
    wp->txtCoin = AddText(go, "TxtCoin");
    // The same reference holds a different object by job: "Owned" on an unlock button, "Require"
    // with a level text inside it on a power or limit step.
    wp->uiActive = Hidden(go, unlock ? "Owned" : "Require");
    if (!unlock) {
        // The level the step needs, between the step's name and its price.
        screenkit::Place(wp->uiActive.get(), {0, -10}, {440, 34});
        wp->txtRequire = AddText(*wp->uiActive, "TxtRequire");
        screenkit::Place(wp->txtRequire->gameObject(), {0, 0}, {440, 34});
        wp->txtRequire->SetFontSize(24);
        screenkit::CentreText(wp->txtRequire.get());
        wp->txtRequire->SetColor(engine::Color(1.0f, 0.85f, 0.3f, 1.0f));
    }
    wp->noticeUpgrade = Hidden(go, "Noti");
    // An unlock button gets no "Max" mark, and of the two steps just the limit one gets
    // "RequireVip". Elsewhere those references stay empty.
    if (!unlock) {
        wp->uiMaxUpgrade = Hidden(go, "Max");
        if (limit) wp->requireVip = Hidden(go, "RequireVip");
    }
    // The handler is added after the button is made because it needs the component, which itself
    // sits on the button's object.
    engine::Ref<UpgradeWP> ref(wp);
    b->onClick.AddListener([ref] { if (ref) ref->ClickUpgrade(); });
    return wp;
}

// The skin view of one ship, hidden until the picker opens it.
engine::GameObject* SkinView(engine::GameObject& picker, int ship) {
    // The view hangs under the picker by its ship number, which is how layout rows and captions
    // reach it: ship 4's view is "Picker/Skin4".
    engine::GameObject* view = Hidden(picker, "Skin" + std::to_string(ship));
    // The view shows while the picker's own controls are put away.
    view->AddComponent<engine::CanvasGroup>()->SetIgnoreParentGroups(true);
    auto* c = view->AddComponent<SkinController>();
    c->typeSpaceship = ship;
    // OfferOf returns a pair, and std::tie writes its two parts straight into the controller, so
    // the offer is not repeated here.
    std::tie(c->sale, c->priceSale) = SkinController::OfferOf(ship);
    for (int k = 0; k < SkinController::kSkins; ++k) {
        // Skins count from 0 while ships count from 1. The picture's name joins both: ship 3 in
        // skin 2 uses "UI/Ships/Ship3_2".
        c->skins[static_cast<size_t>(k)] = Hidden(*view, "Preview" + std::to_string(k));
        // The ship as it looks in that skin.
        screenkit::AddPicture(*c->skins[static_cast<size_t>(k)], "Picture",
                              "UI/Ships/Ship" + std::to_string(ship) + "_" + std::to_string(k), {300, 120})
            ->SetPreserveAspect(true);
        c->dmgSkin[static_cast<size_t>(k)] = Hidden(*view, "Damage" + std::to_string(k));
    }
    // The previews are the skins of a preview ship: choosing one goes through the ship's own skin
    // switch, which also lights the top skin's effect.
    auto* preview = view->AddComponent<MGShipSkinController>();
    preview->isUI = true;
    // The skins are appended in the order of c->skins, so an index means the same skin in the
    // controller and in the preview ship. In another order, choosing a skin would show the wrong
    // picture.
    for (const auto& picture : c->skins) {
        auto* skin = picture->AddComponent<MGShipSkin>();
        skin->isUI = true;
        preview->skins.emplace_back(skin);
    }
    c->mgSkin = preview;
    // Next, back, buy and try-out are handed to the controller without a handler; close, and the
    // VIP button further down, are bound here.
    c->next = AddButton(*view, "Next", nullptr);
    c->back = AddButton(*view, "Back", nullptr);
    c->btnBuy = AddButton(*view, "BtnBuy", nullptr);
    c->txtBuy = AddText(*c->btnBuy->gameObject(), "TxtBuy");
    screenkit::CentreText(c->txtBuy.get());
    c->tryNow = AddButton(*view, "TryNow", nullptr);
    engine::Ref<SkinController> ref(c);
    c->btnClose = AddButton(*view, "BtnClose", [ref] { if (ref) ref->Close(); });
    // The amount and its currency picture are children of "Price", so hiding that one object hides
    // both.
    c->price = Hidden(*view, "Price");
    c->txtPrice = AddText(*c->price, "TxtPrice");
    c->imgPrice = AddImage(*c->price, "ImgPrice");
    c->txtNameSkin = AddText(*view, "TxtNameSkin");
    screenkit::CentreText(c->txtNameSkin.get());
    c->getInClan = Hidden(*view, "GetInClan");
    // On ships 1 to 8 these two references stay empty. The layout rows for the texts and the VIP
    // button start from the same constant, so both follow when it changes.
    if (ship >= kFirstVipSkinShip) {
        c->txtStarRequire = AddText(*view, "TxtStarRequire");
        c->txtRequireVip = AddText(*view, "TxtRequireVip");
        AddButton(*view, "BtnVip", [ref] { if (ref) ref->GoVip(); });
        // The table names this object by its full path, "Picker/Skin9/UnlockRequire", so moving
        // kFirstVipSkinShip means changing that row as well.
        if (ship == kFirstVipSkinShip) c->unlockRequire = Hidden(*view, "UnlockRequire");
    }
    return view;
}

// Fills the picker first and then the ship part of the frame. The order matters: the frame's skin
// dot hangs under the picker's skin button, so that button has to exist by then, and the picker
// takes over the piece text once the frame has it.
void BuildShipHalf(engine::GameObject& root, IconPickUpgrade& pick, UIUpgradeShip& screen) {
    engine::GameObject& picker = *pick.gameObject();
    auto* carousel = AddUiChild(picker, "Carousel", {1080, 150});
    // Wider than the screen: the strip scrolls, and shows only what is inside its window.
    auto* strip = AddUiChild(*carousel, "Ships", {kStripWidth, 150});
    // The scroll area moves the strip as its content, while the mask further down cuts the strip
    // off at the carousel's edges.
    auto* scroll = carousel->AddComponent<engine::ScrollRect>();
    scroll->SetVertical(false);
    // Clamped stops the strip at its ends instead of letting it be dragged past them and spring
    // back.
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    scroll->SetContent(engine::RectTransform::Of(strip));
    carousel->AddComponent<engine::RectMask2D>();
    // A drag between two tiles moves the strip too.
    carousel->AddComponent<engine::Image>()->SetColor(engine::Color::clear());
    pick.srShipMenu = scroll;
    // One pass makes what belongs to a ship: its tile with three dots, and its group with the
    // power and limit buttons. Ship n has index n - 1 in the picker's arrays and n in the widget
    // names.
    for (int ship = 1; ship <= kShips; ++ship) {
        const size_t i = static_cast<size_t>(ship - 1);
        engine::Button* b = SelectableButton(*strip, "Ship" + std::to_string(ship));
        pick.spaceship[i] = b;
        // A ship's drawing reaches past its box (its glow): a smaller box keeps it on its tile.
        screenkit::AddButtonPicture(*b->gameObject(), "UI/Ships/Ship" + std::to_string(ship), 0.4f);
        pick.listNotiGun[i] = Hidden(*b->gameObject(), "NotiUpgrade");
        pick.listNotiNewGun[i] = Hidden(*b->gameObject(), "NotiNew");
        pick.listNotiUnlock[i] = Hidden(*b->gameObject(), "NotiUnlock");
        // The groups share one place in the layout, so they start hidden; two shown together would
        // lie over each other.
        engine::GameObject* group = Hidden(picker, "Group" + std::to_string(ship));
        pick.groupSpaceship[i] = group;
        // The last two arguments are unlock and limit, so this line makes the power step and the
        // next one the limit step.
        pick.upgradePower[i] = UpgradeButton(*group, "BtnPower", ship, false, false);
        pick.upgradeLimit[i] = UpgradeButton(*group, "BtnLimit", ship, false, true);
        // What each step raises, over its price.
        for (const auto& [button, captionKey] : {std::pair{"BtnPower", "btn_power"}, std::pair{"BtnLimit", "btn_limit"}}) {
            // The names have to match the two given to UpgradeButton above, because the result of
            // Find is used directly.
            engine::GameObject& face = *group->transform()->Find(button)->gameObject();
            screenkit::AddCaption(face, "Name", captionKey);
            screenkit::AddPicture(face, "Icon", "IconGold", {50, 50});  // the price is in gold
        }
    }
    pick.back = AddButton(picker, "Back", nullptr);
    pick.next = AddButton(picker, "Next", nullptr);
    pick.tryNow = AddButton(picker, "TryNow", nullptr);
    pick.btnSkin = AddButton(picker, "BtnSkin", nullptr);
    pick.btnWing = AddButton(picker, "BtnWing", nullptr);
    // The wing button is built, placed and labelled like its neighbours but starts hidden, as do
    // the wing objects made next.
    pick.btnWing->gameObject()->SetActive(false);
    // The loop follows the size of the picker's array, and the names start at "Wing1".
    for (size_t w = 0; w < pick.wingSkin.size(); ++w) pick.wingSkin[w] = Hidden(picker, "Wing" + std::to_string(w + 1));
    pick.uiRentGun = Hidden(picker, "RentGun");
    pick.txtTimeRent = AddText(*pick.uiRentGun, "TxtTimeRent");
    pick.txtNameShip = AddText(picker, "TxtNameShip");
    screenkit::CentreText(pick.txtNameShip.get());
    pick.imgPreview = AddImage(picker, "Preview");
    // The preview starts with ship 1's picture. Keeping the aspect fits it into its 300 by 120 box
    // without stretching, and without a raycast target it takes no presses from the controls
    // around it.
    pick.imgPreview->SetSprite("UI/Ships/Ship1");
    pick.imgPreview->SetPreserveAspect(true);
    pick.imgPreview->SetRaycastTarget(false);
    pick.txtCP = AddText(picker, "TxtCP");
    pick.txtCombatPower = AddText(picker, "TxtCombatPower");
    pick.fxUnlock = Hidden(picker, "FxUnlock");
    pick.fxUpgrade = Hidden(picker, "FxUpgrade");
    pick.fxSkinShip = Hidden(picker, "FxSkinShip");
    // The picker keeps its skin views in ten separate fields. This array of pointers to them lets
    // the loop below fill them by number, and its ten entries are the most that kShips may reach
    // here.
    engine::Ref<engine::GameObject>* skins[] = {&pick.skin1, &pick.skin2, &pick.skin3, &pick.skin4, &pick.skin5,
                                                &pick.skin6, &pick.skin7, &pick.skin8, &pick.skin9, &pick.skin10};
    for (int ship = 1; ship <= kShips; ++ship) *skins[ship - 1] = SkinView(picker, ship);
    // Gives the picker its way to the frame. In the other direction the frame finds the picker
    // through IconPickUpgrade's static members.
    pick.uiUpgrade = &screen;

    engine::GameObject& frame = *screen.gameObject();
    // The three ship containers start switched on, while BuildDroneHalf hides the matching drone
    // ones. The scene therefore opens on the ships, in step with droneHalf_ starting as false.
    screen.groupMain = AddUiChild(frame, "GroupMain");
    screen.uiMain = AddUiChild(frame, "UiMain");
    screen.selectMain = AddUiChild(frame, "SelectMain");
    // The owned panels sit inside "Unlocked", so both the container and a ship's panel have to be
    // on; ShowMainUnlock sees to that. Lock panels hang straight under "UiMain".
    screen.uiMainUnlocked = Hidden(*screen.uiMain, "Unlocked");
    for (int ship = 1; ship <= kShips; ++ship) {
        const size_t i = static_cast<size_t>(ship - 1);
        screen.listMainUnlock[i] = Hidden(*screen.uiMainUnlocked, "Main" + std::to_string(ship));
        // Every ship gets a lock object, so listMainLock has no empty entry, but ships 1 to 3 get
        // nothing inside it.
        engine::GameObject* lock = Hidden(*screen.uiMain, "Lock" + std::to_string(ship));
        screen.listMainLock[i] = lock;
        if (ship >= kFirstLockedShip) {
            UpgradeWP* unlock = UpgradeButton(*lock, "BtnUnlock", ship, true, false);
            // Beside the unlock button, the campaign level the ship still needs.
            unlock->objUnlock = Hidden(*lock, "Unlock");
            // The button is 520 wide and centred, so its right edge is at 260. This box reaches
            // from 385 - 110 = 275 to 495, which is beside the button and still inside the
            // 1000-wide panel.
            screenkit::Place(unlock->objUnlock.get(), {385, 0}, {220, 110});
            unlock->txtUnlock = AddText(*unlock->objUnlock, "TxtUnlock");
            screenkit::Place(unlock->txtUnlock->gameObject(), {0, 0}, {220, 110});
            unlock->txtUnlock->SetFontSize(26);
            screenkit::CentreText(unlock->txtUnlock.get());
            // The price's own currency beside it, under what the button does.
            engine::GameObject& face = *unlock->gameObject();
            screenkit::AddCaption(face, "Name", "btn_unlock", {460, 50}, 30);
            // The currency comes from the ship rules, so the picture follows the price. Whatever
            // is neither gold nor crystal gets the piece picture, so a further currency would need
            // its own case below.
            const hangar::ship::Currency paid = hangar::ship::UnlockCurrency(ship);
            screenkit::AddPicture(face, "Icon",
                                  paid == hangar::ship::Currency::Gold      ? "IconGold"
                                  : paid == hangar::ship::Currency::Crystal ? "IconCrystal"
                                                                            : "IconPiece",
                                  {50, 50});
        }
        screen.evolveStamp[i] = Hidden(*screen.uiMain, "EvolveStamp" + std::to_string(ship));
        screen.mainSkin[i] = Hidden(frame, "MainSkin" + std::to_string(ship));
    }
    screen.uiPiece = Hidden(*screen.uiMain, "Piece");
    screen.txtPieceLock = AddText(*screen.uiPiece, "TxtPieceLock");
    screen.txtPieceUnlock = AddText(*screen.uiPiece, "TxtPieceUnlock");
    // Picker and frame hold the same text object, so whichever of them updates the count, there is
    // one figure on screen.
    pick.txtPieceUnlock = screen.txtPieceUnlock;
    // Star names count from 0, unlike ships and drones, and the table's star rows leave out the
    // starting number that the ship rows give as 1.
    for (size_t s = 0; s < kStars; ++s) screen.starMain[s] = AddImage(*screen.uiMain, "Star" + std::to_string(s));
    screen.uiMainSkin = Hidden(frame, "UiMainSkin");
    // The dot is a child of the picker's skin button, so it moves and hides with that button
    // although the frame owns the reference.
    screen.notiSkin = Hidden(*pick.btnSkin->gameObject(), "NotiSkin");
    screen.skillShip = Hidden(frame, "SkillShip");
    screen.txtContentSkill = AddText(*screen.skillShip, "TxtContentSkill");
    auto* evolve = AddUiChild(*screen.uiMain, "Evolve");
    // UIUpgradeShip::Start adds ClickEvolve to this button; a handler given here as well would
    // make one press call it twice. The button stays hidden until SetInfoEvolveShip finds the ship
    // ready.
    screen.btnEvolve = AddButton(*evolve, "BtnEvolve", nullptr);
    screen.btnEvolve->gameObject()->SetActive(false);
    screen.fxEvolved = Hidden(*evolve, "FxEvolved");
    screen.fxEvolve = Hidden(*evolve, "FxEvolve");
    screen.objEvolved = Hidden(*evolve, "Evolved");
    screen.stoneEvolve = Hidden(*evolve, "Stone");
    // The stones' own picture says what the count beside it counts.
    screenkit::AddPicture(*screen.stoneEvolve, "Icon", "IconStone", {80, 80});
    screen.txtNumStone = AddText(*evolve, "TxtNumStone");
    screen.howToEvolve = Hidden(*evolve, "HowToEvolve");
    screen.howToUse = Hidden(*evolve, "HowToUse");
    engine::Ref<UIUpgradeShip> ref(&screen);
    // UIUpgradeShip has no reference fields for this button and the three after it, so Start
    // cannot wire them and their handlers are attached here.
    AddButton(*evolve, "BtnFusion", [ref] { if (ref) ref->ClickOpenFusion(); });
    AddButton(frame, "BtnVip", [ref] { if (ref) ref->ClickRequireVip(); });
    AddButton(frame, "BtnClan", [ref] { if (ref) ref->ClickClan(); });
    AddButton(frame, "BtnInfoCP", [ref] { if (ref) ref->ClickInfoCP(); });
    (void)root;
}

// Adds the tabs of both halves, then the drone views with their strip, and last the UIMiniShip
// panel with its prices and level pips. It works on the frame alone and needs nothing from the
// picker.
void BuildDroneHalf(UIUpgradeShip& screen) {
    engine::GameObject& frame = *screen.gameObject();
    screen.tabMainShip = SelectableButton(frame, "TabMain");
    screen.tabMiniShip = SelectableButton(frame, "TabMini");
    screen.notiMiniTab = Hidden(*screen.tabMiniShip->gameObject(), "Noti");
    screen.groupMini = Hidden(frame, "GroupMini");
    screen.uiMini = Hidden(frame, "UiMini");
    screen.selectMini = Hidden(frame, "SelectMini");
    // The drone buttons hang under this object because ClickTabMini shifts it sideways as a whole:
    // to -440 when the highest drone owned is number 6 or later, otherwise to 0.
    screen.rectTabMini = AddUiChild(*screen.selectMini, "Strip", {1200, 160});
    screen.txtNameMini = AddText(*screen.uiMini, "TxtNameMini");
    screenkit::CentreText(screen.txtNameMini.get());
    screen.btnBack = AddButton(*screen.uiMini, "BtnBackMini", nullptr);
    screen.btnNext = AddButton(*screen.uiMini, "BtnNextMini", nullptr);
    // A drone's strip button, dot and large view share one index, which lets ClickSelectMini
    // switch them together. The views lie in the same place, so they start hidden.
    for (int d = 1; d <= kDrones; ++d) {
        const size_t i = static_cast<size_t>(d - 1);
        engine::Button* b = SelectableButton(*screen.rectTabMini, "Drone" + std::to_string(d));
        screenkit::AddButtonPicture(*b->gameObject(), "UI/Drones/Drone" + std::to_string(d));
        screen.btnMiniShip[i] = b;
        screen.notiUnlockMini[i] = Hidden(*b->gameObject(), "Noti");
        screen.listMiniShip[i] = Hidden(*screen.groupMini, "View" + std::to_string(d));
        // The chosen drone, large, between the arrows.
        screenkit::AddPicture(*screen.listMiniShip[i], "Picture", "UI/Drones/Drone" + std::to_string(d), {300, 300})
            ->SetPreserveAspect(true);
    }
    auto* panelObj = AddUiChild(*screen.uiMini, "Panel", {1000, 600});
    auto* panel = panelObj->AddComponent<UIMiniShip>();
    // The frame keeps the panel so that CheckBackNext can call its SetInfo whenever the drone
    // changes.
    screen.uiMiniShip = panel;
    for (size_t s = 0; s < kStars; ++s) panel->imgStar[s] = AddImage(*panelObj, "Star" + std::to_string(s));
    panel->btnUnlockTicket = AddButton(*panelObj, "BtnUnlockTicket", nullptr);
    panel->txtUnlockTicket = AddText(*panel->btnUnlockTicket->gameObject(), "TxtTicket");
    panel->txtUnlockGold = AddText(*panel->btnUnlockTicket->gameObject(), "TxtGold");
    panel->btnUnlockPiece = AddButton(*panelObj, "BtnUnlockPiece", nullptr);
    panel->txtUnlockPiece = AddText(*panel->btnUnlockPiece->gameObject(), "TxtPiece");
    // The field uiUnlock holds the object named "Owned", with the upgrade buttons and the level
    // pips inside it. The two unlock buttons stay outside, directly on the panel, so they can be
    // switched separately.
    panel->uiUnlock = Hidden(*panelObj, "Owned");
    panel->btnUpgradeTicket = AddButton(*panel->uiUnlock, "BtnUpgradeTicket", nullptr);
    panel->txtUpgradeTicket = AddText(*panel->btnUpgradeTicket->gameObject(), "TxtTicket");
    panel->txtUpgradeGold = AddText(*panel->btnUpgradeTicket->gameObject(), "TxtGold");
    panel->upgradeMaxTicket = Hidden(*panel->btnUpgradeTicket->gameObject(), "Max");
    panel->btnUpgradePiece = AddButton(*panel->uiUnlock, "BtnUpgradePiece", nullptr);
    panel->txtUpgradePiece = AddText(*panel->btnUpgradePiece->gameObject(), "TxtPiece");
    panel->upgradeMaxPiece = Hidden(*panel->btnUpgradePiece->gameObject(), "Max");
    for (int d = 1; d <= kDrones; ++d) {
        engine::GameObject* view = Hidden(*panel->uiUnlock, "Drone" + std::to_string(d));
        panel->unlockShip[static_cast<size_t>(d - 1)] = view;
        // Ten pips for each of eight drones make 80 images, all starting with the unlit sprite.
        // Both indexes count from 0: the first pip of drone 3 is imgIndexShip[2][0].
        for (int l = 0; l < UIMiniShip::kMaxLevel; ++l) {
            engine::Image* pip = AddImage(*view, "Pip" + std::to_string(l));
            pip->SetSprite("PipDeactive");
            panel->imgIndexShip[static_cast<size_t>(d - 1)][static_cast<size_t>(l)] = pip;
        }
    }
    // What each price button does and what each of its costs is paid in.
    for (const auto& [button, captionKey] : {std::pair{panel->btnUnlockTicket.get(), "btn_unlock"},
                                             std::pair{panel->btnUnlockPiece.get(), "btn_unlock"},
                                             std::pair{panel->btnUpgradeTicket.get(), "title_upgrade"},
                                             std::pair{panel->btnUpgradePiece.get(), "title_upgrade"}}) {
        engine::GameObject& face = *button->gameObject();
        screenkit::AddCaption(face, "Name", captionKey, {400, 50}, 30);
        // The cost text already on the button tells how it is paid: with "TxtPiece" it takes
        // pieces, otherwise tickets and gold. The texts therefore have to be added before this
        // loop runs.
        if (face.transform()->Find("TxtPiece")) {
            screenkit::AddPicture(face, "IconPiece", "IconPiece", {44, 44});
        } else {
            screenkit::AddPicture(face, "IconTicket", "IconTicket", {44, 44});
            screenkit::AddPicture(face, "IconGold", "IconGold", {44, 44});
        }
    }
    // This picture belongs to the panel itself. It shares its name with the ones on the ticket
    // buttons, but its parent differs, so each has its own path in the table.
    screenkit::AddPicture(*panelObj, "IconTicket", "IconTicket", {50, 50});
    panel->txtTicket = AddText(*panelObj, "TxtTicket");
    panel->btnTryNow = AddButton(*panelObj, "BtnTryNow", nullptr);
    panel->requireUnlockObj = Hidden(*panelObj, "RequireUnlock");
    panel->txtRequireUnlock = AddText(*panel->requireUnlockObj, "TxtRequire");
}

// Fills one fusion popup: it makes the widgets under root, stores them in the dialog, binds the
// buttons and then lays everything out. The names need to match kFusionLayout, whose paths start
// at the popup's root.
void FusionTemplate(engine::GameObject& root, UIDialogFusion& p) {
    engine::Ref<UIDialogFusion> self(&p);
    // Its own panel: the upgrade screen behind it stays out of the way of its figures.
    screenkit::AddBackPanel(root);
    // Makes a button that calls the given dialog method. The handler copies self and fn because it
    // runs long after this function has returned, while root is held by reference and used just
    // during building.
    auto bind = [&root, self](const char* name, void (UIDialogFusion::*fn)()) {
        return engine::Ref<engine::Button>(AddButton(root, name, [self, fn] { if (self) (self.get()->*fn)(); }));
    };
    p.btnFusion = bind("BtnFusion", &UIDialogFusion::ClickFusion);
    p.btnClose = bind("BtnClose", &UIDialogFusion::ClickClose);
    // The three bonuses are themselves the buttons, so their pictures and counts are added as
    // children of them further down.
    p.btnBonusShip = bind("BonusShip", &UIDialogFusion::ClickBonusShip);
    p.btnBonusTicket = bind("BonusTicket", &UIDialogFusion::ClickBonusTicket);
    p.btnBonusPiece = bind("BonusPiece", &UIDialogFusion::ClickBonusPiece);
    // The numbers are shifted twice: index 0 is the text "TxtRate1" and shows "IconStone2", and
    // index 2 is "TxtRate3" with "IconStone4". The table's rate rows start at 1 to match.
    for (size_t i = 0; i < kRates; ++i) {
        p.txtRate[i] = AddText(root, "TxtRate" + std::to_string(i + 1));
        screenkit::CentreText(p.txtRate[i].get());
        p.imgItemFusion[i] = screenkit::AddPicture(*p.txtRate[i]->gameObject(), "Stone", "IconStone" + std::to_string(i + 2), {60, 60});
    }
    p.txtRateFail = AddText(root, "TxtRateFail");
    screenkit::CentreText(p.txtRateFail.get());
    // The rate of coming away with nothing says so.
    screenkit::AddCaption(*p.txtRateFail->gameObject(), "Caption", "txt_fusion_fail", {220, 60}, 32);
    p.txtPercentLucky = AddText(root, "TxtPercentLucky");
    p.txtCost = AddText(root, "TxtCost");
    screenkit::CentreText(p.txtPercentLucky.get());
    screenkit::CentreText(p.txtCost.get());
    p.txtShipItem = AddText(*p.btnBonusShip->gameObject(), "TxtShipItem");
    p.txtTicket = AddText(*p.btnBonusTicket->gameObject(), "TxtTicket");
    p.txtPiece = AddText(*p.btnBonusPiece->gameObject(), "TxtPiece");
    p.txtResult = AddText(root, "TxtResult");
    p.fxLightFusion = Hidden(root, "FxLight");
    // The ship picture is kept in the dialog and starts as ship 1. The ticket and piece pictures
    // are set once here and no reference to them is kept.
    p.imgShipItem = screenkit::AddButtonPicture(*p.btnBonusShip->gameObject(), "UI/Ships/Ship1");
    screenkit::AddButtonPicture(*p.btnBonusTicket->gameObject(), "IconTicket");
    // The bonus is one ship piece: the piece's own picture beside its count.
    screenkit::AddButtonPicture(*p.btnBonusPiece->gameObject(), "IconPiece");
    // The layout runs after the widgets are made, because its rows find them by path.
    LayOut(root, kFusionLayout);
    screenkit::AddLabel("btn_fuse", root, "BtnFusion");
}

}  // namespace

engine::GameObject* BuildUpgradeScene() {
    // Built inactive so that every screen wakes with its references in place.
    auto* root = engine::GameObject::Create("Upgrade");
    root->SetActive(false);
    VASKPlugins::AddScreenCanvas(*root, 0);
    // "Screen" and "Picker" are siblings under the root, and their names begin the paths used by
    // the layout rows and captions below.
    auto* frameObj = AddUiChild(*root, "Screen", {1080, 1920});
    auto* screen = frameObj->AddComponent<UIUpgradeShip>();
    auto* pickerObj = AddUiChild(*root, "Picker", {1080, 1200});
    auto* pick = pickerObj->AddComponent<IconPickUpgrade>();
    BuildShipHalf(*root, *pick, *screen);
    BuildDroneHalf(*screen);
    // The table places this copy as "TopBar(Clone)", the name it has once instantiated, so it has
    // to be created before LayOut runs.
    engine::Instantiate(GoldInapp::kTopBarTemplate, root->transform());
    engine::Instantiate(liveops::kRewardPopupTemplate, root->transform());
    LayOut(*root, kUpgradeLayout);
    // The controls that carry no figure of their own read as what they do.
    constexpr std::pair<const char*, const char*> kCaptions[] = {
        {"btn_ship", "Screen/TabMain"},       {"btn_back", "Picker/Back"},
        {"btn_next_page", "Picker/Next"},     {"btn_try_now", "Picker/TryNow"},
        {"btn_vip", "Screen/BtnVip"},         {"btn_clan", "Screen/BtnClan"},
        {"btn_back", "Screen/UiMini/BtnBackMini"}, {"btn_next_page", "Screen/UiMini/BtnNextMini"},
        {"btn_try_now", "Screen/UiMini/Panel/BtnTryNow"},
        {"btn_drone", "Screen/TabMini"},      {"btn_skin", "Picker/BtnSkin"},
        {"btn_wing", "Picker/BtnWing"},       {"btn_fuse", "Screen/UiMain/Evolve/BtnFusion"},
        {"btn_evolve", "Screen/UiMain/Evolve/BtnEvolve"},
    };
    // Each pair gives the text key first and the path second. The paths start at the root, so a
    // label depends on the builders having made that widget under the same name.
    for (const auto& [key, path] : kCaptions) screenkit::AddLabel(key, *root, path);
    // The skin views have the same four buttons, so their paths are put together from the ship
    // number: ship 4's back button is "Picker/Skin4/Back". The buy button is left out because it
    // has a text of its own, "TxtBuy".
    for (int ship = 1; ship <= kShips; ++ship) {
        const std::string view = "Picker/Skin" + std::to_string(ship) + "/";
        for (const auto& [key, name] : {std::pair{"btn_back", "Back"}, std::pair{"btn_next_page", "Next"},
                                        std::pair{"btn_try_now", "TryNow"}, std::pair{"btn_close", "BtnClose"}}) {
            // The joined string lasts until the end of this statement, so the pointer is valid
            // during the call and no longer.
            screenkit::AddLabel(key, *root, (view + name).c_str());
        }
    }
    // Waking the root has to come last. UIUpgradeShip::Start adds its listeners to the buttons it
    // finds set and skips the empty references, so a button created after this could stay without
    // a handler.
    root->SetActive(true);
    return root;
}

// The fusion popup is registered apart from the scene and is not built by BuildUpgradeScene.
// ClickOpenFusion asks for it when needed and does nothing more if it gets none.
void RegisterUpgradeTemplates() { VASKPlugins::RegisterPopupTemplate<UIDialogFusion>(FusionTemplate); }

}  // namespace hangar
